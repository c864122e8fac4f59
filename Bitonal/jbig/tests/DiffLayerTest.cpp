/*
 * Codes an image together with its half-size version into one stream and checks that decoding
 * gives both back. The low image is coded first and the differential layer after it, through the
 * same coder state, and decoding must follow that order because the low rows it recovers are the
 * reference for the high ones. Patterned round trips cover a range of sizes; the other tests check
 * compression of plain pages, the uniformity and typical-pair helpers on hand-made lines, refusal
 * of mismatched sizes and behaviour on cut streams.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "Coder.h"
#include "DiffLayer.h"
#include "LayerCoding.h"
#include "LowestLayer.h"
#include "SizeAndPattern.h"
#include "TestPlanes.h"

namespace {

using jbig_test::HalfOf;
using jbig_test::Pattern;
using jbig_test::TestPlane;

// Lowest layer of the half-size image, then the differential layer.
std::vector<uint8_t> EncodeTwoLayers(TestPlane& high, TestPlane& low) {
  return jbig_test::Encode(
      [&](jbig::CoderState& state) {
        EXPECT_TRUE(jbig::EncodeLowest(state, low.View()));
        EXPECT_TRUE(jbig::EncodeDiff(state, high.View(), low.View()));
      },
      high.Rows().size() * 2 + 64);
}

class TwoLayerRoundTrip : public ::testing::TestWithParam<jbig_test::SizeAndPattern> {};

TEST_P(TwoLayerRoundTrip, BothLayersDecode) {
  const auto [size, pattern] = GetParam();
  TestPlane high(size.first, size.second);
  // The second argument varies with the size, so 300x201 gets 300 + 1407 = 1707 and the cases do
  // not all share one value.
  high.Fill(pattern, size.first + 7 * size.second);
  TestPlane low = HalfOf(high);
  const auto stream = EncodeTwoLayers(high, low);
  EXPECT_EQ(EncodeTwoLayers(high, low), stream) << "encoding is not deterministic";

  // The heap copy has just one byte beyond the stream, left uninitialised, and the decoder is told
  // only the stream's own length.
  std::unique_ptr<uint8_t[]> exact(new uint8_t[stream.size() + 1]);
  std::copy(stream.begin(), stream.end(), exact.get());
  auto state = std::make_unique<jbig::CoderState>();
  jbig::StartDecoder(*state, exact.get(), static_cast<uint32_t>(stream.size()));
  TestPlane lowOut(low.width(), low.height());
  jbig::DecodeLowest(*state, lowOut.View(), 0, low.height());
  EXPECT_TRUE(lowOut.SamePixels(low)) << "half-size preview";
  TestPlane highOut(high.width(), high.height());
  // The decoded preview, not the original low image, is the reference here, so an error in the
  // first layer would spread into this one.
  EXPECT_TRUE(jbig::DecodeDiff(*state, highOut.View(), lowOut.View()));
  EXPECT_TRUE(highOut.SamePixels(high));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TwoLayerRoundTrip,
    ::testing::Combine(::testing::Values(std::make_pair(1, 1), std::make_pair(2, 2),
                                         std::make_pair(5, 3), std::make_pair(64, 64),
                                         std::make_pair(33, 17), std::make_pair(300, 201),
                                         std::make_pair(641, 480)),
                       jbig_test::EveryPattern()),
    jbig_test::SizeAndPatternName);

TEST(DiffLayer, WhiteAndBlackPagesCostLittleMoreThanTheirFlags) {
  for (Pattern p : {Pattern::White, Pattern::Black}) {
    TestPlane high(800, 1000);
    high.Fill(p, 0);
    TestPlane low = HalfOf(high);
    const size_t lowest = jbig_test::EncodeLowestLayer(low).size();
    // 500 pair flags and, on the black page, the edge columns.
    EXPECT_LT(EncodeTwoLayers(high, low).size(), lowest + 60) << jbig_test::PatternName(p);
  }
}

// Unpacked lines with the two-pixel margins the coder expects.
struct Lines {
  explicit Lines(std::vector<std::vector<uint8_t>> rows) {
    for (auto& r : rows) {
      std::vector<uint8_t> padded(r.size() + 4, 0);
      std::copy(r.begin(), r.end(), padded.begin() + 2);
      data.push_back(padded);
    }
  }
  // Skipping the left margin makes indexes -2 to size + 1 valid, with white at both ends.
  const uint8_t* operator[](int i) const { return data[i].data() + 2; }
  std::vector<std::vector<uint8_t>> data;
};

TEST(DiffLayer, UniformPixelsSeeOutsideColumnsWhite) {
  const Lines low({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
  uint8_t uniform[3];
  jbig::FindUniform(low[0], low[1], low[2], 3, uniform);
  // The result is 0 for a mixed 3x3 neighbourhood, 1 for all white and 2 for all black. Low pixel
  // 0 also looks at column -1, which is white padding, so on a black image only the middle pixel
  // is uniform.
  EXPECT_EQ(uniform[0], 0);
  EXPECT_EQ(uniform[1], 2);
  EXPECT_EQ(uniform[2], 0);
  const Lines white({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  jbig::FindUniform(white[0], white[1], white[2], 3, uniform);
  EXPECT_EQ(uniform[0], 1);
  EXPECT_EQ(uniform[2], 1);
}

TEST(DiffLayer, MissingHighLineMakesABlackPairNonTypical) {
  const uint8_t uniform[2] = {0, 2};
  const Lines high({{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 0, 0}});
  // Low pixel 0 is not uniform and puts no condition on high pixels 0 and 1; low pixel 1 is
  // uniform black and needs high pixels 2 and 3 black in both lines.
  EXPECT_TRUE(jbig::PairTypical(uniform, 2, high[0], high[1]));
  // Odd height: the second line of the last pair is missing (white).
  EXPECT_FALSE(jbig::PairTypical(uniform, 2, high[0], high[2]));
}

TEST(DiffLayer, LowLinesBelowTheLastReadAsTheLast) {
  // An odd-height black page: the last low line is uniform black because the
  // line below it repeats it, so its pair (one high line) is non-typical and
  // every pixel of that line is coded; the page still round-trips.
  TestPlane high(8, 5);
  high.Fill(Pattern::Black, 0);
  TestPlane low = HalfOf(high);
  ASSERT_EQ(low.height(), 3);
  const auto stream = EncodeTwoLayers(high, low);
  auto state = std::make_unique<jbig::CoderState>();
  jbig::StartDecoder(*state, stream.data(), static_cast<uint32_t>(stream.size()));
  TestPlane lowOut(4, 3);
  jbig::DecodeLowest(*state, lowOut.View(), 0, 3);
  TestPlane highOut(8, 5);
  ASSERT_TRUE(jbig::DecodeDiff(*state, highOut.View(), lowOut.View()));
  EXPECT_TRUE(highOut.SamePixels(high));
}

TEST(DiffLayer, MismatchedSizesAreRefused) {
  TestPlane high(10, 10);
  TestPlane low(4, 5);
  auto state = std::make_unique<jbig::CoderState>();
  std::vector<uint8_t> out(256);
  jbig::StartEncoder(*state, out.data(), 256);
  EXPECT_FALSE(jbig::EncodeDiff(*state, high.View(), low.View()));
  // The refusal sticks to the coder state: flushing fails too, so a caller that checks only the
  // flush still learns of it.
  EXPECT_FALSE(jbig::FlushEncoder(*state));
  jbig::StartDecoder(*state, out.data(), 256);
  EXPECT_FALSE(jbig::DecodeDiff(*state, high.View(), low.View()));
}

TEST(DiffLayer, TruncatedStreamDecodesWithinTheImage) {
  TestPlane high(200, 150);
  high.Fill(Pattern::Scanned, 2);
  TestPlane low = HalfOf(high);
  const auto stream = EncodeTwoLayers(high, low);
  // The cuts leave no data at all, half the stream, and everything but the last byte.
  for (size_t cut : {size_t{0}, stream.size() / 2, stream.size() - 1}) {
    std::unique_ptr<uint8_t[]> exact(new uint8_t[cut + 1]);
    std::copy(stream.begin(), stream.begin() + cut, exact.get());
    auto state = std::make_unique<jbig::CoderState>();
    jbig::StartDecoder(*state, exact.get(), static_cast<uint32_t>(cut));
    TestPlane lowOut(low.width(), low.height());
    jbig::DecodeLowest(*state, lowOut.View(), 0, low.height());
    TestPlane highOut(200, 150);
    // Running out of data is not an error for the decoder, so only the return value is checked and
    // the pixels are left uncompared.
    EXPECT_TRUE(jbig::DecodeDiff(*state, highOut.View(), lowOut.View()));
  }
}

}  // namespace
