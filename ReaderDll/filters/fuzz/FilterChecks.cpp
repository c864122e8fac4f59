#include "FilterChecks.h"

#include <string.h>

#include <vector>

namespace {

// Output per input; larger outputs are legitimately slow to produce.
const int kOutputLimit = 1 << 18;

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

  decoder.Reset();
  int n = 0;
  for (; n < count; ++n) {
    const int look = decoder.LookChar();
    const int c = decoder.GetChar();
    FUZZ_CHECK(look == c);
    FUZZ_CHECK(c == buffer[n]);
  }
  if (count < kOutputLimit) FUZZ_CHECK(decoder.GetChar() == -1);
  delete[] small;

  decoder.Reset();
  char line[64];
  long taken = 0;  // at most the bytes the lines consumed
  while (taken <= count && decoder.GetLine(line, sizeof line)) {
    const size_t length = strlen(line);
    FUZZ_CHECK(length < sizeof line);
    taken += length < sizeof line - 1 ? long(length) + 1 : long(length);
  }
  if (count < kOutputLimit) FUZZ_CHECK(taken <= long(count) + 1);
  decoder.GetBaseStream();
  decoder.IsBinary(true);
}
