// ASCIIHexDecode: pairs of hexadecimal digits up to ">".
#pragma once

#include "FilterDecoder.h"

class AsciiHexDecoder : public FilterDecoder {
 public:
  explicit AsciiHexDecoder(FilterDecoder* source) : source_(source) {}
  void Reset() override;
  int GetChar() override;
  int LookChar() override;
  bool IsBinary(bool) override { return source_->IsBinary(false); }
  FilterDecoder* GetBaseStream() override { return source_->GetBaseStream(); }

 private:
  int NextDigitChar();

  FilterDecoder* source_;
  int buffered_ = -1;  // decoded byte not yet consumed
  bool end_ = false;
};
