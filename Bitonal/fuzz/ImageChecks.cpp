/*
 * Brings a packed DIB into info-header form, runs one conversion picked by the choice byte over it
 * and checks the result. The low three bits of choice select the conversion and the upper five
 * vary its parameter: 82 is 10 * 8 + 2, a reduction to 50 + 10 * 16 = 210 dpi. Conversions build
 * into a local result, which stays empty when the bit count does not match; CheckImage then has
 * nothing to test.
 */
#include "ImageChecks.h"

#include <vector>

#include "DibConvert.h"
#include "DibLayout.h"
#include "FuzzInput.h"

namespace bitonal::fuzz {
namespace {

// Larger pictures are legitimately slow to convert; the parsers in front
// have already run over them.
const int64_t kMaxPixels = 1 << 22;

// A converted block holds its rows: `stride` bytes per line.
void CheckImage(const dib::Image& image, int64_t stride) {
  if (image.block.empty()) return;
  FUZZ_CHECK(image.bitsOffset <= image.block.size());
  FUZZ_CHECK(stride * image.height <= int64_t(image.block.size() - image.bitsOffset));
}

}  // namespace

void ExerciseDib(const uint8_t* block, size_t size, uint8_t choice) {
  FUZZ_CHECK(dib::CheckBmpBlock(block, size));
  std::vector<uint8_t> info = dib::ToInfoHeaderDib(block, size);
  dib::InfoHeader h = dib::ReadInfo(info.data());
  // Multiplied in 64 bits, as two large 32-bit sides would overflow; 2048 by 2048 is the largest
  // square that passes.
  if (int64_t(h.width) * h.height > kMaxPixels) return;
  const uint8_t* bits = info.data() + dib::kInfoSize + dib::PaletteBytes(info.data());
  const int32_t stride = int32_t(dib::Stride(h.width, h.bitCount));
  FUZZ_CHECK(bits + int64_t(stride) * h.height <= info.data() + info.size());
  const dib::View v{info.data(), bits, h.width, h.height, stride};
  dib::Image out;
  const int dpi = 50 + (choice >> 3) * 16;
  switch (choice & 7) {
    case 0:
      dib::ToRgbRows(v, &out);
      break;
    case 1:
      if (h.bitCount == 1) out = dib::BilevelTo256Grey(v);
      if (h.bitCount == 8) out = dib::GreyTo4Bit(v, dib::GreyLevels(choice % 3));
      if (h.bitCount == 4) {
        // Stacked planes keep the 4-bit image's line length.
        out = dib::Nibbles16ToPlanes(v);
        CheckImage(out, dib::Stride(out.width, 1));
        return;
      }
      break;
    case 2:
      if (h.bitCount == 1) dib::ReduceBilevel(v, dpi, &out);
      if (h.bitCount == 8) dib::ReduceGrey(v, dpi, &out);
      if (h.bitCount == 24) dib::ReduceRgb(v, dpi, &out);
      break;
    case 3:
      if (h.bitCount == 1) dib::ZoomGrey(v, 1.0 + (choice >> 3) / 4.0);
      break;
    case 4:
      if (h.bitCount == 1)
        dib::Despeckle(info.data() + (bits - info.data()), h.width, h.height, stride);
      break;
    default:
      // Starts one before the first line and ends one past the last, so BitAt also gets
      // coordinates outside the picture.
      for (int line = -1; line <= h.height; ++line) dib::BitAt(v, line, line);
      break;
  }
  CheckImage(out, out.bytesPerLine);
}

}  // namespace bitonal::fuzz
