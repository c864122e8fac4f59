/*
 * Builds each byte from two digits and holds it in buffered_, so LookChar can be repeated until
 * GetChar takes the byte.
 */
#include "AsciiHexDecoder.h"

#include <ctype.h>

namespace {

// Any character that is not a digit counts as 0.
int DigitValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

}  // namespace

void AsciiHexDecoder::Reset() {
  source_->Reset();
  buffered_ = -1;
  end_ = false;
}

int AsciiHexDecoder::NextDigitChar() {
  int c;
  do {
    c = source_->GetChar();
  } while (c != -1 && isspace(c));
  return c;
}

int AsciiHexDecoder::LookChar() {
  if (buffered_ != -1) return buffered_;
  if (end_) return -1;
  int hi = NextDigitChar();
  if (hi == -1 || hi == '>') {
    end_ = true;
    return -1;
  }
  int lo = NextDigitChar();
  if (lo == -1 || lo == '>') {
    end_ = true;
    // A lone last digit is the high one: "7>" gives 0x70. The byte still goes out, and the next
    // call stops at end_.
    lo = '0';
  }
  buffered_ = DigitValue(hi) * 16 + DigitValue(lo);
  return buffered_;
}

int AsciiHexDecoder::GetChar() {
  int c = LookChar();
  buffered_ = -1;
  return c;
}
