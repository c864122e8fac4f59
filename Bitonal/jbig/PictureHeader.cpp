/*
 * Checks a block's info header and derives the sizes and offsets that coding and decoding work
 * with. ReadPictureBlock adds the length check that a bare header cannot give. DecodePictureRows
 * uses the offsets without checking them again, so it must only get a layout that ReadPictureBlock
 * accepted for the same block.
 */
#include "PictureHeader.h"

#include "ByteReader.h"

#include "Coder.h"
#include "LowestLayer.h"

namespace jbig {

bool ReadPictureHeader(const uint8_t* header, PictureLayout* layout) {
  if (!header) return false;
  const ByteReader h(header, kInfoHeaderSize);
  const uint32_t size = h.U32(0);
  const int32_t width = h.I32(4);
  const int32_t height = h.I32(8);
  const uint16_t planes = h.U16(12);
  const uint16_t bitCount = h.U16(14);
  const uint32_t colours = h.U32(32);
  if (size != kInfoHeaderSize || planes != 1) return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) return false;
  if (width < 1 || width > 65535 || height < 1 || height > 65535) return false;
  if (colours > 256) return false;
  // A colour count of 0 means a full table: 8 bits give 256 entries, 1024 bytes. A 24-bit picture
  // then has none.
  const uint32_t defaultColours = bitCount == 24 ? 0 : 1u << bitCount;
  const uint32_t paletteBytes = 4 * (colours ? colours : defaultColours);
  // Rows are padded to four bytes: 97 pixels of 1 bit give 128 / 32 * 4 = 16. The product with the
  // height needs 64 bits, as 65535 x 65535 at 24 bits is over 12 thousand million bytes.
  const uint64_t stride = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
  const uint64_t rowBytes = stride * static_cast<uint64_t>(height);
  if (rowBytes > kMaxRowBytes) return false;
  layout->width = width;
  layout->height = height;
  layout->bitCount = bitCount;
  layout->paletteBytes = paletteBytes;
  layout->bytesPerLine = static_cast<int>(stride);
  layout->rowBytes = static_cast<uint32_t>(rowBytes);
  layout->streamOffset = kInfoHeaderSize + paletteBytes;
  layout->streamLength = 0;
  return true;
}

bool ReadPictureBlock(const uint8_t* block, size_t size, PictureLayout* layout) {
  if (!block || size < kInfoHeaderSize || !ReadPictureHeader(block, layout)) return false;
  // An empty stream passes, because the decoder reads zeros past the end. On a refusal here the
  // layout is already filled in, so callers must go by the result.
  if (size < layout->streamOffset) return false;
  const size_t stream = size - layout->streamOffset;
  if (stream > UINT32_MAX) return false;
  layout->streamLength = static_cast<uint32_t>(stream);
  return true;
}

void DecodePictureRows(CoderState& s, const uint8_t* block, const PictureLayout& layout,
                       uint8_t* rows) {
  const Plane plane{rows, layout.width * layout.bitCount, layout.height, layout.bytesPerLine};
  StartDecoder(s, block + layout.streamOffset, layout.streamLength);
  DecodeLowest(s, plane, 0, plane.height);
}

}  // namespace jbig
