// Typical prediction of pairs as the encoder makes it, and the standard's
// deterministic prediction.
#include <gtest/gtest.h>

#include <vector>

#include "Coder.h"
#include "DiffLayer.h"
#include "LayerCoding.h"
#include "LowestLayer.h"
#include "Prediction.h"
#include "SizeAndPattern.h"
#include "TestPlanes.h"

namespace {

using jbig_test::Encode;
using jbig_test::HalfOf;
using jbig_test::Pattern;
using jbig_test::TestPlane;

// Coding the differential layer from the exported pieces (flag, prediction
// array, contexts) gives the encoder's own stream byte for byte.
class PairPieces : public ::testing::TestWithParam<jbig_test::SizeAndPattern> {};

// Both streams start with the same lowest layer, which leaves the two coder states alike before
// the differential layer. From there EncodeDiff on one side and the flag, contexts and unpredicted
// pixels on the other must produce the same bytes.
TEST_P(PairPieces, RebuildTheEncodersStream) {
  const auto [size, pattern] = GetParam();
  TestPlane high(size.first, size.second);
  high.Fill(pattern, size.first * 3 + size.second);
  TestPlane low = HalfOf(high);
  const size_t room = high.Rows().size() * 2 + 64;
  const auto expected = Encode(
      [&](jbig::CoderState& s) {
        jbig::EncodeLowest(s, low.View());
        jbig::EncodeDiff(s, high.View(), low.View());
      },
      room);
  const int w = high.width();
  std::vector<uint8_t> tp[2] = {std::vector<uint8_t>(w), std::vector<uint8_t>(w)};
  std::vector<uint16_t> cx[2] = {std::vector<uint16_t>(w), std::vector<uint16_t>(w)};
  const auto rebuilt = Encode(
      [&](jbig::CoderState& s) {
        jbig::EncodeLowest(s, low.View());
        for (int i = 0; i < low.height(); ++i) {
          const int flag =
              jbig::PairPrediction(high.View(), low.View(), i, tp[0].data(), tp[1].data());
          // PairFlag and PairPrediction must agree on the flag. A failed ASSERT leaves only this
          // lambda, so Encode still flushes.
          ASSERT_EQ(flag, jbig::PairFlag(high.View(), low.View(), i));
          const int lines =
              jbig::PairContexts(high.View(), low.View(), i, cx[0].data(), cx[1].data());
          // The last pair of an odd height has a single line: for 17 lines, pair 8 gives 17 - 16 =
          // 1.
          ASSERT_EQ(lines, std::min(2, high.height() - 2 * i));
          jbig::ArithEncoder enc(s);
          // The flag goes ahead of the pair's pixels, since it decides which of them are left out
          // of the stream.
          enc.Code(jbig::kTypicalPairContext, flag);
          for (int r = 0; r < lines; ++r) {
            for (int x = 0; x < w; ++x) {
              const int pixel = high.Pixel(2 * i + r, x);
              // A pixel known from the low plane costs nothing. It must then equal the real pixel,
              // because the stream holds nothing that could correct it.
              if (tp[r][x] == jbig::kNotPredicted) {
                enc.Code(cx[r][x], pixel);
              } else {
                ASSERT_EQ(tp[r][x], pixel) << "typical prediction wrong at " << x;
              }
            }
          }
        }
      },
      room);
  EXPECT_EQ(rebuilt, expected);
}

// These heights are all odd, so each size ends in a one-line pair.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PairPieces,
    ::testing::Combine(::testing::Values(std::make_pair(1, 1), std::make_pair(5, 3),
                                         std::make_pair(33, 17), std::make_pair(300, 201)),
                       jbig_test::EveryPattern()),
    jbig_test::SizeAndPatternName);

TEST(PairPrediction, WhitePageIsTypicalAndPredictedWhite) {
  TestPlane high(20, 7);
  TestPlane low = HalfOf(high);
  std::vector<uint8_t> first(20, 9), second(20, 9);
  EXPECT_EQ(jbig::PairPrediction(high.View(), low.View(), 3, first.data(), second.data()), 0);
  EXPECT_EQ(first, std::vector<uint8_t>(20, 0));
  EXPECT_EQ(second, std::vector<uint8_t>(20, 9)) << "the last pair of an odd height has one line";
}

TEST(PairPrediction, BlackPixelInAWhiteAreaMakesThePairCoded) {
  TestPlane high(16, 16);
  high.Set(6, 6, 1);  // a dot the reduction drops
  TestPlane low = HalfOf(high);
  EXPECT_EQ(jbig::PairFlag(high.View(), low.View(), 3), 1);
  EXPECT_EQ(jbig::PairFlag(high.View(), low.View(), 0), 0);
  std::vector<uint8_t> first(16), second(16);
  jbig::PairPrediction(high.View(), low.View(), 3, first.data(), second.data());
  EXPECT_EQ(first, std::vector<uint8_t>(16, jbig::kNotPredicted));
}

TEST(PairPrediction, RefusesMismatchedPlanesAndPairsOutside) {
  // Half of 10 x 10 is 5 x 5, so a width of 4 does not match. Pairs run from 0 to 4, while
  // DeterministicPrediction counts high lines, which is why its first index outside is 10.
  TestPlane high(10, 10), low(5, 5), wrong(4, 5);
  std::vector<uint8_t> a(10), b(10);
  std::vector<uint16_t> c(10), d(10);
  EXPECT_EQ(jbig::PairFlag(high.View(), wrong.View(), 0), -1);
  EXPECT_EQ(jbig::PairFlag(high.View(), low.View(), 5), -1);
  EXPECT_EQ(jbig::PairFlag(high.View(), low.View(), -1), -1);
  EXPECT_EQ(jbig::PairPrediction(high.View(), low.View(), 0, a.data(), nullptr), -1);
  EXPECT_EQ(jbig::PairContexts(high.View(), wrong.View(), 0, c.data(), d.data()), 0);
  EXPECT_FALSE(jbig::DeterministicPrediction(high.View(), low.View(), 10, a.data()));
  EXPECT_FALSE(jbig::DeterministicPrediction(high.View(), wrong.View(), 0, a.data()));
}

TEST(Deterministic, WhiteNeighbourhoodPredictsTheFirstPhaseWhite) {
  TestPlane high(8, 4), low(4, 2);
  // Filled with 9 so that a column left unwritten fails either check below.
  std::vector<uint8_t> dp(8, 9);
  ASSERT_TRUE(jbig::DeterministicPrediction(high.View(), low.View(), 0, dp.data()));
  // On this line the even columns are settled by white surroundings, while the odd ones still have
  // to be coded.
  for (int x = 0; x < 8; x += 2) EXPECT_EQ(dp[x], 0) << x;
  for (int x = 1; x < 8; x += 2) EXPECT_EQ(dp[x], jbig::kNotPredicted) << x;
}

}  // namespace
