// The inverse DCT with SSE2 alone: 32-bit products from two 64-bit ones.
#include "DctIdctPasses.h"

namespace {

struct Sse2 {
  // SSE2 multiplies only unsigned lanes 0 and 2 into 64 bits, hence two products. The low 32 bits
  // of a product are the same signed or unsigned, so negative lanes come out right.
  static DCT_INLINE __m128i Mul(__m128i v, int k) {
    const __m128i factor = _mm_set1_epi32(k);
    const __m128i even = _mm_mul_epu32(v, factor);                     // lanes 0 and 2
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(v, 32), factor);  // lanes 1 and 3
    return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                              _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
  }
  static DCT_INLINE __m128i Clamp(__m128i v, int limit) {
    const __m128i high = _mm_set1_epi32(limit), low = _mm_set1_epi32(-limit);
    // Both masks come from the unclamped v; with a positive limit no lane can set both.
    const __m128i over = _mm_cmpgt_epi32(v, high), under = _mm_cmplt_epi32(v, low);
    v = _mm_or_si128(_mm_andnot_si128(over, v), _mm_and_si128(over, high));
    return _mm_or_si128(_mm_andnot_si128(under, v), _mm_and_si128(under, low));
  }
};

}  // namespace

void DctInverseSse2(int coef[64], unsigned char* samples, int stride) {
  DctPasses<Sse2>::Inverse(coef, samples, stride);
}
