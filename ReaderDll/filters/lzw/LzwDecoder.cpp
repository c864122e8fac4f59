#include "LzwDecoder.h"

#include "RowPredictor.h"

LzwDecoder::LzwDecoder(FilterDecoder* source, int predictor, int columns, int colours, int bits,
                       int earlyChange)
    : ChainedDecoder(source), earlyChange_(earlyChange ? 1 : 0) {
  for (int i = 0; i < 256; ++i) {
    prefix_[i] = 0;
    suffix_[i] = first_[i] = static_cast<unsigned char>(i);
    length_[i] = 1;
  }
  if (predictor != 1) predictor_ = new RowPredictor(this, predictor, columns, colours, bits);
}

LzwDecoder::~LzwDecoder() { delete predictor_; }

void LzwDecoder::ClearTable() {
  codeWidth_ = 9;
  nextCode_ = 258;
  previous_ = -1;
}

void LzwDecoder::Reset() {
  source_->Reset();
  if (predictor_) predictor_->Reset();
  bitBuffer_ = 0;
  bitCount_ = 0;
  ClearTable();
  end_ = false;
  stackTop_ = stackRead_ = 0;
}

int LzwDecoder::ReadCode() {
  while (bitCount_ < codeWidth_) {
    int c = source_->GetChar();
    if (c == -1) return -1;
    bitBuffer_ = (bitBuffer_ << 8) | static_cast<unsigned int>(c);
    bitCount_ += 8;
  }
  bitCount_ -= codeWidth_;
  return static_cast<int>((bitBuffer_ >> bitCount_) & ((1u << codeWidth_) - 1));
}

// Decodes the next code into stack_; false at the end of the data.
bool LzwDecoder::NextString() {
  if (end_) return false;
  int code;
  for (;;) {
    // Once the full table has been used the codes start over as after a
    // clear, whether or not the stream holds one.
    if (nextCode_ + earlyChange_ > 4097) ClearTable();
    code = ReadCode();
    if (code != 256) break;
    ClearTable();
  }
  // A code past the next free entry, or a first code that is no literal,
  // ends the data.
  const int entries = nextCode_ < kTableSize ? nextCode_ : kTableSize;
  if (code == -1 || code == 257 || code > entries || (previous_ == -1 && code >= 256)) {
    end_ = true;
    return false;
  }
  int length;
  if (code < entries) {
    length = length_[code];
    int c = code;
    for (int i = length - 1; i >= 0; --i) {
      stack_[i] = suffix_[c];
      c = prefix_[c];
    }
  } else {
    // The code being defined: the previous string plus its first byte.
    length = length_[previous_] + 1;
    int c = previous_;
    for (int i = length - 2; i >= 0; --i) {
      stack_[i] = suffix_[c];
      c = prefix_[c];
    }
    stack_[length - 1] = first_[previous_];
  }
  if (previous_ != -1) {
    if (nextCode_ < kTableSize) {
      prefix_[nextCode_] = static_cast<unsigned short>(previous_);
      suffix_[nextCode_] = stack_[0];
      first_[nextCode_] = first_[previous_];
      length_[nextCode_] = static_cast<unsigned short>(length_[previous_] + 1);
    }
    ++nextCode_;  // counts on past the table until the codes start over
  }
  previous_ = code;
  if (nextCode_ + earlyChange_ >= 2048)
    codeWidth_ = 12;
  else if (nextCode_ + earlyChange_ >= 1024)
    codeWidth_ = 11;
  else if (nextCode_ + earlyChange_ >= 512)
    codeWidth_ = 10;
  stackTop_ = length;
  stackRead_ = 0;
  return true;
}

int LzwDecoder::GetRawChar() {
  if (stackRead_ >= stackTop_ && !NextString()) return -1;
  return stack_[stackRead_++];
}

int LzwDecoder::LookChar() {
  if (predictor_) return predictor_->LookChar();
  if (stackRead_ >= stackTop_ && !NextString()) return -1;
  return stack_[stackRead_];
}

int LzwDecoder::GetChar() {
  if (predictor_) return predictor_->GetChar();
  return GetRawChar();
}
