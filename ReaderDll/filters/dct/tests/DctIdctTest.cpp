#include "DctIdct.h"

#include <gtest/gtest.h>
#include <math.h>

namespace {

// The T.81 inverse DCT in double precision, level-shifted and clipped.
void ReferenceInverse(const int coef[64], int out[64]) {
  const double pi = 3.14159265358979323846;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      double sum = 0;
      for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
          double cu = u ? 1 : sqrt(0.5), cv = v ? 1 : sqrt(0.5);
          sum += cu * cv * coef[v * 8 + u] * cos((2 * x + 1) * u * pi / 16) *
                 cos((2 * y + 1) * v * pi / 16);
        }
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
      if ((seed >> 16) % 8 < static_cast<unsigned>(spread))
        coef[i] = static_cast<int>((seed >> 8) % 601) - 300;
    }
    coef[0] = static_cast<int>(seed % 2001) - 1000;
    unsigned char ours[64];
    int want[64];
    DctInverse(coef, ours);
    ReferenceInverse(coef, want);
    for (int i = 0; i < 64; ++i) worst = std::max(worst, abs(ours[i] - want[i]));
  }
  EXPECT_LE(worst, 1);
}

TEST(DctInverse, ExtremeCoefficientsClipToTheSampleRange) {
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

TEST(DctClipTable, CoversMinus256To511) {
  const unsigned char* clip = DctClipTable();
  EXPECT_EQ(clip[-256], 0);
  EXPECT_EQ(clip[-1], 0);
  EXPECT_EQ(clip[0], 0);
  EXPECT_EQ(clip[137], 137);
  EXPECT_EQ(clip[255], 255);
  EXPECT_EQ(clip[511], 255);
}

}  // namespace
