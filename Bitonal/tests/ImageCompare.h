// Comparing bilevel images in tests.
#pragma once

#include "Image.h"

// Same size and the same bit at every pixel.
inline bool SamePixels(CImage& a, CImage& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.GetBit(y, x) != b.GetBit(y, x)) return false;
  return true;
}
