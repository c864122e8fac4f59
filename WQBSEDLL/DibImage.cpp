/*
 * Checks that a byte block holds a whole uncompressed packed DIB, in the order header, colour
 * table, pixel rows, and works out where the rows start and how long they are. The layout is
 * written only on success.
 */
#include "DibImage.h"

namespace {

const uint32_t kInfoHeaderSize = 40;
const uint32_t kUncompressed = 0;

int32_t Get32(const uint8_t* p) {
  return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

bool CheckPackedDib(const uint8_t* data, size_t size, DibLayout* layout) {
  if (size < kInfoHeaderSize || static_cast<uint32_t>(Get32(data)) != kInfoHeaderSize) return false;
  int64_t width = Get32(data + 4), height = Get32(data + 8);
  uint16_t planes = Get16(data + 12), bits = Get16(data + 14);
  uint32_t compression = static_cast<uint32_t>(Get32(data + 16));
  uint32_t used = static_cast<uint32_t>(Get32(data + 32));
  if (width <= 0 || height == 0 || planes != 1 || compression != kUncompressed) return false;
  uint32_t byBits;
  switch (bits) {
    case 1:
    case 2:
    case 4:
    case 8:
      byBits = 1u << bits;
      break;
    case 16:
    case 24:
    case 32:
      byBits = 0;
      break;
    default:
      return false;
  }
  // A stored count of zero means the full table for the depth: 256 entries at 8 bits, none at 24.
  uint32_t palette = used ? used : byBits;
  if (palette > 256) return false;
  // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, and 271 / 32 * 4 gives 32
  // bytes.
  uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  uint64_t rows = height < 0 ? static_cast<uint64_t>(-height) : static_cast<uint64_t>(height);
  uint64_t offset = kInfoHeaderSize + 4ull * palette;
  // The offset test comes first because size - offset is unsigned and would wrap.
  if (offset > size || stride > size - offset || stride * rows > size - offset) return false;
  layout->paletteCount = palette;
  layout->bitsOffset = static_cast<size_t>(offset);
  layout->bitsSize = static_cast<size_t>(stride * rows);
  return true;
}
