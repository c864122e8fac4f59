// ASCII85Decode: groups of five characters "!".."u" give four bytes.
#pragma once

#include "FilterDecoder.h"

class Ascii85Decoder : public ChainedDecoder {
 public:
  explicit Ascii85Decoder(FilterDecoder* source) : ChainedDecoder(source) {}
  void Reset() override;
  int GetChar() override;
  int LookChar() override;
  bool IsBinary(bool) override { return source_->IsBinary(false); }

 private:
  int NextSourceChar();

  unsigned int input_[5] = {};
  unsigned char output_[4] = {};
  int index_ = 0;
  int count_ = 0;  // valid bytes in output_
  bool end_ = false;
};
