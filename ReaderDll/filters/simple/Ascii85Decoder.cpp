/*
 * Decodes one group at a time into output_: LookChar refills it once index_ reaches count_, and
 * GetChar is LookChar plus one step forward. end_ stays set until Reset, so later reads keep
 * giving -1.
 */
#include "Ascii85Decoder.h"

void Ascii85Decoder::Reset() {
  source_->Reset();
  index_ = count_ = 0;
  end_ = false;
}

// Line ends are skipped; every other character is data.
int Ascii85Decoder::NextSourceChar() {
  int c;
  do {
    c = source_->GetChar();
  } while (c == '\n' || c == '\r');
  return c;
}

int Ascii85Decoder::LookChar() {
  if (index_ < count_) return output_[index_];
  if (end_) return -1;
  index_ = count_ = 0;
  int c = NextSourceChar();
  if (c == '~' || c == -1) {
    end_ = true;
    return -1;
  }
  if (c == 'z') {
    output_[0] = output_[1] = output_[2] = output_[3] = 0;
    count_ = 4;
    return output_[0];
  }
  input_[0] = static_cast<unsigned int>(c);
  int k = 1;
  for (; k < 5; ++k) {
    c = NextSourceChar();
    if (c == '~' || c == -1) break;
    input_[k] = static_cast<unsigned int>(c);
  }
  if (k < 5) {
    end_ = true;
    if (k == 1) return -1;
    // Padding with the highest digit keeps the bytes that are delivered from being rounded down; k
    // characters give k - 1 bytes, so two give one.
    for (int i = k; i < 5; ++i) input_[i] = 'u';
  }
  unsigned int value = 0;  // wraps for characters out of range
  for (int i = 0; i < 5; ++i) value = value * 85 + (input_[i] - 33);
  for (int i = 3; i >= 0; --i, value >>= 8) output_[i] = static_cast<unsigned char>(value);
  count_ = k - 1;
  return output_[0];
}

int Ascii85Decoder::GetChar() {
  int c = LookChar();
  if (c != -1) ++index_;
  return c;
}
