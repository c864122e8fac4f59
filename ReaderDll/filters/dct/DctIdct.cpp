/*
 * Turns 8 x 8 blocks of DCT coefficients into clipped samples. DctInverse takes a block in natural
 * order, clamps and transposes it, then hands a block of DC alone to DctInverseFlat and any other
 * to the SSE2 or SSE4.1 version that DctInverseBest picks. The zig-zag order and the clipping
 * table serve the decoder's own coefficient and colour steps.
 */
#include "DctIdct.h"

#include <stdint.h>
#include <string.h>
#if defined(__GNUC__)
#include <cpuid.h>
#endif

// Zig-zag order through the block held column by column.
const unsigned char kDctZigZag[64] = {
    0,  8,  1,  2,  9,  16, 24, 17, 10, 3,  4,  11, 18, 25, 32, 40, 33, 26, 19, 12, 5,  6,
    13, 20, 27, 34, 41, 48, 56, 49, 42, 35, 28, 21, 14, 7,  15, 22, 29, 36, 43, 50, 57, 58,
    51, 44, 37, 30, 23, 31, 38, 45, 52, 59, 60, 53, 46, 39, 47, 54, 61, 62, 55, 63};

namespace {

const int kSqrt1d2 = 2896;  // sqrt(2) / 2, x 4096
const int kFracBits = 3;    // as in DctIdctPasses.h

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

}  // namespace

const unsigned char* DctClipTable() {
  static const ClipTable table;
  return table.t + 256;
}

bool DctHasSse41() {
#if defined(__GNUC__)
  unsigned a, b, c, d;
  return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_SSE4_1) != 0;
#else
  return false;
#endif
}

DctInverseFunction DctInverseBest() {
  // The processor is asked once, on the first call; later calls reuse the pointer.
  static const DctInverseFunction best = DctHasSse41() ? DctInverseSse41 : DctInverseSse2;
  return best;
}

void DctInverse(const int coef[64], unsigned char samples[64]) {
  int in[64];
  int ac = 0;
  for (int i = 0; i < 64; ++i) {
    // The index swap transposes: coef[1], horizontal frequency 1, goes to in[8].
    in[(i & 7) * 8 + (i >> 3)] = Clamp(coef[i], kDctCoefLimit);
    if (i) ac |= coef[i];
  }
  if (ac == 0)
    DctInverseFlat(in[0], samples, 8);
  else
    DctInverseBest()(in, samples, 8);
}

void DctInverseFlat(int dc, unsigned char* samples, int stride) {
  // What both passes give for a block of DC alone.
  const int s = 12 - kFracBits;
  const int row = (dc * kSqrt1d2 + (1 << (s - 1))) >> s;
  // Rounding in the same steps as the two passes keeps the samples identical: dc 100 gives row
  // 566, col 400 and sample 141.
  const int col = (row * kSqrt1d2 + 2048) >> 12;
  const int shift = 2 + kFracBits;
  int v = ((col + (1 << (shift - 1))) >> shift) + 128;
  v = v < 0 ? 0 : v > 255 ? 255 : v;
  const uint64_t row8 = static_cast<uint64_t>(v) * 0x0101010101010101ull;
  for (int y = 0; y < 8; ++y) memcpy(samples + y * stride, &row8, 8);
}
