// Rasteriser rows into bitmap rows: padded to four bytes, bits reversed.
#include <gtest/gtest.h>

#include <vector>

#include "GlyphBitmap.h"

namespace {

TEST(GlyphBitmap, RowsPaddedAndReversed) {
  // 10 pixels wide: two bytes a row; leftmost pixel in bit 0.
  const unsigned char rows[] = {0x01, 0x02, 0x80, 0x00, 0xFF, 0x03};
  std::vector<unsigned char> out;
  GlyphRowsToDib(rows, 10, 3, &out);
  ASSERT_EQ(out.size(), 12u);
  const unsigned char expected[] = {0x80, 0x40, 0, 0, 0x01, 0x00, 0, 0, 0xFF, 0xC0, 0, 0};
  EXPECT_EQ(std::vector<unsigned char>(expected, expected + 12), out);
  GlyphRowsToDib(nullptr, 10, 3, &out);
  EXPECT_TRUE(out.empty());
  GlyphRowsToDib(rows, 0, 3, &out);
  EXPECT_TRUE(out.empty());
  // 40 pixels: five bytes a row, eight in the bitmap.
  std::vector<unsigned char> wide(10, 0x0F);
  GlyphRowsToDib(wide.data(), 40, 2, &out);
  ASSERT_EQ(out.size(), 16u);
  EXPECT_EQ(out[4], 0xF0);
  EXPECT_EQ(out[5], 0);
}

}  // namespace
