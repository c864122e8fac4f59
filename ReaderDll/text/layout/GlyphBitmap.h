// A rasteriser glyph as the rows of a 1-bit bottom-up device-independent
// bitmap: each row padded to four bytes, the leftmost pixel in bit 7.
#pragma once

#include <vector>

// bits: height rows, the first on top, (width + 7) / 8 bytes each, the
// leftmost pixel in bit 0. The rows keep their order: the caller's glyph
// is upside down, so the bitmap's bottom row comes first.
void GlyphRowsToDib(const unsigned char* bits, int width, int height,
                    std::vector<unsigned char>* out);
