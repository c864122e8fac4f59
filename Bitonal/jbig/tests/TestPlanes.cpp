/*
 * Builds the bilevel pictures the coder tests use and encodes them. Lines are counted from the top
 * while the rows lie bottom-up in memory, and Pixel and Set are the two places that convert
 * between them. Fill draws through Set, so a pattern looks the same at any stride.
 */
#include "TestPlanes.h"

#include <memory>
#include <random>

#include "Coder.h"
#include "LowestLayer.h"

namespace jbig_test {

std::string PatternName(Pattern p) {
  switch (p) {
    case Pattern::White:
      return "White";
    case Pattern::Black:
      return "Black";
    case Pattern::Random:
      return "Random";
    case Pattern::Scanned:
      return "Scanned";
    case Pattern::Checker:
      return "Checker";
    case Pattern::Dots:
      return "Dots";
  }
  return "?";
}

TestPlane::TestPlane(int width, int height, int bitsPerPixel)
    : width_(width * bitsPerPixel),
      height_(height),
      bytesPerLine_((width * bitsPerPixel + 31) / 32 * 4),
      rows_(static_cast<size_t>(bytesPerLine_) * height, 0) {}

int TestPlane::Pixel(int y, int x) const {
  const uint8_t* row = rows_.data() + static_cast<size_t>(height_ - 1 - y) * bytesPerLine_;
  return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

void TestPlane::Set(int y, int x, int value) {
  uint8_t* row = rows_.data() + static_cast<size_t>(height_ - 1 - y) * bytesPerLine_;
  const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
  if (value) {
    row[x >> 3] |= mask;
  } else {
    row[x >> 3] &= static_cast<uint8_t>(~mask);
  }
}

void TestPlane::Fill(Pattern pattern, uint32_t seed) {
  // A new generator for each call makes the same seed and size repeat the same picture.
  std::mt19937 random(seed);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      int v = 0;
      switch (pattern) {
        case Pattern::White:
          v = 0;
          break;
        case Pattern::Black:
          v = 1;
          break;
        case Pattern::Random:
          v = random() & 1;
          break;
        case Pattern::Checker:
          v = (x + y) & 1;
          break;
        case Pattern::Dots:
          v = (x % 7 == 3) && (y % 5 == 2);
          break;
        case Pattern::Scanned:
          // Clears the plane first, since the drawing after the loop only adds black.
          v = 0;
          break;
      }
      Set(y, x, v);
    }
  }
  if (pattern != Pattern::Scanned) return;
  // Lines of glyph-sized blobs made of strokes, with a little noise.
  const int lineHeight = 24;
  // Blobs need at least 32 lines and 30 columns; smaller Scanned pictures get noise at most.
  for (int top = 8; top + lineHeight <= height_; top += lineHeight + 12) {
    for (int left = 10; left + 20 <= width_; left += 22 + static_cast<int>(random() % 6)) {
      const int strokes = 2 + random() % 4;
      for (int s = 0; s < strokes; ++s) {
        const bool across = random() & 1;
        const int a = random() % 20;
        const int b = random() % 20;
        const int thick = 2 + random() % 2;
        // A stroke is 20 pixels long and 2 or 3 thick. An upright one can run two columns past its
        // 20-column cell, which is why x is tested against the width.
        for (int t = 0; t < 20; ++t) {
          for (int d = 0; d < thick; ++d) {
            const int y = top + (across ? a + d : t);
            const int x = left + (across ? t : b + d);
            if (y < height_ && x < width_) Set(y, x, 1);
          }
        }
      }
    }
  }
  // One speck per 2000 pixels, so 300 x 120 draws 18 and anything under 2000 pixels none.
  for (int n = width_ * height_ / 2000; n > 0; --n) {
    Set(random() % height_, random() % width_, 1);
  }
}

bool TestPlane::SamePixels(const TestPlane& other) const {
  // Sizes must agree before the loop, as Pixel would otherwise read outside the smaller plane.
  if (width_ != other.width_ || height_ != other.height_) return false;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (Pixel(y, x) != other.Pixel(y, x)) return false;
    }
  }
  return true;
}

std::vector<uint8_t> EncodeLowestLayer(TestPlane& plane) {
  auto state = std::make_unique<jbig::CoderState>();
  // The 64 extra bytes leave room for the stream of a tiny plane: 1 x 1 has only 4 bytes of rows.
  std::vector<uint8_t> out(plane.Rows().size() * 2 + 64);
  jbig::StartEncoder(*state, out.data(), static_cast<uint32_t>(out.size()));
  // The results are ignored here. A refused plane ends with size 0, so the caller sees an empty
  // vector.
  jbig::EncodeLowest(*state, plane.View());
  jbig::FlushEncoder(*state);
  out.resize(jbig::EncodedSize(*state));
  return out;
}

}  // namespace jbig_test
