// TIFF files as the image class loads them: the first directory's tags,
// the picture built as a DIB, then one conversion of the image class.
#include <vector>

#include "DibLayout.h"
#include "FuzzInput.h"
#include "ImageChecks.h"
#include "TiffParse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The conversion is chosen by the last byte, so that plain files seed.
  const uint8_t choice = size > 0 ? data[size - 1] : 0;
  TIFFInfo info;
  tiff::ParseInfo(data, size, &info);
  std::vector<uint8_t> dib;
  if (tiff::BuildDib(data, size, &dib)) {
    bitonal::fuzz::ExerciseDib(dib.data(), dib.size(), choice);
  } else {
    FUZZ_CHECK(dib.empty());
  }
  return 0;
}
