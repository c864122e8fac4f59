/*
 * Expands one run at a time into run_, which LookChar and GetChar read through read_ and refill
 * through FillRun once it is used up.
 */
#include "RunLengthDecoder.h"

#include <string.h>

void RunLengthDecoder::Reset() {
  source_->Reset();
  read_ = end_ = 0;
  eof_ = false;
}

// A run cut short by the end of the source keeps only the bytes read.
bool RunLengthDecoder::FillRun() {
  read_ = end_ = 0;
  if (eof_) return false;
  int length = source_->GetChar();
  if (length == -1 || length == 128) {
    eof_ = true;
    return false;
  }
  if (length < 128) {
    for (int i = 0; i <= length; ++i) {
      int c = source_->GetChar();
      if (c == -1) {
        // The bytes already read still go out; the next FillRun returns false.
        eof_ = true;
        break;
      }
      run_[end_++] = static_cast<unsigned char>(c);
    }
  } else {
    int c = source_->GetChar();
    if (c == -1) {
      eof_ = true;
      return false;
    }
    // 129 gives 128 copies, just filling run_; 255 gives 2.
    end_ = 257 - length;
    memset(run_, c, end_);
  }
  return end_ > 0;
}

int RunLengthDecoder::LookChar() {
  if (read_ >= end_ && !FillRun()) return -1;
  return run_[read_];
}

int RunLengthDecoder::GetChar() {
  int c = LookChar();
  if (c != -1) ++read_;
  return c;
}
