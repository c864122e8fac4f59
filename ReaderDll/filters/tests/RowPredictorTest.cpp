/*
 * Checks row prediction through the Flate decoder, which applies it to the inflated bytes. Predict
 * wraps hand-made rows in a stored block, so the predictor sees exactly the bytes in the test. The
 * cases cover tagged PNG rows, TIFF differencing at several sample sizes, short last rows, refused
 * parameters and a second pass over the same decoder.
 */
#include <gtest/gtest.h>

#include "DeflateWriter.h"
#include "FlateDecoder.h"
#include "RowPredictor.h"
#include "VectorFiles.h"

namespace {

// Predicted rows through a Flate stream of one stored block.
Bytes Predict(const Bytes& raw, int predictor, int columns, int colours, int bits) {
  DeflateWriter w;
  w.Stored(true, raw);
  MemorySource source(w.bytes().data(), static_cast<int>(w.bytes().size()));
  FlateDecoder decoder(&source, predictor, columns, colours, bits);
  return DecodeAll(&decoder);
}

// Each row is a tag byte and three samples, and the tag, not the predictor number 12, picks the
// method. Sums wrap at 256: in "up", 0xF0 + 30 gives 14. In "average", the second row is 1 + (0 +
// 10) / 2 = 6, 1 + (6 + 20) / 2 = 14 and 1 + (14 + 30) / 2 = 23. A short last row keeps the bytes
// above it where input is missing.
TEST(RowPredictor, PngRows) {
  struct Case {
    const char* what;
    Bytes raw;
    Bytes want;
  } cases[] = {
      {"none", {0, 1, 2, 3}, {1, 2, 3}},
      {"sub", {1, 1, 2, 3}, {1, 3, 6}},
      {"up", {0, 10, 20, 30, 2, 1, 2, 0xF0}, {10, 20, 30, 11, 22, 14}},
      {"average", {0, 10, 20, 30, 3, 1, 1, 1}, {10, 20, 30, 6, 14, 23}},
      {"paeth", {0, 10, 20, 30, 4, 1, 1, 1}, {10, 20, 30, 11, 21, 31}},
      {"unknown tag", {9, 7, 8, 9}, {7, 8, 9}},
      {"short last row", {0, 1, 2, 3, 2, 5}, {1, 2, 3, 6, 2, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Predict(c.raw, 12, 3, 1, 8), c.want) << c.what;
}

// The estimate 10 + 20 - 15 = 15 is 5 away from left and from up but 0 from up-left, so the last
// sample becomes 0 + 15.
TEST(RowPredictor, PaethUsesTheUpLeftNeighbour) {
  // Second row: 15 + 251 = 10; then left 10, up 20, up-left 15 -> up-left.
  EXPECT_EQ(Predict({0, 15, 20, 4, 251, 0}, 12, 2, 1, 8), Bytes({15, 20, 10, 15}));
}

TEST(RowPredictor, TiffRows) {
  // These rows have no tag byte. Each sample adds to the same colour of the pixel before it, so
  // the reds run 10, 10 + 1 = 11, 11 + 1 = 12.
  EXPECT_EQ(Predict({10, 20, 30, 1, 2, 3, 1, 1, 1}, 2, 3, 3, 8),
            Bytes({10, 20, 30, 11, 22, 33, 12, 23, 34}));
  // 4-bit grey: values 1, 2, 3, 4 differenced -> 1, 3, 6, 10.
  EXPECT_EQ(Predict({0x12, 0x34}, 2, 4, 1, 4), Bytes({0x13, 0x6A}));
  // 1-bit: each bit adds to the one on its left modulo 2.
  EXPECT_EQ(Predict({0x80}, 2, 8, 1, 1), Bytes({0xFF}));
  // 16-bit: 0x00FF + 0x0001.
  EXPECT_EQ(Predict({0x00, 0xFF, 0x00, 0x01}, 2, 2, 1, 16), Bytes({0x00, 0xFF, 0x01, 0x00}));
}

// With predictor 3 the bytes pass unchanged and without tags, in rows of two; the lone 5 replaces
// the first byte of {3, 4}, giving {5, 4}.
TEST(RowPredictor, OtherPredictorsFrameRows) {
  // A short last row keeps the previous row's bytes.
  EXPECT_EQ(Predict({1, 2, 3, 4, 5}, 3, 2, 1, 8), Bytes({1, 2, 3, 4, 5, 4}));
}

// In the last case a row would take about 2^40 bits, more than an int can hold.
TEST(RowPredictor, BadParametersGiveNoOutput) {
  struct Case {
    int columns, colours, bits;
  } cases[] = {{0, 1, 8}, {-5, 1, 8}, {4, 0, 8},  {4, 33, 8},
               {4, 1, 3}, {4, 1, 0},  {4, 1, 32}, {0x7FFFFFFF, 32, 16}};
  for (const Case& c : cases)
    EXPECT_TRUE(Predict({0, 1, 2, 3, 4}, 12, c.columns, c.colours, c.bits).empty())
        << c.columns << " " << c.colours << " " << c.bits;
}

// The second pass must also forget the previous row: with {2, 2} left over, the first Up row would
// give 3, 3 instead of 1, 1.
TEST(RowPredictor, ResetStartsOver) {
  DeflateWriter w;
  w.Stored(true, {2, 1, 1, 2, 1, 1});
  MemorySource source(w.bytes().data(), static_cast<int>(w.bytes().size()));
  FlateDecoder decoder(&source, 12, 2, 1, 8);
  Bytes first = DecodeAll(&decoder);
  EXPECT_EQ(first, Bytes({1, 1, 2, 2}));
  EXPECT_EQ(DecodeAll(&decoder), first);
}

}  // namespace
