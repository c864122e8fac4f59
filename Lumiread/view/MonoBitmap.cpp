#include "MonoBitmap.h"

namespace monobitmap {

namespace {

// Files beyond this are not written (no selection of a page comes near).
const uint64_t kMaxImageBytes = 256u << 20;
const size_t kHeaderBytes = 14 + 40 + 8;

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  Put16(out, at, v & 0xFFFF);
  Put16(out, at + 2, v >> 16);
}

bool Dark(uint32_t rgb) {
  uint32_t r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
  return 299 * r + 587 * g + 114 * b < 128 * 1000;
}

}  // namespace

size_t RowSize(int width) { return (static_cast<size_t>(width) + 31) / 32 * 4; }

std::vector<uint8_t> Encode(const uint32_t* pixels, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  uint64_t imageSize = static_cast<uint64_t>(RowSize(width)) * static_cast<uint64_t>(height);
  if (imageSize > kMaxImageBytes) return {};
  std::vector<uint8_t> out(kHeaderBytes + static_cast<size_t>(imageSize), 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<uint32_t>(kHeaderBytes + imageSize));  // file size
  Put32(out, 10, kHeaderBytes);                                    // offset of the rows
  Put32(out, 14, 40);                                              // header size
  Put32(out, 18, static_cast<uint32_t>(width));
  Put32(out, 22, static_cast<uint32_t>(height));  // positive: rows bottom-up
  Put16(out, 26, 1);                              // planes
  Put16(out, 28, 1);                              // bits per pixel
  Put32(out, 34, static_cast<uint32_t>(imageSize));
  Put32(out, 38, 96);  // resolution fields as the recognition program expects them
  Put32(out, 42, 96);
  // Palette: entry 0 black, entry 1 white (blue, green, red, 0).
  out[58] = out[59] = out[60] = 0xFF;
  size_t row = RowSize(width);
  for (int y = 0; y < height; ++y) {
    const uint32_t* line = pixels + static_cast<size_t>(y) * width;
    uint8_t* bits = &out[kHeaderBytes + static_cast<size_t>(height - 1 - y) * row];
    for (int x = 0; x < width; ++x)
      if (!Dark(line[x])) bits[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  }
  return out;
}

}  // namespace monobitmap
