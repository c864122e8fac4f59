// Document text through the code-page conversions, as Big5 display and
// copying take it: GB to Big5 and back in place (the length stays), and
// each character to UTF-16.
#include <string.h>

#include <vector>

#include "Convert.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Copies of exactly the input's length: a conversion that looks past
  // the end is an overrun the sanitizer reports.
  std::vector<uint8_t> text(data, data + size);
  const int length = int(text.size());
  FUZZ_CHECK(hanconv::GbToBig5(text.data(), length) == (length > 0 ? length : 0));
  FUZZ_CHECK(hanconv::Big5ToGb(text.data(), length) == (length > 0 ? length : 0));
  for (size_t i = 0; i + 1 < size; i += 2) {
    const char character[3] = {char(data[i]), char(data[i + 1]), 0};
    uint16_t out[2] = {0xFFFF, 0xFFFF};
    FUZZ_CHECK(hanconv::GbToUtf16(character, out) == 0 && out[1] == 0);
  }
  return 0;
}
