// LZWDecode with its predictors: parameter bytes (predictor, columns,
// colours, bits, EarlyChange), then the codes.
#include "FilterChecks.h"
#include "LzwDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const PredictorParams p = ReadPredictorParams(in);
  const int earlyChange = in.Byte() & 1;
  MemorySource source(in.data(), int(in.size()));
  LzwDecoder decoder(&source, p.predictor, p.columns, p.colours, p.bits, earlyChange);
  CheckDecoder(decoder, size % 8 == 1);
  return 0;
}
