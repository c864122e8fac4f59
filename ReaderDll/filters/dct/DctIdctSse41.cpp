// The inverse DCT with SSE4.1's 32-bit products and clamps; built with
// -msse4.1 and called only on processors that have it.
#include <smmintrin.h>

#include "DctIdctPasses.h"

namespace {

struct Sse41 {
  static DCT_INLINE __m128i Mul(__m128i v, int k) { return _mm_mullo_epi32(v, _mm_set1_epi32(k)); }
  static DCT_INLINE __m128i Clamp(__m128i v, int limit) {
    return _mm_max_epi32(_mm_min_epi32(v, _mm_set1_epi32(limit)), _mm_set1_epi32(-limit));
  }
};

}  // namespace

void DctInverseSse41(int coef[64], unsigned char* samples, int stride) {
  DctPasses<Sse41>::Inverse(coef, samples, stride);
}
