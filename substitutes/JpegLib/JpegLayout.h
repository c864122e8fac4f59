// Marker structure of a JPEG stream, checked before any decoder sees it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace jpeg {

// What the frame header of a complete stream says.
struct Layout {
  uint32_t width = 0;   // pixels
  uint32_t height = 0;  // pixels
  int components = 0;   // 1 grey, 3 colour, 4 CMYK
  bool progressive = false;
};

// Walks a whole stream from SOI to EOI: every segment length inside the
// data, one Huffman-coded frame of 8-bit samples (baseline, extended or
// progressive) with a nonzero width and height, at least one scan, every
// scan's coded data ended by a marker. False for anything else (truncated,
// no frame, arithmetic or lossless coding, a scan before the frame).
bool ReadLayout(const uint8_t* data, size_t size, Layout* layout);

}  // namespace jpeg
