/*
 * Turns glyph rows into padded bitmap rows, mirroring the bits of each byte; bad input leaves the
 * output empty.
 */
#include "GlyphBitmap.h"

#include <stddef.h>

namespace {

unsigned char Reversed(unsigned char b) {
  // Swaps nibbles, then pairs, then single bits: 0x01 becomes 0x10, 0x40, 0x80.
  b = static_cast<unsigned char>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = static_cast<unsigned char>((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return static_cast<unsigned char>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

}  // namespace

void GlyphRowsToDib(const unsigned char* bits, int width, int height,
                    std::vector<unsigned char>* out) {
  out->clear();
  if (!bits || width <= 0 || height <= 0) return;
  const size_t in = static_cast<size_t>(width + 7) / 8;
  // Width 33 reads 5 bytes but spans 8; the zero fill supplies the padding.
  const size_t stride = (static_cast<size_t>(width) + 31) / 32 * 4;
  out->assign(stride * static_cast<size_t>(height), 0);
  for (size_t row = 0; row < static_cast<size_t>(height); ++row)
    for (size_t i = 0; i < in; ++i) (*out)[row * stride + i] = Reversed(bits[row * in + i]);
}
