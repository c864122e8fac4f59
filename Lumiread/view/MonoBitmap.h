// The 1-bit BMP file that the recognition program is given, made from a
// picture's pixels: dark pixels (luminance below one half) become black,
// the others white. No window types: it also builds natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace monobitmap {

// Bytes of one row of pixels: rows are padded to whole 32-bit words.
size_t RowSize(int width);

// The whole file: the 14-byte file header, the 40-byte information header
// (96 in both resolution fields), a two-entry palette (black, white) and
// the rows bottom-up. pixels are width x height 32-bit values 0xRRGGBB,
// top row first. Empty when the size is not positive or too large.
std::vector<uint8_t> Encode(const uint32_t* pixels, int width, int height);

}  // namespace monobitmap
