// Layout of packed DIBs as plain bytes: header fields, row strides and
// colour-table sizes. Free of Windows types so the parsers build natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dib {

// Same layout as the 40-byte BITMAPINFOHEADER.
struct InfoHeader {
  uint32_t size;
  int32_t width;
  int32_t height;
  uint16_t planes;
  uint16_t bitCount;
  uint32_t compression;
  uint32_t sizeImage;
  int32_t xPelsPerMeter;
  int32_t yPelsPerMeter;
  uint32_t clrUsed;
  uint32_t clrImportant;
};
static_assert(sizeof(InfoHeader) == 40, "info header is 40 bytes");

constexpr size_t kInfoSize = 40;
constexpr size_t kCoreSize = 12;
constexpr size_t kFileHeaderSize = 14;
constexpr uint16_t kBmType = 0x4D42;  // "BM"
constexpr int32_t kPelsPer300Dpi = 11811;

// Row stride in bytes, DWORD-aligned.
int64_t Stride(int64_t width, int bitCount);

// Colour count of a packed DIB header (info or core header).
uint32_t ColorCount(const uint8_t* header);
// Colour-table bytes: 64 for 2 bits; else count x 4 (info) or x 3 (core).
uint32_t PaletteBytes(const uint8_t* header);

InfoHeader ReadInfo(const uint8_t* header);
void WriteInfo(uint8_t* header, const InfoHeader& info);

// Fresh info header for a width, height and bit count (rounded up to 1, 4,
// 8 or 24); sizeImage is height x stride.
InfoHeader MakeInfo(int32_t width, int32_t height, int bitCount);

// Checks a packed DIB read from a BMP file (everything after the file
// header): header size 40 or 12, bit count 1, 4, 8 or 24, no compression,
// positive width and height (bottom-up only), colour table and rows inside
// the block.
bool CheckBmpBlock(const uint8_t* block, size_t size);

// Rewrites a checked core-header DIB as an info-header DIB (4-byte colour
// entries); an info-header DIB comes back unchanged.
std::vector<uint8_t> ToInfoHeaderDib(const uint8_t* block, size_t size);

}  // namespace dib
