/*
 * Derives stride, colour count and table size of a packed DIB from its header, and checks or
 * rewrites whole blocks with them. Single fields go through a ByteReader, complete info headers
 * through memcpy. A block of unknown origin goes to CheckBmpBlock first; ToInfoHeaderDib then
 * repeats the size arithmetic without checks of its own. Nothing is kept between calls.
 */
#include "DibLayout.h"

#include <cstring>

#include "ByteReader.h"

namespace dib {
namespace {

// The header's own bytes: a core header's 12 or an info header's 40.
ByteReader HeaderBytes(const uint8_t* header) {
  // The size field alone picks the length: 12 means a core header, and any other value is read as
  // a 40-byte info header.
  return ByteReader(header, ByteReader(header, 4).U32(0) == kCoreSize ? kCoreSize : kInfoSize);
}

}  // namespace

// Five pixels at 24 bits are 120 bits, rounded up to four 32-bit words, so 16 bytes.
int64_t Stride(int64_t width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

uint32_t ColorCount(const uint8_t* header) {
  const ByteReader h = HeaderBytes(header);
  int bits;
  if (h.Size() == kCoreSize) {
    bits = h.U16(10);
  } else {
    bits = h.U16(14);
    uint32_t used = h.U32(32);
    // An explicit count replaces the one implied by the bit count, even where that would be 0.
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
  const ByteReader h = HeaderBytes(header);
  if (h.Size() == kCoreSize) return ColorCount(header) * 3;
  // Two-bit images have a fixed table of 16 four-byte entries, whatever count the header gives.
  if (h.U16(14) == 2) return 64;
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
  const ByteReader b(block, size);
  if (size < 4) return false;
  uint32_t headerSize = b.U32(0);
  if ((headerSize != kInfoSize && headerSize != kCoreSize) || size < headerSize) return false;
  int64_t width, height;
  int bits;
  if (headerSize == kCoreSize) {
    width = b.U16(4);
    height = b.U16(6);
    bits = b.U16(10);
  } else {
    InfoHeader info = ReadInfo(block);
    width = info.width;
    height = info.height;
    bits = info.bitCount;
    if (info.compression != 0) return false;
    // A table longer than the bit count can index is not a plain palette.
    uint32_t limit = bits == 24 ? 256 : 1u << (bits & 15);
    // Also bounds the table size that enters the sum below: 8 bits allow at most 256 entries.
    if (info.clrUsed > limit) return false;
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  // Negative values would turn into huge ones in the unsigned product below.
  if (width <= 0 || height <= 0) return false;
  uint64_t need =
      uint64_t(headerSize) + PaletteBytes(block) + uint64_t(Stride(width, bits)) * uint64_t(height);
  return need <= size;
}

std::vector<uint8_t> ToInfoHeaderDib(const uint8_t* block, size_t size) {
  const ByteReader b(block, size);
  if (b.U32(0) != kCoreSize) return std::vector<uint8_t>(block, block + size);
  uint32_t colors = ColorCount(block);
  InfoHeader info = MakeInfo(b.U16(4), b.U16(6), b.U16(10));
  info.sizeImage = 0;
  // Start of the rows behind the 3-byte entries. The block must have passed CheckBmpBlock, or size
  // - rowsAt could wrap around.
  size_t rowsAt = kCoreSize + colors * 3;
  std::vector<uint8_t> out(kInfoSize + colors * 4 + (size - rowsAt));
  WriteInfo(out.data(), info);
  // Only blue, green and red are copied; the fourth byte of each entry keeps the zero the vector
  // was created with.
  for (uint32_t i = 0; i < colors; ++i)
    std::memcpy(&out[kInfoSize + i * 4], block + kCoreSize + i * 3, 3);
  std::memcpy(&out[kInfoSize + colors * 4], block + rowsAt, size - rowsAt);
  return out;
}

}  // namespace dib
