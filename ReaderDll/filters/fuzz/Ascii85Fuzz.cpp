// ASCII85Decode: the encoded bytes.
#include "Ascii85Decoder.h"
#include "FilterChecks.h"

// An input size of 1 modulo 8 makes ReadAll start from a small buffer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemorySource source(data, int(size));
  Ascii85Decoder decoder(&source);
  CheckDecoder(decoder, size % 8 == 1);
  return 0;
}
