// JBIG picture blocks as WQB pages carry them: the info header and colour
// table checked, then the rows decoded from the lowest-layer stream.
#include <vector>

#include "Coder.h"
#include "FuzzInput.h"
#include "PictureHeader.h"

namespace {

// Larger pictures are legitimately slow to decode (the stream reads 0
// past its end, so every line is decoded); the header check runs anyway.
const uint32_t kMaxRows = 256 << 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  jbig::PictureLayout layout;
  if (!jbig::ReadPictureBlock(data, size, &layout)) return 0;
  FUZZ_CHECK(layout.streamOffset <= size);
  FUZZ_CHECK(uint64_t(layout.bytesPerLine) * layout.height == layout.rowBytes);
  if (layout.rowBytes > kMaxRows) return 0;
  std::vector<uint8_t> rows(layout.rowBytes);
  static jbig::CoderState coder;
  jbig::DecodePictureRows(coder, data, layout, rows.data());
  return 0;
}
