/*
 * Checks the inverse DCT in two ways: against the exact transform in floating point, where one
 * level of difference is allowed, and against a scalar integer model, which the SSE versions and
 * the flat-block shortcut must match byte for byte. ModelInverse runs Transform8 over rows and
 * then columns, and TestBlocks supplies the same pseudo-random and extreme blocks on each call.
 * The versions clear the block they are given, so the model has to run first or on its own copy.
 */
#include "DctIdct.h"

#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

// The T.81 inverse DCT in double precision, level-shifted and clipped.
void ReferenceInverse(const int coef[64], int out[64]) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      double sum = 0;
      for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
          // The zero frequency has weight 1/sqrt(2) in each direction, which makes the transform
          // orthonormal together with the division by 4 below.
          double cu = u ? 1 : sqrt(0.5), cv = v ? 1 : sqrt(0.5);
          sum += cu * cv * coef[v * 8 + u] * cos((2 * x + 1) * u * kPi / 16) *
                 cos((2 * y + 1) * v * kPi / 16);
        }
      // Adds 128 for the level shift and 0.5 for rounding; floor is needed because a cast alone
      // rounds negative values towards zero. A lone DC of 80 gives sum 40, then 10 + 128.5, so
      // 138.
      int s = static_cast<int>(floor(sum / 4 + 128.5));
      out[y * 8 + x] = s < 0 ? 0 : s > 255 ? 255 : s;
    }
}

TEST(DctInverse, StaysWithinOneLevelOfTheExactTransform) {
  unsigned seed = 3;
  int worst = 0;
  for (int trial = 0; trial < 300; ++trial) {
    int coef[64] = {};
    const int spread = 1 + trial % 7;  // few to many coefficients
    for (int i = 0; i < 64; ++i) {
      seed = seed * 1103515245 + 12345;
      // With spread 1 about one coefficient in eight is set, with 7 about seven in eight.
      if ((seed >> 16) % 8 < static_cast<unsigned>(spread))
        coef[i] = static_cast<int>((seed >> 8) % 601) - 300;
    }
    // Replaces whatever the loop put there, giving DC a wider range than the other coefficients.
    coef[0] = static_cast<int>(seed % 2001) - 1000;
    unsigned char ours[64];
    int want[64];
    DctInverse(coef, ours);
    // Reads coef after DctInverse has run, so the test depends on that function leaving its input
    // unchanged.
    ReferenceInverse(coef, want);
    for (int i = 0; i < 64; ++i) worst = std::max(worst, abs(ours[i] - want[i]));
  }
  EXPECT_LE(worst, 1);
}

TEST(DctInverse, ExtremeCoefficientsClipToTheSampleRange) {
  // The lowest value is -0x7FFFFFFF and not the smallest int, because busy negates v and that must
  // not overflow.
  const int values[] = {1 << 30, -(1 << 30), 0x7FFFFFFF, -0x7FFFFFFF, 70000, -70000};
  for (int v : values) {
    int flat[64] = {v};
    unsigned char samples[64];
    DctInverse(flat, samples);
    for (unsigned char s : samples) EXPECT_EQ(s, v > 0 ? 255 : 0);
    int busy[64];
    for (int i = 0; i < 64; ++i) busy[i] = (i % 3 ? v : -v);
    DctInverse(busy, samples);  // only has to stay in bounds
  }
}

// The transform's integer arithmetic one value at a time: the samples every
// version must give. Rows keep 3 fraction bits and are held within 2^17;
// constants are 12-bit fixed point.
void Transform8(const int* in, int inStep, int* out, int outStep, int shiftUp, int shiftDown) {
  int f[8];
  for (int i = 0; i < 8; ++i) f[i] = in[i * inStep];
  // Dropping 12 - shiftUp of the constants' 12 fraction bits leaves shiftUp of them in the result;
  // r is half a unit, for rounding.
  const int s = 12 - shiftUp, r = 1 << (s - 1);
  const int a0 = ((f[0] + f[4]) * 2896 + r) >> s, a1 = ((f[0] - f[4]) * 2896 + r) >> s;
  const int b0 = (f[2] * 3784 + f[6] * 1567 + r) >> s, b1 = (f[2] * 1567 - f[6] * 3784 + r) >> s;
  const int e[4] = {a0 + b0, a1 + b1, a1 - b1, a0 - b0};
  const int v4 = ((f[1] - f[7]) * 2896 + r) >> s, v7 = ((f[1] + f[7]) * 2896 + r) >> s;
  // These two inputs have factor 1 and only need the same scale as the products. Multiplication is
  // used since they may be negative.
  const int v5 = f[3] * (1 << shiftUp), v6 = f[5] * (1 << shiftUp);
  const int t4 = v4 + v6, t6 = v4 - v6, t7 = v7 + v5, t5 = v7 - v5;
  const int o[4] = {(t4 * 2276 + t7 * 3406 + 2048) >> 12, (t5 * 799 + t6 * 4017 + 2048) >> 12,
                    (t5 * 4017 - t6 * 799 + 2048) >> 12, (t4 * 3406 - t7 * 2276 + 2048) >> 12};
  // The first pass shifts by 0 and must not round; without the test, the shift count here would be
  // -1.
  const int rd = shiftDown ? 1 << (shiftDown - 1) : 0;
  // Outputs i and 7 - i share the even part and differ only in the sign of the odd part, so four
  // steps give eight values.
  for (int i = 0; i < 4; ++i) {
    out[i * outStep] = (e[i] + o[i] + rd) >> shiftDown;
    out[(7 - i) * outStep] = (e[i] - o[i] + rd) >> shiftDown;
  }
}

// coef column by column, as DctInverseSse2 and the others take it.
void ModelInverse(const int coef[64], unsigned char samples[64]) {
  int rows[64], out[64];
  for (int y = 0; y < 8; ++y) {
    // Step 8 gathers one row of frequencies from the column-ordered block. The bound below keeps
    // the second pass in 32 bits: f[0] + f[4] is at most 2^18, and times 2896 that is 759169024.
    Transform8(coef + y, 8, rows + 8 * y, 1, 3, 0);
    for (int x = 0; x < 8; ++x)
      rows[8 * y + x] = std::max(-(1 << 17), std::min(1 << 17, rows[8 * y + x]));
  }
  // The shift by 5 removes the 3 fraction bits and divides by 4. A lone DC of 80 becomes 453 in
  // the first pass, 320 here, then (320 + 16) >> 5 = 10, and sample 138.
  for (int x = 0; x < 8; ++x) Transform8(rows + x, 8, out + x, 8, 0, 5);
  for (int i = 0; i < 64; ++i)
    samples[i] = static_cast<unsigned char>(std::max(0, std::min(255, out[i] + 128)));
}

struct Version {
  const char* name;
  DctInverseFunction inverse;
};

std::vector<Version> Versions() {
  std::vector<Version> versions = {{"SSE2", DctInverseSse2}};
  // Calling this version on a processor without SSE4.1 would stop the test program, so it is
  // listed only after the check.
  if (DctHasSse41()) versions.push_back({"SSE4.1", DctInverseSse41});
  return versions;
}

// Blocks of every kind: sparse and small, dense over the whole range, only
// the extremes, and signs that drive the row sums into their bound.
std::vector<std::vector<int>> TestBlocks() {
  std::vector<std::vector<int>> blocks;
  unsigned seed = 5;
  auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 8; };
  for (int trial = 0; trial < 4000; ++trial) {
    std::vector<int> b(64);
    for (int i = 0; i < 64; ++i) {
      switch (trial % 4) {
        case 0:
          b[i] = next() % 8 == 0 ? static_cast<int>(next() % 201) - 100 : 0;
          break;
        case 1:
          b[i] = static_cast<int>(next() % (2 * kDctCoefLimit + 1)) - kDctCoefLimit;
          break;
        case 2:
          b[i] = (static_cast<int>(next() % 3) - 1) * kDctCoefLimit;
          break;
        default: {
          // Picks a sample position and gives each coefficient the sign of its basis function
          // there, so that the terms add up instead of cancelling. Here u comes from i / 8, as the
          // block is stored column by column.
          const int x = trial / 4 % 8, y = trial / 32 % 8, u = i / 8, v = i % 8;
          const double c = cos((2 * x + 1) * u * kPi / 16) * cos((2 * y + 1) * v * kPi / 16);
          b[i] = c > 0.01 ? kDctCoefLimit : c < -0.01 ? -kDctCoefLimit : 0;
          // Flips the signs to push the same sums to the negative end.
          if (trial & 64) b[i] = -b[i];
        }
      }
    }
    blocks.push_back(b);
  }
  return blocks;
}

TEST(DctInverse, EveryVersionGivesTheSamplesOfTheIntegerModel) {
  const std::vector<std::vector<int>> blocks = TestBlocks();
  for (const Version& version : Versions()) {
    for (size_t n = 0; n < blocks.size(); ++n) {
      unsigned char want[64], got[80];
      memset(got, 0xAA, sizeof got);
      ModelInverse(blocks[n].data(), want);
      // A copy, because the function zeroes the block and the other version still needs the
      // original.
      std::vector<int> block = blocks[n];
      version.inverse(block.data(), got, 8);
      ASSERT_EQ(memcmp(got, want, 64), 0) << version.name << " block " << n;
      ASSERT_EQ(got[64], 0xAA) << version.name;                // nothing past the eight rows
      ASSERT_EQ(block, std::vector<int>(64)) << version.name;  // cleared for the next
    }
  }
}

TEST(DctInverse, RowsLandStrideBytesApart) {
  for (const Version& version : Versions()) {
    std::vector<int> block = TestBlocks()[1];
    // A stride of 21 is no multiple of 8, so rows start at unaligned addresses and leave 13 bytes
    // between them that must stay 0xAA.
    unsigned char want[64], got[8 * 21];
    memset(got, 0xAA, sizeof got);
    ModelInverse(block.data(), want);
    version.inverse(block.data(), got, 21);
    for (int y = 0; y < 8; ++y) {
      EXPECT_EQ(memcmp(got + 21 * y, want + 8 * y, 8), 0) << version.name << " row " << y;
      EXPECT_EQ(got[21 * y + 8], 0xAA) << version.name << " row " << y;
    }
  }
}

TEST(DctInverse, FlatBlocksGiveWhatTheWholeTransformGives) {
  // Tries each DC value in the permitted range, since the shortcut has to round and clip exactly
  // as the two passes do.
  for (int dc = -kDctCoefLimit; dc <= kDctCoefLimit; ++dc) {
    int block[64] = {dc};
    unsigned char want[64], got[64];
    ModelInverse(block, want);
    DctInverseFlat(dc, got, 8);
    ASSERT_EQ(memcmp(got, want, 64), 0) << dc;
  }
}

TEST(DctClipTable, CoversMinus256To511) {
  // The pointer addresses the entry for 0 inside the table, which is why negative indexes are
  // valid.
  const unsigned char* clip = DctClipTable();
  EXPECT_EQ(clip[-256], 0);
  EXPECT_EQ(clip[-1], 0);
  EXPECT_EQ(clip[0], 0);
  EXPECT_EQ(clip[137], 137);
  EXPECT_EQ(clip[255], 255);
  EXPECT_EQ(clip[511], 255);
}

}  // namespace
