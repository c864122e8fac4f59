// The layout of a picture block: 40-byte info header (little-endian), the
// colour table, then the coded stream of the picture's rows (multi-bit rows
// coded as one bilevel line of width x bit count pixels).
#pragma once

#include <cstddef>
#include <cstdint>

namespace jbig {

constexpr uint32_t kInfoHeaderSize = 40;
// Largest row area a picture block may describe.
constexpr uint64_t kMaxRowBytes = 256u << 20;

struct PictureLayout {
  int width;
  int height;
  int bitCount;           // 1, 4, 8 or 24
  uint32_t paletteBytes;  // colour-table bytes behind the header
  int bytesPerLine;       // row stride of the picture
  uint32_t rowBytes;      // height x bytesPerLine
  uint32_t streamOffset;  // 40 + paletteBytes
  uint32_t streamLength;  // bytes of the block behind the colour table
};

// Checks a 40-byte info header: size 40, one plane, 1/4/8/24 bits, width
// and height 1..65535, at most 256 colours, rows within kMaxRowBytes.
bool ReadPictureHeader(const uint8_t* header, PictureLayout* layout);

// The same for a whole block of `size` bytes, whose colour table must fit.
bool ReadPictureBlock(const uint8_t* block, size_t size, PictureLayout* layout);

struct CoderState;

// Decodes the rows of a block that ReadPictureBlock accepted into `rows`
// (layout.rowBytes bytes, zero-filled, bottom-up as in a DIB; the caller's)
// with a fresh decoder run of `s`.
void DecodePictureRows(CoderState& s, const uint8_t* block, const PictureLayout& layout,
                       uint8_t* rows);

}  // namespace jbig
