/*
 * Works out where the parts of a packed DIB lie from the fields of its header: row stride, colour
 * count and table size. CheckBmpBlock measures an unknown block against its length and has to pass
 * before ToInfoHeaderDib, which subtracts and copies by the same sizes without testing them again.
 * Fields are assembled from single bytes or copied with memcpy, so a block needs no alignment.
 */
#include "DibLayout.h"

#include <cstring>

namespace dib {
namespace {

uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Read32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

// Rounds the row's bits up to whole 32-bit words: 33 pixels at 1 bit give 64 / 32 * 4 = 8 bytes.
int64_t Stride(int64_t width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

uint32_t ColorCount(const uint8_t* header) {
  uint32_t size = Read32(header);
  int bits;
  if (size == kCoreSize) {
    bits = Read16(header + 10);
  } else {
    bits = Read16(header + 14);
    uint32_t used = Read32(header + 32);
    // A nonzero count wins over the bit count, so a 24-bit image can carry a table too.
    if (used != 0) return used;
  }
  switch (bits) {
    case 1:
      return 2;
    case 2:
      return 16;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

uint32_t PaletteBytes(const uint8_t* header) {
  if (Read32(header) == kCoreSize) return ColorCount(header) * 3;
  if (Read16(header + 14) == 2) return 64;
  return ColorCount(header) * 4;
}

InfoHeader ReadInfo(const uint8_t* header) {
  InfoHeader info;
  std::memcpy(&info, header, sizeof info);
  return info;
}

void WriteInfo(uint8_t* header, const InfoHeader& info) { std::memcpy(header, &info, sizeof info); }

InfoHeader MakeInfo(int32_t width, int32_t height, int bitCount) {
  InfoHeader info = {};
  info.size = kInfoSize;
  info.width = width;
  info.height = height;
  info.planes = 1;
  info.bitCount = bitCount <= 1 ? 1 : bitCount <= 4 ? 4 : bitCount <= 8 ? 8 : 24;
  info.sizeImage = uint32_t(height * Stride(width, info.bitCount));
  return info;
}

bool CheckBmpBlock(const uint8_t* block, size_t size) {
  if (size < 4) return false;
  uint32_t headerSize = Read32(block);
  // The size field must be readable before it is compared, and the whole header must be present
  // before its other fields are read.
  if ((headerSize != kInfoSize && headerSize != kCoreSize) || size < headerSize) return false;
  int64_t width, height;
  int bits;
  if (headerSize == kCoreSize) {
    width = Read16(block + 4);
    height = Read16(block + 6);
    bits = Read16(block + 10);
  } else {
    InfoHeader info = ReadInfo(block);
    width = info.width;
    height = info.height;
    bits = info.bitCount;
    if (info.compression != 0) return false;
    // A table longer than the bit count can index is not a plain palette.
    uint32_t limit = bits == 24 ? 256 : 1u << (bits & 15);
    if (info.clrUsed > limit) return false;
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  if (width <= 0 || height <= 0) return false;
  // Both factors are positive here, so the casts cannot wrap, and even the largest 24-bit product
  // stays below 2^64.
  uint64_t need =
      uint64_t(headerSize) + PaletteBytes(block) + uint64_t(Stride(width, bits)) * uint64_t(height);
  return need <= size;
}

std::vector<uint8_t> ToInfoHeaderDib(const uint8_t* block, size_t size) {
  if (Read32(block) != kCoreSize) return std::vector<uint8_t>(block, block + size);
  uint32_t colors = ColorCount(block);
  InfoHeader info = MakeInfo(Read16(block + 4), Read16(block + 6), Read16(block + 10));
  info.sizeImage = 0;
  // An 8-bit core image has its rows at 12 + 768 = 780; in the output they start at 40 + 1024 =
  // 1064.
  size_t rowsAt = kCoreSize + colors * 3;
  std::vector<uint8_t> out(kInfoSize + colors * 4 + (size - rowsAt));
  WriteInfo(out.data(), info);
  for (uint32_t i = 0; i < colors; ++i)
    std::memcpy(&out[kInfoSize + i * 4], block + kCoreSize + i * 3, 3);
  std::memcpy(&out[kInfoSize + colors * 4], block + rowsAt, size - rowsAt);
  return out;
}

}  // namespace dib
