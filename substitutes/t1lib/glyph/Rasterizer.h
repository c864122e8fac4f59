// Fills a glyph outline in device pixels: a pixel is inked when its centre
// lies inside the outline by the non-zero winding rule; strokes thinner
// than a pixel still ink one pixel across (dropout control).
#pragma once

#include <cstdint>
#include <vector>

#include "Outline.h"

namespace t1 {

// Device pixels, y up; the pixel (i, j) covers [i, i+1) x [j, j+1).
struct Bitmap {
  int left = 0;    // left edge of the leftmost column
  int bottom = 0;  // bottom edge of the bottom row
  int width = 0;
  int height = 0;
  // height rows of (width + 7) / 8 bytes, the top row first, the leftmost
  // pixel of a row in bit 0 of its first byte.
  std::vector<uint8_t> rows;
};

// Widest and tallest glyph drawn.
const int kMaxGlyphPixels = 16384;

enum class RenderResult { kInked, kBlank, kTooLarge };

// The outline mapped by m into *bitmap, cut to the inked pixels.
// kTooLarge when the mapped outline is not finite or would need more than
// kMaxGlyphPixels in either direction, or kMaxEdges edges; kBlank when no
// pixel is inked.
RenderResult RenderOutline(const Outline& outline, const Affine& m, Bitmap* bitmap);

}  // namespace t1
