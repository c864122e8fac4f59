/*
 * Checks the lowest-layer coder from both ends: pixels must survive encoding and decoding, and the
 * bytes must match known streams. Most tests go through EncodeLowestLayer and DecodeInto, which
 * give each run a fresh coder state. Tests that split, rebuild or refuse a run drive the coder
 * state themselves. The order is start, code the lines from the top, flush, and only then read the
 * encoded size. Lines are coded against the two lines above, so the decoder has to work through
 * them in the encoder's order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "Coder.h"
#include "KnownVectors.h"
#include "LowestLayer.h"
#include "SizeAndPattern.h"
#include "TestPlanes.h"

namespace {

using jbig_test::EncodeLowestLayer;
using jbig_test::Pattern;
using jbig_test::TestPlane;

// Decodes `length` bytes of an exact-size copy of the stream into a blank
// plane of the given geometry.
TestPlane DecodeInto(const std::vector<uint8_t>& stream, size_t length, int width, int height,
                     int bits = 1) {
  // The target starts all zero, so lines the decoder never reaches read as white.
  TestPlane target(width, height, bits);
  std::unique_ptr<uint8_t[]> exact(new uint8_t[length + 1]);
  std::copy(stream.begin(), stream.begin() + length, exact.get());
  auto state = std::make_unique<jbig::CoderState>();
  // The decoder is told only `length`, which lets a caller cut the stream short by passing less
  // than its size.
  jbig::StartDecoder(*state, exact.get(), static_cast<uint32_t>(length));
  jbig::DecodeLowest(*state, target.View(), 0, height);
  return target;
}

class LowestRoundTrip : public ::testing::TestWithParam<jbig_test::SizeAndPattern> {};

TEST_P(LowestRoundTrip, DecodesToTheSamePixels) {
  const auto [size, pattern] = GetParam();
  TestPlane plane(size.first, size.second);
  // The seed depends on the size, for example 33 x 17 gives 33 * 31 + 17 = 1040, so Random and
  // Scanned pictures differ between sizes yet repeat from run to run.
  plane.Fill(pattern, size.first * 31 + size.second);
  const auto stream = EncodeLowestLayer(plane);
  ASSERT_FALSE(stream.empty());
  // The second encoding starts from its own new state, so any difference would mean the bytes
  // depend on something besides the pixels.
  EXPECT_EQ(EncodeLowestLayer(plane), stream) << "encoding is not deterministic";
  TestPlane decoded = DecodeInto(stream, stream.size(), size.first, size.second);
  EXPECT_TRUE(decoded.SamePixels(plane));
}

// Width 32 fills a 4-byte row exactly, while 33 spills one pixel into a second 4-byte group. The
// one-line and one-column sizes leave no real neighbours above or beside.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LowestRoundTrip,
    ::testing::Combine(::testing::Values(std::make_pair(1, 1), std::make_pair(7, 3),
                                         std::make_pair(32, 1), std::make_pair(1, 40),
                                         std::make_pair(33, 17), std::make_pair(257, 63),
                                         std::make_pair(600, 400)),
                       jbig_test::EveryPattern()),
    jbig_test::SizeAndPatternName);

TEST(LowestLayer, KnownVectors) {
  for (const auto& v : jbig_test::KnownVectors()) {
    TestPlane plane(v.width, v.height);
    // The pairs are (line, column), the argument order of Set.
    for (const auto& p : v.black) plane.Set(p.first, p.second, 1);
    EXPECT_EQ(EncodeLowestLayer(plane), v.stream) << v.name;
    EXPECT_TRUE(DecodeInto(v.stream, v.stream.size(), v.width, v.height).SamePixels(plane))
        << v.name;
  }
}

// Rebuilds the encoder's stream from its public pieces. For lines that do not repeat the one
// above, a 0 flag comes first and then the line coder runs; both share one coder state, so their
// order decides the bytes.
TEST(LowestLayer, LineStepIsTheFlagFollowedByTheLineCoder) {
  TestPlane plane(45, 6);
  plane.Fill(Pattern::Random, 12);  // no typical lines
  auto state = std::make_unique<jbig::CoderState>();
  std::vector<uint8_t> out(1024);
  jbig::StartEncoder(*state, out.data(), 1024);
  // One byte per pixel, unlike the packed plane. The entries past column 44 stay zero, so anything
  // looking right of the line end sees white.
  std::vector<std::vector<uint8_t>> lines(6, std::vector<uint8_t>(64, 0));
  const std::vector<uint8_t> blank(64, 0);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 45; ++x) lines[y][x] = static_cast<uint8_t>(plane.Pixel(y, x));
    const uint8_t* above = y >= 1 ? lines[y - 1].data() : blank.data();
    const uint8_t* twoAbove = y >= 2 ? lines[y - 2].data() : blank.data();
    {
      // The inner block destroys this encoder before EncodeLine goes on with the same state.
      jbig::ArithEncoder enc(*state);
      enc.Code(jbig::kTypicalLineContext, 0);
    }
    // Starting context for column 0, made of neighbours in the two lines above; pixels left of the
    // line are white and add nothing. With above = 1, 0 and twoAbove = 1 it is 64 + 4 = 68.
    const int cx = above[1] << 7 | above[0] << 6 | twoAbove[0] << 2;
    jbig::EncodeLine(*state, cx, above, twoAbove, lines[y].data(), 45);
  }
  ASSERT_TRUE(jbig::FlushEncoder(*state));
  out.resize(jbig::EncodedSize(*state));
  EXPECT_EQ(out, EncodeLowestLayer(plane));
}

// Pins the bytes of the line coder alone: eight pixels under blank lines, with no typical-line
// flag in front.
TEST(LowestLayer, OneLineThroughTheLineCoder) {
  auto state = std::make_unique<jbig::CoderState>();
  std::vector<uint8_t> out(16);
  jbig::StartEncoder(*state, out.data(), 16);
  const uint8_t blank[16] = {};
  const uint8_t line[16] = {1, 0, 1, 1, 0, 0, 1, 0};
  jbig::EncodeLine(*state, 0, blank, blank, line, 8);
  jbig::FlushEncoder(*state);
  out.resize(jbig::EncodedSize(*state));
  EXPECT_EQ(out, (std::vector<uint8_t>{0xD2, 0x80}));
}

TEST(LowestLayer, WhitePageCostsAFlagPerLineAfterTheFirst) {
  TestPlane small(200, 2);
  TestPlane tall(200, 2000);
  const size_t smallSize = EncodeLowestLayer(small).size();
  // The 40 spare bytes are 320 bits for 1998 flags, about one bit per six lines. That holds only
  // if repeated lines skip their pixels and the flag's context adapts.
  const size_t tallSize = EncodeLowestLayer(tall).size();
  // 1998 more lines of one flag each, at a few bits per hundred flags.
  EXPECT_LT(tallSize, smallSize + 40);
  EXPECT_TRUE(DecodeInto(EncodeLowestLayer(tall), tallSize, 200, 2000).SamePixels(tall));
}

TEST(LowestLayer, PaddingBitsMakeALineNonTypical) {
  TestPlane clean(20, 4);
  clean.Fill(Pattern::Dots, 0);
  TestPlane padded = clean;
  // Line 2 equals line 1 in pixels; a padding bit (column 25) differs.
  for (int x = 0; x < 20; ++x) {
    clean.Set(2, x, clean.Pixel(1, x));
    padded.Set(2, x, clean.Pixel(1, x));
  }
  padded.Set(2, 25, 1);
  const auto a = EncodeLowestLayer(clean);
  const auto b = EncodeLowestLayer(padded);
  // The bytes differ although the pixels agree, so the encoder's comparison with the line above
  // takes in the padding. Decoding still gives the clean pixels because the line is then coded in
  // full.
  EXPECT_NE(a, b);
  EXPECT_TRUE(DecodeInto(b, b.size(), 20, 4).SamePixels(clean));
}

TEST(LowestLayer, RangedDecodingContinuesTheRun) {
  TestPlane plane(150, 90);
  plane.Fill(Pattern::Scanned, 3);
  const auto stream = EncodeLowestLayer(plane);
  // Splits 0 and 90 leave one of the two calls without lines. Splits 1 and 2 resume where one or
  // both lines above have only just come into being.
  for (int split : {0, 1, 2, 45, 89, 90}) {
    TestPlane target(150, 90);
    auto state = std::make_unique<jbig::CoderState>();
    jbig::StartDecoder(*state, stream.data(), static_cast<uint32_t>(stream.size()));
    jbig::DecodeLowest(*state, target.View(), 0, split);
    // The second call carries on with the same state and reads its upper neighbours from the
    // target, so neither may be touched in between.
    jbig::DecodeLowest(*state, target.View(), split, 1000);  // limited to height
    EXPECT_TRUE(target.SamePixels(plane)) << split;
  }
}

TEST(LowestLayer, TruncatedStreamKeepsEarlierLines) {
  TestPlane plane(300, 120);
  plane.Fill(Pattern::Scanned, 9);
  const auto stream = EncodeLowestLayer(plane);
  // Stream length after each line tells how many bytes a line needs.
  for (size_t cut :
       {size_t{0}, size_t{1}, stream.size() / 3, stream.size() / 2, stream.size() - 3}) {
    // Cuts 0 and 1 are too short for any line to be promised; there the test only shows that
    // decoding returns.
    TestPlane decoded = DecodeInto(stream, cut, 300, 120);
    // Lines wholly coded in the first cut - 4 bytes come out intact.
    int intact = 0;
    TestPlane prefix(300, 120);
    for (int lines = 1; lines <= 120; ++lines) {
      TestPlane part(300, lines);
      for (int y = 0; y < lines; ++y)
        for (int x = 0; x < 300; ++x) part.Set(y, x, plane.Pixel(y, x));
      // Encoding the first `lines` lines on their own tells how many bytes they need, since coding
      // runs from the top. The 4 spare bytes allow for the end of the stream, and the search stops
      // at the first prefix that does not fit.
      if (EncodeLowestLayer(part).size() + 4 > cut) break;
      intact = lines;
    }
    for (int y = 0; y < intact; ++y) {
      for (int x = 0; x < 300; ++x) {
        ASSERT_EQ(decoded.Pixel(y, x), plane.Pixel(y, x)) << "cut " << cut << " line " << y;
      }
    }
  }
}

TEST(LowestLayer, EncoderRefusesLinesOver65535Pixels) {
  TestPlane wide(65536, 2);
  auto state = std::make_unique<jbig::CoderState>();
  std::vector<uint8_t> out(1024);
  jbig::StartEncoder(*state, out.data(), static_cast<uint32_t>(out.size()));
  EXPECT_FALSE(jbig::EncodeLowest(*state, wide.View()));
  // The refusal stays in the state: flushing fails too and the size is 0, so no partial stream can
  // be taken for a good one.
  EXPECT_FALSE(jbig::FlushEncoder(*state));
  EXPECT_EQ(jbig::EncodedSize(*state), 0u);

  TestPlane widest(65535, 2);
  widest.Fill(Pattern::Dots, 0);
  const auto stream = EncodeLowestLayer(widest);
  EXPECT_FALSE(stream.empty());
  EXPECT_TRUE(DecodeInto(stream, stream.size(), 65535, 2).SamePixels(widest));
}

TEST(LowestLayer, DecoderCountsLineLengthsIn16Bits) {
  // A line of 65536 + 40 pixels decodes as a line of 40.
  TestPlane narrow(40, 3);
  narrow.Fill(Pattern::Random, 4);
  const auto stream = EncodeLowestLayer(narrow);
  // 65576 modulo 65536 is 40, so the stream of the narrow plane fits. Columns from 40 on keep the
  // zeros the target was built with.
  TestPlane wide = DecodeInto(stream, stream.size(), 65536 + 40, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(wide.Pixel(y, x), narrow.Pixel(y, x));
    for (int x = 40; x < 65536 + 40; ++x) ASSERT_EQ(wide.Pixel(y, x), 0);
  }
}

TEST(LowestLayer, MultiBitPictureIsOneWidePlane) {
  // 24 bits, width 5: 120-pixel lines with the picture's stride of 16 bytes.
  TestPlane colour(5, 7, 24);
  EXPECT_EQ(colour.width(), 120);
  EXPECT_EQ(colour.bytesPerLine(), 16);
  // Fill runs over all 120 bit columns, so colour bits are treated as plain black and white
  // pixels; the last 8 bits of a row are padding.
  colour.Fill(Pattern::Random, 8);
  const auto stream = EncodeLowestLayer(colour);
  EXPECT_TRUE(DecodeInto(stream, stream.size(), 5, 7, 24).SamePixels(colour));
}

TEST(LowestLayer, BrokenPlaneIsRefused) {
  TestPlane plane(64, 2);
  // View returns a descriptor by value, so the bad stride leaves `plane` itself intact while both
  // still point at the same rows. Those rows can then show that nothing was written.
  jbig::Plane broken = plane.View();
  broken.bytesPerLine = 4;  // shorter than 64 pixels
  auto state = std::make_unique<jbig::CoderState>();
  std::vector<uint8_t> out(64);
  jbig::StartEncoder(*state, out.data(), 64);
  EXPECT_FALSE(jbig::EncodeLowest(*state, broken));
  jbig::StartDecoder(*state, out.data(), 64);
  jbig::DecodeLowest(*state, broken, 0, 2);  // nothing happens
  EXPECT_TRUE(
      std::all_of(plane.Rows().begin(), plane.Rows().end(), [](uint8_t b) { return b == 0; }));
}

}  // namespace
