// DCTDecode: a JPEG stream.
#include "DctDecoder.h"
#include "FilterChecks.h"

// Sizes 1, 9, 17 and so on make CheckDecoder start from 16 bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemorySource source(data, int(size));
  DctDecoder decoder(&source);
  CheckDecoder(decoder, size % 8 == 1);
  return 0;
}
