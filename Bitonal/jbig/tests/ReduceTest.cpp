/*
 * Compares jbig::Reduce with a slow reference that looks up one output pixel at a time in the
 * table below. ReferenceReduce builds a 12-bit index from output pixels already made and from a 3
 * x 3 window of the source, going through the rows in memory order. That order matters, because
 * earlier results feed later ones. Simpler tests cover the size rule and plain white and black
 * areas.
 */
#include <gtest/gtest.h>

#include "Reduce.h"
#include "TestPlanes.h"

namespace {

using jbig_test::Pattern;
using jbig_test::TestPlane;

// The reduction written straight from its definition, pixel by pixel, with
// rows in memory order (memory row r is line height - 1 - r).
int MemoryPixel(const TestPlane& p, int r, int x) {
  // Anything outside the plane counts as white, which lets the window hang over the edges without
  // special cases.
  if (r < 0 || r >= p.height() || x < 0 || x >= p.width()) return 0;
  return p.Pixel(p.height() - 1 - r, x);
}

TestPlane ReferenceReduce(const TestPlane& high, const uint8_t* table) {
  TestPlane low((high.width() + 1) / 2, (high.height() + 1) / 2);
  for (int i = 0; i < low.height(); ++i) {
    for (int x = 0; x < low.width(); ++x) {
      // The top three index bits come from `low` while it is being filled, so rows and columns
      // must be visited in rising order.
      int index = (MemoryPixel(low, i - 1, x - 1) << 11) | (MemoryPixel(low, i - 1, x) << 10) |
                  (MemoryPixel(low, i, x - 1) << 9);
      for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
          // The window is centred on source row 2i, column 2x, its first pixel taking bit 8 and
          // its last bit 0. A lone black centre sets bit 4, giving index 16.
          index |= MemoryPixel(high, 2 * i - 1 + row, 2 * x - 1 + col) << (8 - 3 * row - col);
        }
      }
      // Eight answers share a byte, the lowest index in the top bit: index 16 is the top bit of
      // byte 2.
      const int bit = (table[index >> 3] >> (7 - (index & 7))) & 1;
      // Turns the memory row back into a line counted from the top, as Set expects.
      if (bit) low.Set(low.height() - 1 - i, x, 1);
    }
  }
  return low;
}

TEST(Reduce, SizesHalveRoundingUp) {
  TestPlane high(5, 3);
  // (5 + 1) / 2 = 3 and (3 + 1) / 2 = 2; a plane rounded down in width is refused.
  TestPlane low(3, 2);
  EXPECT_TRUE(jbig::Reduce(high.View(), low.View()));
  TestPlane wrong(2, 2);
  EXPECT_FALSE(jbig::Reduce(high.View(), wrong.View()));
}

TEST(Reduce, WhiteStaysWhiteAndBlackStaysBlack) {
  // Away from the edges, where outside pixels count as white.
  for (Pattern p : {Pattern::White, Pattern::Black}) {
    TestPlane high(37, 21);
    high.Fill(p, 0);
    TestPlane low(19, 11);
    ASSERT_TRUE(jbig::Reduce(high.View(), low.View()));
    // The outermost low pixels are skipped because their windows reach outside: column 18 looks at
    // source columns 35 to 37, and 37 is already past the edge.
    for (int y = 1; y < 10; ++y)
      for (int x = 1; x < 18; ++x)
        ASSERT_EQ(low.Pixel(y, x), p == Pattern::Black ? 1 : 0) << y << "," << x;
  }
}

// The table as published with the format, one row of 32 bytes per string.
const char* const kTableRows[16] = {
    "1173FFFF33FFFFFF0177FFFF37FFFFFF37FFFFFF7DFFFFFF37FFFFFFFF7DFFFF",
    "0137FDFF3FFFFFFF377FFF7F7F7F7FFF35FFF7FFDF7FFFFFFFFFFFFFFFFFFFFF",
    "0123053B112371FF01753B7F0053FEFF01417FFF09B7FFFF00537FFB9379FFFF",
    "010073FF311375FF0041B7EE0121FCFF009375FF116BF5FFE9F7FFFBB7FFFBFF",
    "0123013F110177FF01756B7F0053FEFF01617FFF2937FFFF00733F7B927DFFFF",
    "01007BFE2F1B7FFF004137FE09377E7F00D27FFF1B6FFFFF00757F77277F7B7F",
    "010301091101419301752155005180F701416B1301007BFF005001730041B7FF",
    "0100618127091EBF004001560800107F0080217703013FFF68D0F3B300D3FBFF",
    "010337FF33377FFF01777FFF117BFFFF01F77FFF3FFFFDFF12F7FFFFFFFDFF7F",
    "01127DFF3F7FFFFF0062FF7F3F3F7FFF10FFF7FF7FFF7FFFFFFFFFFFFFFFFFFF",
    "0123011B112377FF01752B770041BEFF01C15B7F09337DFF005137FBA9B1FFFF",
    "010071B7210375FF0040176F00017DFF00C175FF01AB51FFE8D3FFFBBBFFFBFF",
    "0123011B3101537F0175297F0051B6FF01E07BFF0A3B7FFF00717FFB8875FF7F",
    "010061F63F097FFF0040177F08137E7F008077FF2B2F7F7F00717F772B7F3B7F",
    "010301091101410101752155005180530141490109000113005100538041137F",
    "01006180210101130040004000000013008000130101517F0050007301543177",
};

TEST(Reduce, MatchesThePixelByPixelDefinition) {
  uint8_t table[512];
  // Works for digits and capital letters only, which is how the table is written.
  auto hex = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
  for (int n = 0; n < 512; ++n) {
    // A row string holds 32 bytes as 64 digits, so byte 33 is found in row 1 at digit 2.
    const char* digits = kTableRows[n / 32] + 2 * (n % 32);
    table[n] = static_cast<uint8_t>(hex(digits[0]) << 4 | hex(digits[1]));
  }
  for (Pattern p : {Pattern::Random, Pattern::Scanned, Pattern::Dots, Pattern::Checker}) {
    for (auto size : {std::make_pair(1, 1), std::make_pair(5, 3), std::make_pair(64, 33),
                      std::make_pair(301, 211)}) {
      TestPlane high(size.first, size.second);
      high.Fill(p, 17);
      TestPlane low((size.first + 1) / 2, (size.second + 1) / 2);
      ASSERT_TRUE(jbig::Reduce(high.View(), low.View()));
      EXPECT_TRUE(low.SamePixels(ReferenceReduce(high, table)))
          << jbig_test::PatternName(p) << " " << size.first << "x" << size.second;
    }
  }
}

}  // namespace
