// BMP files as the image class loads them: the block after the 14-byte
// file header checked, core headers rewritten, then one conversion.
#include "DibLayout.h"
#include "ImageChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The conversion is chosen by the last byte, so that plain files seed.
  const uint8_t choice = size > 0 ? data[size - 1] : 0;
  if (size < dib::kFileHeaderSize) return 0;
  const uint8_t* block = data + dib::kFileHeaderSize;
  const size_t blockSize = size - dib::kFileHeaderSize;
  if (dib::CheckBmpBlock(block, blockSize)) bitonal::fuzz::ExerciseDib(block, blockSize, choice);
  return 0;
}
