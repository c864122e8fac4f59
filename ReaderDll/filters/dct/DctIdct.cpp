#include "DctIdct.h"

#include <emmintrin.h>  // SSE2: every build of the system is x86 with SSE2
#include <stdint.h>
#include <string.h>

const unsigned char kDctZigZag[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

namespace {

// 12-bit fixed-point constants (x 4096).
const int kCos1 = 4017;  // cos(pi/16)
const int kSin1 = 799;   // sin(pi/16)
const int kCos3 = 3406;  // cos(3pi/16)
const int kSin3 = 2276;  // sin(3pi/16)
const int kCos6 = 1567;  // cos(6pi/16)
const int kSin6 = 3784;  // sin(6pi/16)
const int kSqrt2 = 5793;
const int kSqrt1d2 = 2896;  // sqrt(2) / 2

const int kFracBits = 3;        // fraction bits kept between the two passes
const int kRowLimit = 1 << 17;  // bounds the column pass to 32-bit sums

struct ClipTable {
  unsigned char t[768];
  ClipTable() {
    for (int i = 0; i < 768; ++i) {
      int v = i - 256;
      t[i] = static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
  }
};

inline int Clamp(int v, int limit) { return v < -limit ? -limit : v > limit ? limit : v; }

// A sample from a column-pass value: level shift and clipping.
inline unsigned char Sample(int v) {
  v += 128;
  return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// One 8-point inverse transform in the Loeffler-Ligtenberg-Moschytz flow:
// out[x] = sum over u of c(u) in[u] cos((2x + 1) u pi / 16), c(0) = 1/sqrt2,
// scaled by 2^shiftUp and rounded down by 2^shiftDown at the end.
// in and out step by inStep and outStep elements.
template <int inStep, int outStep, int shiftUp, int shiftDown>
inline void Transform8(const int* in, int* out) {
  int f0 = in[0], f1 = in[inStep], f2 = in[2 * inStep], f3 = in[3 * inStep];
  int f4 = in[4 * inStep], f5 = in[5 * inStep], f6 = in[6 * inStep], f7 = in[7 * inStep];
  const int s = 12 - shiftUp;  // descale of a constant product
  const int r = 1 << (s - 1);
  // Even part: rotation by 6pi/16 and the sqrt2 butterfly.
  int a0 = ((f0 + f4) * kSqrt1d2 + r) >> s;
  int a1 = ((f0 - f4) * kSqrt1d2 + r) >> s;
  int b0 = (f2 * kSin6 + f6 * kCos6 + r) >> s;
  int b1 = (f2 * kCos6 - f6 * kSin6 + r) >> s;
  int e0 = a0 + b0, e3 = a0 - b0, e1 = a1 + b1, e2 = a1 - b1;
  // Odd part: sqrt2 butterfly, then rotations by 3pi/16 and pi/16.
  int v4 = ((f1 - f7) * kSqrt1d2 + r) >> s;
  int v7 = ((f1 + f7) * kSqrt1d2 + r) >> s;
  int v5 = f3 * (1 << shiftUp), v6 = f5 * (1 << shiftUp);
  int t4 = v4 + v6, t6 = v4 - v6, t7 = v7 + v5, t5 = v7 - v5;
  int o3 = (t4 * kCos3 - t7 * kSin3 + 2048) >> 12;
  int o0 = (t4 * kSin3 + t7 * kCos3 + 2048) >> 12;
  int o2 = (t5 * kCos1 - t6 * kSin1 + 2048) >> 12;
  int o1 = (t5 * kSin1 + t6 * kCos1 + 2048) >> 12;
  const int rd = shiftDown ? 1 << (shiftDown - 1) : 0;
  out[0] = (e0 + o0 + rd) >> shiftDown;
  out[7 * outStep] = (e0 - o0 + rd) >> shiftDown;
  out[outStep] = (e1 + o1 + rd) >> shiftDown;
  out[6 * outStep] = (e1 - o1 + rd) >> shiftDown;
  out[2 * outStep] = (e2 + o2 + rd) >> shiftDown;
  out[5 * outStep] = (e2 - o2 + rd) >> shiftDown;
  out[3 * outStep] = (e3 + o3 + rd) >> shiftDown;
  out[4 * outStep] = (e3 - o3 + rd) >> shiftDown;
}

}  // namespace

const unsigned char* DctClipTable() {
  static const ClipTable table;
  return table.t + 256;
}

void DctInverse(const int coef[64], unsigned char samples[64]) {
  int in[64];
  int ac = 0;
  for (int i = 0; i < 64; ++i) {
    in[i] = Clamp(coef[i], kDctCoefLimit);
    if (i) ac |= in[i];
  }
  DctInverseBounded(in, ac == 0, samples, 8);
}

void DctInverseBounded(const int in[64], bool flat, unsigned char* samples, int stride) {
  if (flat) {
    // A flat block: the general path below gives this value everywhere.
    const int s = 12 - kFracBits;
    int row = (in[0] * kSqrt1d2 + (1 << (s - 1))) >> s;
    int col = (row * kSqrt1d2 + 2048) >> 12;
    const int shift = 2 + kFracBits;
    const uint64_t row8 = Sample((col + (1 << (shift - 1))) >> shift) * 0x0101010101010101ull;
    for (int y = 0; y < 8; ++y) memcpy(samples + y * stride, &row8, 8);
    return;
  }
  // Rows: kFracBits fraction bits kept.
  int tmp[64];
  for (int y = 0; y < 8; ++y) {
    const int* row = in + 8 * y;
    int* t = tmp + 8 * y;
    if ((row[1] | row[2] | row[3] | row[4] | row[5] | row[6] | row[7]) == 0) {
      const int s = 12 - kFracBits;
      const int dc = (row[0] * kSqrt1d2 + (1 << (s - 1))) >> s;
      for (int x = 0; x < 8; ++x) t[x] = dc;
      continue;
    }
    Transform8<1, 1, kFracBits, 0>(row, t);
    for (int x = 0; x < 8; ++x) t[x] = Clamp(t[x], kRowLimit);
  }
  // Columns (the compiler may run the eight side by side): both passes
  // together scale by 4 plus the fraction bits.
  const int shift = 2 + kFracBits;
  int res[64];
  for (int x = 0; x < 8; ++x) Transform8<8, 8, 0, shift>(tmp + x, res + x);
  // Level shift and clipping a row at a time: packing to 16 bits with
  // signed saturation and then to 8 bits with unsigned saturation clips to
  // 0..255 as Sample does.
  const __m128i shift128 = _mm_set1_epi32(128);
  for (int y = 0; y < 8; ++y) {
    const __m128i* r = reinterpret_cast<const __m128i*>(res + 8 * y);
    const __m128i lo = _mm_add_epi32(_mm_loadu_si128(r), shift128);
    const __m128i hi = _mm_add_epi32(_mm_loadu_si128(r + 1), shift128);
    const __m128i words = _mm_packs_epi32(lo, hi);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(samples + y * stride),
                     _mm_packus_epi16(words, words));
  }
}
