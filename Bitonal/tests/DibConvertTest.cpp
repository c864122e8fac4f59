/*
 * Runs small in-memory DIBs through the dib conversions: zooming to grey, despeckling, changes of
 * depth, reductions of resolution and conversion to and from RGB rows. TestDib builds the source
 * with its header, colour table and rows in one block and hands it over as a View; the results are
 * mostly Image blocks that carry their own offset and stride. Rows lie bottom-up, so checks go
 * either through helpers that count lines from the top or straight to memory rows. Expected values
 * are worked out by hand or summed from the source bytes.
 */
#include "DibConvert.h"

#include <gtest/gtest.h>

#include <cstring>

#include "DibLayout.h"

namespace {

// A packed DIB built in memory, pixels addressed from the top.
struct TestDib {
  std::vector<uint8_t> block;
  int32_t width, height, stride;
  int bits;

  // The header has to be in the block before PaletteBytes can read it, hence the two resizes. The
  // second keeps the 40 header bytes and zeroes the rest, so the image starts with zero pixels and
  // an all-zero colour table.
  TestDib(int32_t w, int32_t h, int bitCount, int32_t res = 300)
      : width(w), height(h), stride(int32_t(dib::Stride(w, bitCount))), bits(bitCount) {
    dib::InfoHeader info = dib::MakeInfo(w, h, bitCount);
    info.bitCount = uint16_t(bitCount);
    info.xPelsPerMeter = info.yPelsPerMeter = res;
    block.resize(40);
    dib::WriteInfo(block.data(), info);
    block.resize(40 + dib::PaletteBytes(block.data()) + size_t(stride) * h);
  }
  uint8_t* Rows() { return block.data() + 40 + dib::PaletteBytes(block.data()); }
  uint8_t* Row(int line) { return Rows() + int64_t(height - 1 - line) * stride; }
  // Meant for 1-bit images, and it can only set a bit, never clear one.
  void SetBit(int line, int x) { Row(line)[x / 8] |= uint8_t(0x80 >> (x % 8)); }
  // The view points into `block`, so it holds only as long as the block is neither resized nor
  // destroyed.
  dib::View View() { return {block.data(), Rows(), width, height, stride}; }
};

// Reads converted images through their own offset and stride. It makes no range check, so line and
// x must lie inside.
int BitOf(const dib::Image& img, int line, int x) {
  const uint8_t* row =
      img.block.data() + img.bitsOffset + int64_t(img.height - 1 - line) * img.bytesPerLine;
  return (row[x / 8] >> (7 - x % 8)) & 1;
}

TEST(DibConvert, BitAtEdges) {
  TestDib d(10, 3, 1);
  d.SetBit(2, 0);
  dib::View v = d.View();
  EXPECT_EQ(dib::BitAt(v, -1, 5), 0);
  EXPECT_EQ(dib::BitAt(v, 2, 10), 0);
  EXPECT_EQ(dib::BitAt(v, 2, -1), 0);
  EXPECT_EQ(dib::BitAt(v, 2, 0), 1);
  EXPECT_EQ(dib::BitAt(v, 3 + 5, 0), 1);  // below the image: the last line
}

TEST(DibConvert, ZoomGreyCountsBlackPixels) {
  // 600 lines reduced by 2: boxes with 0 to 4 black pixels.
  TestDib d(8, 600, 1);
  // Memory rows 0 and 1, columns 0..7: four 2 x 2 boxes.
  uint8_t* r0 = d.Rows();
  uint8_t* r1 = d.Rows() + d.stride;
  r0[0] = 0x20 | 0x0C | 0x01;  // box 1: one; box 2: two; box 3: one
  r1[0] = 0x0C | 0x03;         // box 2: four in all; box 3: three
  std::vector<uint8_t> z = dib::ZoomGrey(d.View(), 2.0);
  ASSERT_FALSE(z.empty());
  dib::InfoHeader info = dib::ReadInfo(z.data());
  EXPECT_EQ(info.width, 4);
  EXPECT_EQ(info.height, 300);
  EXPECT_EQ(info.bitCount, 8);
  EXPECT_EQ(info.sizeImage, z.size());
  EXPECT_EQ(info.clrUsed, 0u);
  // The grey table runs backwards, entry 0 being white and entry 255 black, so a higher count of
  // black pixels shows darker.
  EXPECT_EQ(z[40], 255);
  EXPECT_EQ(z[40 + 4 * 255], 0);
  const uint8_t* row0 = z.data() + 40 + 1024;
  // A black pixel adds 255 / 4 = 63, so counts of 0, 1, 4 and 3 give 0, 63, 252 and 189. A full
  // box stops at 252.
  EXPECT_EQ(row0[0], 0);
  EXPECT_EQ(row0[1], 63);
  EXPECT_EQ(row0[2], 252);
  EXPECT_EQ(row0[3], 189);
  // A factor below 1 would enlarge, which is answered with an empty vector.
  EXPECT_TRUE(dib::ZoomGrey(d.View(), 0.5).empty());
}

TEST(DibConvert, DespeckleTable) {
  // A case lists its black pixels and looks at just one of them afterwards, so it says nothing of
  // what becomes of the others.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> black;  // (line, column) before
    int line, column, expected;
  } cases[] = {
      {"lone dot goes", {{3, 3}}, 3, 3, 0},
      {"two-pixel line stays", {{3, 3}, {3, 4}}, 3, 3, 1},
      {"dot over a row below goes", {{3, 3}, {4, 2}, {4, 3}, {4, 4}}, 3, 3, 0},
      {"dot beside a right column goes", {{3, 3}, {2, 4}, {3, 4}, {4, 4}}, 3, 3, 0},
      {"outer line untouched", {{0, 3}}, 0, 3, 1},
  };
  for (const Case& c : cases) {
    TestDib d(16, 8, 1);
    for (auto& p : c.black) d.SetBit(p.first, p.second);
    // Works in place on the rows, so every case starts from a new image.
    dib::Despeckle(d.Rows(), d.width, d.height, d.stride);
    EXPECT_EQ(dib::BitAt(d.View(), c.line, c.column), c.expected) << c.what;
  }
  // A white pin hole inside black is filled.
  TestDib d(16, 8, 1);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      if (!(y == 4 && x == 5)) d.SetBit(y, x);
  dib::Despeckle(d.Rows(), d.width, d.height, d.stride);
  EXPECT_EQ(dib::BitAt(d.View(), 4, 5), 1);
}

TEST(DibConvert, GreyToFourBitNibblesAndTables) {
  // The nibble is the inverted grey cut to its top bits: for k8, 100 gives (255 - 100) >> 5 = 4,
  // and for k16, 200 gives 55 >> 4 = 3. Entries are spot checks of the colour table, which has
  // room for 16 colours at all three levels.
  struct Case {
    dib::GreyLevels levels;
    int grey, nibble;
    int entry, entryGrey;
  } cases[] = {
      {dib::GreyLevels::k8, 0, 7, 7, 31},     {dib::GreyLevels::k8, 255, 0, 0, 255},
      {dib::GreyLevels::k8, 100, 4, 9, 0},    {dib::GreyLevels::k16, 0, 15, 15, 15},
      {dib::GreyLevels::k16, 200, 3, 3, 207}, {dib::GreyLevels::k4, 0, 3, 1, 160},
      {dib::GreyLevels::k4, 130, 1, 6, 96},   {dib::GreyLevels::k4, 255, 0, 7, 32},
  };
  for (const Case& c : cases) {
    TestDib d(3, 2, 8);
    for (int line = 0; line < 2; ++line) std::memset(d.Row(line), c.grey, 3);
    dib::Image out = dib::GreyTo4Bit(d.View(), c.levels);
    EXPECT_EQ(out.bytesPerLine, 4);
    EXPECT_EQ(out.bitsOffset, 40u + 64u);
    EXPECT_EQ(dib::ReadInfo(out.block.data()).bitCount, 4);
    EXPECT_EQ(out.block[40 + c.entry * 4], c.entryGrey) << c.grey;
    const uint8_t* row = out.block.data() + out.bitsOffset;
    // The first two pixels share byte 0, and the third is the high half of byte 1.
    EXPECT_EQ(row[0], c.nibble << 4 | c.nibble) << c.grey;
    EXPECT_EQ(row[1] >> 4, c.nibble) << c.grey;
  }
}

// The output keeps the source's size, and output pixel (line, x) reads source pixel (2 * line, 2 *
// x). Output (1, 2) thus comes from (2, 4). Black becomes 255.
TEST(DibConvert, BilevelTo256GreySamplesEveryOtherPixel) {
  TestDib d(6, 4, 1);
  d.SetBit(0, 0);
  d.SetBit(2, 4);
  d.SetBit(3, 3);  // odd position: not sampled
  d.SetBit(3, 0);
  dib::Image out = dib::BilevelTo256Grey(d.View());
  ASSERT_EQ(out.width, 6);
  ASSERT_EQ(out.bytesPerLine, 8);
  // 3 - line turns a line from the top into a memory row of this 4-line image with 8-byte rows.
  auto at = [&](int line, int x) { return out.block[out.bitsOffset + (3 - line) * 8 + x]; };
  EXPECT_EQ(at(0, 0), 255);
  EXPECT_EQ(at(1, 2), 255);
  EXPECT_EQ(at(1, 1), 0);
  EXPECT_EQ(at(3, 5), 0);  // beyond: white
  // Lines beyond the last read the last line (line 3).
  EXPECT_EQ(at(1, 0), 0);
  EXPECT_EQ(at(2, 0), 255);
  EXPECT_EQ(at(3, 0), 255);
}

TEST(DibConvert, NibblesToPlanes) {
  TestDib d(3, 2, 4);
  d.Row(0)[0] = 0x9A;  // pixels 9 and 10
  d.Row(0)[1] = 0x50;  // pixel 5
  dib::Image out = dib::Nibbles16ToPlanes(d.View());
  EXPECT_EQ(out.height, 8);
  EXPECT_EQ(out.bytesPerLine, d.stride);
  EXPECT_EQ(dib::ReadInfo(out.block.data()).height, 8);
  const uint8_t* planes = out.block.data() + out.bitsOffset;
  // Line 0 is memory row 1 of each 2-row plane (stride 4).
  const uint8_t expected[4] = {0xC0, 0x20, 0x40, 0xA0};  // bits 3, 2, 1, 0
  for (int p = 0; p < 4; ++p) EXPECT_EQ(planes[p * 8 + 4], expected[p]) << p;
}

TEST(DibConvert, ReduceBilevelTo200Dpi) {
  TestDib d(3000, 3000, 1);
  // Single dots in opposite corners show that the 1.5 to 1 reduction keeps isolated pixels there
  // and covers the image to its far end.
  d.SetBit(0, 0);
  d.SetBit(2999, 2999);
  dib::Image out;
  ASSERT_TRUE(dib::ReduceBilevel(d.View(), 200, &out));
  EXPECT_EQ(out.width, 2000);
  EXPECT_EQ(out.height, 2000);
  // 2000 bits round up to 63 groups of 4 bytes.
  EXPECT_EQ(out.bytesPerLine, 252);
  dib::InfoHeader info = dib::ReadInfo(out.block.data());
  // The source header holds 300 and is taken as dots per inch, while the result is written per
  // metre: 200 / 0.0254 = 7874.
  EXPECT_EQ(info.xPelsPerMeter, 7874);
  EXPECT_EQ(info.yPelsPerMeter, 7874);
  EXPECT_EQ(BitOf(out, 0, 0), 1);
  EXPECT_EQ(BitOf(out, 1999, 1999), 1);
  EXPECT_EQ(BitOf(out, 1000, 1000), 0);
}

TEST(DibConvert, ReduceBilevelLeavesImageWhenNoReduction) {
  struct Case {
    int32_t res;
    int dpi;
  } cases[] = {{300, 0}, {300, -5}, {300, 300}, {300, 600}, {0, 200}, {-1, 200}};
  for (const Case& c : cases) {
    TestDib d(40, 40, 1, c.res);
    dib::Image out;
    EXPECT_FALSE(dib::ReduceBilevel(d.View(), c.dpi, &out)) << c.res << " " << c.dpi;
  }
}

TEST(DibConvert, ReduceBilevelLargeRatioMajority) {
  // 11811 / 39 = 302.8: one output pixel per 302 x 302 window; 2^n - 1 must
  // not overflow for many black pixels.
  TestDib d(700, 700, 1);
  // Fills whole rows, including the 4 padding bits after pixel 699.
  for (int y = 0; y < 700; ++y) std::memset(d.Row(y), 0xFF, d.stride);
  dib::Image out;
  ASSERT_TRUE(dib::ReduceBilevel(d.View(), 1, &out));
  // 700 / 302 leaves two whole windows, so the rest of the source adds no third pixel.
  ASSERT_EQ(out.width, 2);
  EXPECT_EQ(BitOf(out, 0, 0), 1);
  EXPECT_EQ(BitOf(out, 1, 1), 1);
  // Three black pixels in a 3 x 3 window: 2^3 - 1 = 7 > 4.
  TestDib t(9, 9, 1);
  t.SetBit(0, 0), t.SetBit(1, 1), t.SetBit(2, 2);
  t.SetBit(3, 3), t.SetBit(4, 4);  // two in the next window: 3 > 4 is false
  // From 300 to 100 the ratio is 3: output (0, 0) covers lines and columns 0 to 2, and output (1,
  // 1) covers 3 to 5.
  ASSERT_TRUE(dib::ReduceBilevel(t.View(), 100, &out));
  EXPECT_EQ(BitOf(out, 0, 0), 1);
  EXPECT_EQ(BitOf(out, 1, 1), 0);
}

TEST(DibConvert, ReduceGreyAveragesBoxes) {
  TestDib d(4, 4, 8, 11810);  // exactly twice 150 dpi
  // Values rise by 10 from the top left, up to 150, so a box taken from the wrong place gives
  // another average.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) d.Row(y)[x] = uint8_t(10 * (y * 4 + x));
  dib::Image out;
  ASSERT_TRUE(dib::ReduceGrey(d.View(), 150, &out));  // ratio 2, boxes of 3 x 3
  EXPECT_EQ(out.width, 2);
  EXPECT_EQ(out.height, 2);
  EXPECT_EQ(out.bytesPerLine, 4);
  const uint8_t* rows = out.block.data() + out.bitsOffset;
  const uint8_t* src = d.Rows();
  // Memory row 0, column 0: memory rows 0..2, columns 0..2.
  int sum = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) sum += src[r * 4 + c];
  // The boxes are one pixel wider than the step of 2 and so overlap. This one sums to 810, giving
  // 90.
  EXPECT_EQ(rows[0], sum / 9);
  // Memory row 1, column 1: rows 2..3, columns 2..3 (limited).
  sum = src[2 * 4 + 2] + src[2 * 4 + 3] + src[3 * 4 + 2] + src[3 * 4 + 3];
  // At the edge the sum is divided by the pixels really present: 180 / 4 = 45.
  EXPECT_EQ(rows[4 + 1], sum / 4);
  EXPECT_EQ(dib::ReadInfo(out.block.data()).xPelsPerMeter, 5905);
  // A target above the source's resolution is refused, as is zero.
  EXPECT_FALSE(dib::ReduceGrey(d.View(), 600, &out));
  EXPECT_FALSE(dib::ReduceGrey(d.View(), 0, &out));
}

TEST(DibConvert, ReduceRgbTakesHeaderUnit) {
  TestDib d(4, 2, 24, 200);
  for (int i = 0; i < 12; ++i) d.Row(0)[i] = uint8_t(i * 10), d.Row(1)[i] = uint8_t(i * 20);
  dib::Image out;
  // Here 200 in the header is read in the target's own unit, so the ratio is 2 and the result's
  // header says 100 without conversion to metres.
  ASSERT_TRUE(dib::ReduceRgb(d.View(), 100, &out));
  EXPECT_EQ(out.width, 2);
  EXPECT_EQ(out.height, 1);
  EXPECT_EQ(out.bytesPerLine, 8);
  const uint8_t* px = out.block.data() + out.bitsOffset;
  // Memory rows 0..1, columns 0..2, channel 0.
  const uint8_t* r0 = d.Rows();
  const uint8_t* r1 = d.Rows() + d.stride;
  int sum = r0[0] + r0[3] + r0[6] + r1[0] + r1[3] + r1[6];
  // The box is 3 columns wide but only 2 rows exist, so six pixels count: 270 / 6 = 45. Steps of 3
  // bytes stay within one channel.
  EXPECT_EQ(px[0], sum / 6);
  EXPECT_EQ(dib::ReadInfo(out.block.data()).xPelsPerMeter, 100);
}

TEST(DibConvert, RgbRowsRoundTrip) {
  const uint8_t rgb[2 * 3 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  dib::Image d = dib::FromRgbRows(rgb, 3, 2);
  EXPECT_EQ(d.bytesPerLine, 12);
  // Rows of 9 bytes are padded to 12, and 24-bit images have no colour table between header and
  // rows.
  EXPECT_EQ(d.block.size(), 40u + 24u);
  dib::InfoHeader info = dib::ReadInfo(d.block.data());
  EXPECT_EQ(info.bitCount, 24);
  EXPECT_EQ(info.xPelsPerMeter, 300);
  // Bottom row first, blue first.
  EXPECT_EQ(d.block[40], 12);
  EXPECT_EQ(d.block[42], 10);
  dib::View v = {d.block.data(), d.block.data() + 40, 3, 2, 12};
  dib::Image back;
  ASSERT_TRUE(dib::ToRgbRows(v, &back));
  EXPECT_EQ(back.bytesPerLine, 9);
  // The way back drops the padding, puts the top row first and restores the channel order, so the
  // 18 bytes match as one run.
  EXPECT_EQ(std::memcmp(back.block.data() + 40, rgb, sizeof rgb), 0);
}

TEST(DibConvert, PaletteImagesToRgbRows) {
  TestDib d(3, 1, 1);
  // Only entry 0 needs writing, since the constructor left entry 1 zero and therefore black.
  d.block[40] = d.block[41] = d.block[42] = 255;  // entry 0 white, 1 black
  d.SetBit(0, 1);
  dib::Image out;
  ASSERT_TRUE(dib::ToRgbRows(d.View(), &out));
  EXPECT_EQ(out.bytesPerLine, 9);
  const uint8_t expected[9] = {255, 255, 255, 0, 0, 0, 255, 255, 255};
  EXPECT_EQ(std::memcmp(out.block.data() + 40, expected, 9), 0);
  TestDib two(4, 1, 2);
  // Entries are four bytes with blue first, so red is at offset 2.
  two.block[40 + 3 * 4 + 2] = 77;  // entry 3 red
  two.Rows()[0] = 0x1B;            // 0, 1, 2, 3
  ASSERT_TRUE(dib::ToRgbRows(two.View(), &out));
  // 0x1B holds the indexes 00, 01, 10, 11. The fourth pixel starts at output byte 9, and its first
  // byte is red.
  EXPECT_EQ(out.block[40 + 9], 77);
  TestDib sixteen(2, 1, 16);
  // 16-bit pixels are refused.
  EXPECT_FALSE(dib::ToRgbRows(sixteen.View(), &out));
}

}  // namespace
