#include "FilterChecks.h"

#include <string.h>

#include <vector>

namespace {

// Output per input; larger outputs are legitimately slow to produce.
const int kOutputLimit = 1 << 18;
// Bytes read again through GetChar (a call per byte).
const int kCompared = 1 << 16;

struct SetLimit {
  SetLimit() { FilterDecoder::SetOutputLimit(kOutputLimit); }
} g_setLimit;

}  // namespace

PredictorParams ReadPredictorParams(FuzzInput& in) {
  PredictorParams p;
  p.predictor = in.Byte();
  p.columns = in.Word();
  p.colours = in.Byte();
  p.bits = in.Byte();
  return p;
}

void CheckDecoder(FilterDecoder& decoder, bool growing) {
  // A buffer that holds the whole output, or a small one that ReadAll
  // grows (by 3 MiB a step, which makes such runs slow).
  static unsigned char* large = new unsigned char[kOutputLimit + 1];
  unsigned char* small = growing ? new unsigned char[16]() : nullptr;
  unsigned char*& buffer = growing ? small : large;
  const int count = decoder.ReadAll(buffer, growing ? 16 : kOutputLimit + 1);
  FUZZ_CHECK(count >= 0 && count <= kOutputLimit);

  // The whole output when it is short: then the end comes at the same
  // place too.
  const int compared = count < kCompared ? count : kCompared;
  const bool whole = compared == count && count < kOutputLimit;
  decoder.Reset();
  for (int n = 0; n < compared; ++n) {
    const int look = decoder.LookChar();
    const int c = decoder.GetChar();
    FUZZ_CHECK(look == c);
    FUZZ_CHECK(c == buffer[n]);
  }
  if (whole) FUZZ_CHECK(decoder.GetChar() == -1);
  delete[] small;

  // Lines: at most 63 bytes each and terminated, 1,024 lines at most.
  decoder.Reset();
  char line[64];
  for (int n = 0; n < 1024 && decoder.GetLine(line, sizeof line); ++n)
    FUZZ_CHECK(strlen(line) < sizeof line);
  decoder.GetBaseStream();
  decoder.IsBinary(true);
}
