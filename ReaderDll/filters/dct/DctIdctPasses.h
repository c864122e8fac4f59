// The inverse DCT's two passes on four lanes of 32-bit integers at a time,
// for one instruction set: Ops gives the 32-bit multiply and the clamp.
// Included only by the DctIdct*.cpp files, each built for its own
// instruction set, so everything here has internal linkage.
#pragma once

#include <emmintrin.h>  // SSE2: every build of the system is x86 with SSE2

namespace {

// 12-bit fixed-point constants (x 4096).
const int kCos1 = 4017;     // cos(pi/16)
const int kSin1 = 799;      // sin(pi/16)
const int kCos3 = 3406;     // cos(3pi/16)
const int kSin3 = 2276;     // sin(3pi/16)
const int kCos6 = 1567;     // cos(6pi/16)
const int kSin6 = 3784;     // sin(6pi/16)
const int kSqrt1d2 = 2896;  // sqrt(2) / 2

const int kFracBits = 3;        // fraction bits kept between the two passes
const int kRowLimit = 1 << 17;  // bounds the column pass to 32-bit sums

// Rotations share a product: x a + y b = (x + y) b + x (a - b). Products
// and sums wrap alike, so each result is exact whenever it fits in 32 bits,
// as every result of the transform does.
// Everything inlined into the one function per instruction set, so that the
// block stays in registers.
#define DCT_INLINE inline __attribute__((always_inline))

template <class Ops>
struct DctPasses {
  static DCT_INLINE __m128i Add(__m128i a, __m128i b) { return _mm_add_epi32(a, b); }
  static DCT_INLINE __m128i Sub(__m128i a, __m128i b) { return _mm_sub_epi32(a, b); }
  // v / 2^shift rounded, plus extra: the extra goes in with the rounding
  // term, as extra 2^shift, which gives the same sum exactly.
  template <int shift, int extra = 0>
  static DCT_INLINE __m128i Round(__m128i v) {
    return _mm_srai_epi32(_mm_add_epi32(v, _mm_set1_epi32((1 << (shift - 1)) + (extra << shift))),
                          shift);
  }
  template <int shift>
  static DCT_INLINE __m128i Down(__m128i v) {
    return shift ? _mm_srai_epi32(v, shift) : v;
  }

  // One 8-point inverse transform over four lanes in the Loeffler-Ligtenberg-
  // Moschytz flow: out[x] = sum over u of c(u) f[u] cos((2x + 1) u pi / 16),
  // c(0) = 1/sqrt2, scaled by 2^shiftUp, rounded down by 2^shiftDown, plus
  // bias.
  template <int shiftUp, int shiftDown, int bias>
  static DCT_INLINE void Transform(const __m128i f[8], __m128i out[8]) {
    const int s = 12 - shiftUp;  // descale of a constant product
    // Every output takes a0 or a1 once: they carry the final rounding term
    // and the bias (times 2^shiftDown).
    const int carry = (shiftDown ? 1 << (shiftDown - 1) : 0) + (bias << shiftDown);
    // Even part: rotation by 6pi/16 and the sqrt2 butterfly.
    const __m128i a0 = Round<s, carry>(Ops::Mul(Add(f[0], f[4]), kSqrt1d2));
    const __m128i a1 = Round<s, carry>(Ops::Mul(Sub(f[0], f[4]), kSqrt1d2));
    // f2 sin6 + f6 cos6 and f2 cos6 - f6 sin6, sharing (f2 + f6) cos6.
    const __m128i c6 = Ops::Mul(Add(f[2], f[6]), kCos6);
    const __m128i b0 = Round<s>(Add(c6, Ops::Mul(f[2], kSin6 - kCos6)));
    const __m128i b1 = Round<s>(Sub(c6, Ops::Mul(f[6], kSin6 + kCos6)));
    const __m128i e0 = Add(a0, b0), e3 = Sub(a0, b0), e1 = Add(a1, b1), e2 = Sub(a1, b1);
    // Odd part: sqrt2 butterfly, then rotations by 3pi/16 and pi/16.
    const __m128i v4 = Round<s>(Ops::Mul(Sub(f[1], f[7]), kSqrt1d2));
    const __m128i v7 = Round<s>(Ops::Mul(Add(f[1], f[7]), kSqrt1d2));
    const __m128i v5 = _mm_slli_epi32(f[3], shiftUp), v6 = _mm_slli_epi32(f[5], shiftUp);
    const __m128i t4 = Add(v4, v6), t6 = Sub(v4, v6), t7 = Add(v7, v5), t5 = Sub(v7, v5);
    // t4 cos3 - t7 sin3 and t4 sin3 + t7 cos3, sharing (t4 + t7) cos3.
    const __m128i c3 = Ops::Mul(Add(t4, t7), kCos3);
    const __m128i o3 = Round<12>(Sub(c3, Ops::Mul(t7, kSin3 + kCos3)));
    const __m128i o0 = Round<12>(Add(c3, Ops::Mul(t4, kSin3 - kCos3)));
    // t5 cos1 - t6 sin1 and t5 sin1 + t6 cos1, sharing (t5 + t6) cos1.
    const __m128i c1 = Ops::Mul(Add(t5, t6), kCos1);
    const __m128i o2 = Round<12>(Sub(c1, Ops::Mul(t6, kSin1 + kCos1)));
    const __m128i o1 = Round<12>(Add(c1, Ops::Mul(t5, kSin1 - kCos1)));
    out[0] = Down<shiftDown>(Add(e0, o0));
    out[7] = Down<shiftDown>(Sub(e0, o0));
    out[1] = Down<shiftDown>(Add(e1, o1));
    out[6] = Down<shiftDown>(Sub(e1, o1));
    out[2] = Down<shiftDown>(Add(e2, o2));
    out[5] = Down<shiftDown>(Sub(e2, o2));
    out[3] = Down<shiftDown>(Add(e3, o3));
    out[4] = Down<shiftDown>(Sub(e3, o3));
  }

  // Rows a, b, c, d of four 32-bit lanes become columns.
  static DCT_INLINE void Transpose(__m128i& a, __m128i& b, __m128i& c, __m128i& d) {
    const __m128i ab0 = _mm_unpacklo_epi32(a, b), ab1 = _mm_unpackhi_epi32(a, b);
    const __m128i cd0 = _mm_unpacklo_epi32(c, d), cd1 = _mm_unpackhi_epi32(c, d);
    a = _mm_unpacklo_epi64(ab0, cd0);
    b = _mm_unpackhi_epi64(ab0, cd0);
    c = _mm_unpacklo_epi64(ab1, cd1);
    d = _mm_unpackhi_epi64(ab1, cd1);
  }

  // coef: the block column by column (DctInverse's order), within
  // kDctCoefLimit; left zero. Written out without loops, for the same
  // reason.
  static DCT_INLINE void Inverse(int coef[64], unsigned char* samples, int stride) {
    // Rows, four at a time: lane y of f[u] is coefficient u of row y. The
    // results keep kFracBits fraction bits; lo[x] and hi[x] hold sample
    // column x of rows 0..3 and 4..7.
    __m128i lo[8], hi[8];
    RowHalf(coef, lo);
    RowHalf(coef + 4, hi);
    // Columns, four at a time: lane x of g[y] is row y's value in column x.
    // Both passes together scale by 4 plus the fraction bits; the level
    // shift of 128 comes with the rounding.
    __m128i left[8], right[8];
    ColumnHalf(lo, hi, left);
    ColumnHalf(lo + 4, hi + 4, right);
    // Clipping a row at a time: packing to 16 bits with signed saturation
    // and then to 8 bits with unsigned saturation clips to 0..255.
    Store(left[0], right[0], samples);
    Store(left[1], right[1], samples + stride);
    Store(left[2], right[2], samples + 2 * stride);
    Store(left[3], right[3], samples + 3 * stride);
    Store(left[4], right[4], samples + 4 * stride);
    Store(left[5], right[5], samples + 5 * stride);
    Store(left[6], right[6], samples + 6 * stride);
    Store(left[7], right[7], samples + 7 * stride);
  }

  // Four rows of coefficients, loaded and cleared.
  static DCT_INLINE void RowHalf(int* coef, __m128i out[8]) {
    __m128i* c = reinterpret_cast<__m128i*>(coef);
    const __m128i f[8] = {Take(c),     Take(c + 2),  Take(c + 4),  Take(c + 6),
                          Take(c + 8), Take(c + 10), Take(c + 12), Take(c + 14)};
    Transform<kFracBits, 0, 0>(f, out);
    out[0] = Ops::Clamp(out[0], kRowLimit);
    out[1] = Ops::Clamp(out[1], kRowLimit);
    out[2] = Ops::Clamp(out[2], kRowLimit);
    out[3] = Ops::Clamp(out[3], kRowLimit);
    out[4] = Ops::Clamp(out[4], kRowLimit);
    out[5] = Ops::Clamp(out[5], kRowLimit);
    out[6] = Ops::Clamp(out[6], kRowLimit);
    out[7] = Ops::Clamp(out[7], kRowLimit);
  }

  // Columns x..x+3 from lo[0..3] and hi[0..3], the row pass's columns x..x+3.
  static DCT_INLINE void ColumnHalf(const __m128i lo[4], const __m128i hi[4], __m128i out[8]) {
    __m128i g[8] = {lo[0], lo[1], lo[2], lo[3], hi[0], hi[1], hi[2], hi[3]};
    Transpose(g[0], g[1], g[2], g[3]);
    Transpose(g[4], g[5], g[6], g[7]);
    Transform<0, 2 + kFracBits, 128>(g, out);
  }

  static DCT_INLINE __m128i Take(__m128i* p) {
    const __m128i v = _mm_loadu_si128(p);
    _mm_storeu_si128(p, _mm_setzero_si128());
    return v;
  }

  static DCT_INLINE void Store(__m128i left, __m128i right, unsigned char* row) {
    const __m128i words = _mm_packs_epi32(left, right);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(row), _mm_packus_epi16(words, words));
  }
};

}  // namespace
