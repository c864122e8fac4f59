// RunLengthDecode: a length byte L, then L + 1 literal bytes (L < 128) or
// one byte repeated 257 - L times (L > 128); 128 ends the data.
#pragma once

#include "FilterDecoder.h"

class RunLengthDecoder : public ChainedDecoder {
 public:
  explicit RunLengthDecoder(FilterDecoder* source) : ChainedDecoder(source) {}
  void Reset() override;
  int GetChar() override;
  int LookChar() override;
  bool IsBinary(bool) override { return source_->IsBinary(false); }

 private:
  bool FillRun();

  unsigned char run_[128];
  int read_ = 0;  // positions in run_
  int end_ = 0;
  bool eof_ = false;
};
