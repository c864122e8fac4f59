// ASCIIHexDecode: pairs of hexadecimal digits up to ">".
#pragma once

#include "FilterDecoder.h"

class AsciiHexDecoder : public ChainedDecoder {
 public:
  explicit AsciiHexDecoder(FilterDecoder* source) : ChainedDecoder(source) {}
  void Reset() override;
  int GetChar() override;
  int LookChar() override;
  bool IsBinary(bool) override { return source_->IsBinary(false); }

 private:
  int NextDigitChar();

  int buffered_ = -1;  // decoded byte not yet consumed
  bool end_ = false;
};
