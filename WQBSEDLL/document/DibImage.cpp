/*
 * Reads the fixed header, derives the palette size and padded row size from it, and fills the
 * layout only once everything fits the buffer; a refused bitmap leaves the layout as it was.
 */
#include "DibImage.h"

#include "ByteReader.h"

namespace hov {

namespace {

const uint32_t kInfoHeaderSize = 40;
const uint32_t kUncompressed = 0;

}  // namespace

bool CheckPackedDib(const uint8_t* data, size_t size, DibLayout* layout) {
  ByteReader header(data, size);
  if (size < kInfoHeaderSize || header.U32(0) != kInfoHeaderSize) return false;
  int64_t width = header.I32(4), height = header.I32(8);
  uint16_t planes = header.U16(12), bits = header.U16(14);
  uint32_t compression = header.U32(16);
  uint32_t used = header.U32(32);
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
  uint32_t palette = used ? used : byBits;
  if (palette > 256) return false;
  // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, so (72 + 31) / 32 * 4
  // gives 12 bytes.
  uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  uint64_t rows = height < 0 ? static_cast<uint64_t>(-height) : static_cast<uint64_t>(height);
  uint64_t offset = kInfoHeaderSize + 4ull * palette;
  // The offset is compared first, so that size - offset cannot wrap in the later tests.
  if (offset > size || stride > size - offset || stride * rows > size - offset) return false;
  layout->paletteCount = palette;
  layout->bitsOffset = static_cast<size_t>(offset);
  layout->bitsSize = static_cast<size_t>(stride * rows);
  return true;
}

}  // namespace hov
