// Baseline JPEG writer: sequential DCT, 8-bit samples, the standard
// Huffman tables, no subsampling (every component 1x1).
#pragma once

#include <cstdint>
#include <vector>

namespace jpeg {

// Largest width or height a JPEG frame header can carry.
const uint32_t kMaxSide = 65535;

// Encodes `height` top-down rows of `width` pixels that follow each other
// without gaps: 3 bytes R, G, B per pixel when `colour`, otherwise one grey
// byte. `quality` 1..100 (clamped) scales the standard quantisation tables.
// *out receives the whole stream (SOI to EOI, JFIF head). False, with *out
// untouched, for no rows or a width or height of 0 or above kMaxSide.
// Throws std::bad_alloc when memory runs out.
bool EncodeBaseline(const uint8_t* rows, uint32_t width, uint32_t height, bool colour, int quality,
                    std::vector<uint8_t>* out);

}  // namespace jpeg
