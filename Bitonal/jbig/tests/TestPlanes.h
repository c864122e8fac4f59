// Bilevel test pictures owned by the test: rows bottom-up as in a DIB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Plane.h"

namespace jbig_test {

enum class Pattern { White, Black, Random, Scanned, Checker, Dots };

std::string PatternName(Pattern p);

class TestPlane {
 public:
  // Stride as a DIB's: ((width x bits + 31) / 32) x 4 bytes.
  TestPlane(int width, int height, int bitsPerPixel = 1);

  jbig::Plane View() { return jbig::Plane{rows_.data(), width_, height_, bytesPerLine_}; }
  int Pixel(int y, int x) const;
  void Set(int y, int x, int value);
  void Fill(Pattern pattern, uint32_t seed);
  std::vector<uint8_t>& Rows() { return rows_; }
  const std::vector<uint8_t>& Rows() const { return rows_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int bytesPerLine() const { return bytesPerLine_; }
  // Same pixels (padding bits not compared).
  bool SamePixels(const TestPlane& other) const;

 private:
  int width_;
  int height_;
  int bytesPerLine_;
  std::vector<uint8_t> rows_;
};

// Encodes with a fresh coder state into a vector; the picture's own coder
// functions do the work.
std::vector<uint8_t> EncodeLowestLayer(TestPlane& plane);

}  // namespace jbig_test
