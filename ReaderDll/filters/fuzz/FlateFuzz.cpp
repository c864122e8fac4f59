// FlateDecode with its predictors: parameter bytes (predictor, columns,
// colours, bits), then the zlib stream.
#include "FilterChecks.h"
#include "FlateDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const PredictorParams p = ReadPredictorParams(in);
  MemorySource source(in.data(), int(in.size()));
  FlateDecoder decoder(&source, p.predictor, p.columns, p.colours, p.bits);
  CheckDecoder(decoder, size % 8 == 1);
  return 0;
}
