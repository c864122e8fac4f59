#include "DctColour.h"

#include <emmintrin.h>  // SSE2: every build of the system is x86 with SSE2
#include <string.h>

#include "DctIdct.h"

DctColourTables::DctColourTables() {
  for (int v = 0; v < 256; ++v) {
    const int d = v - 128;
    red[v] = (91881 * d + 32768) >> 16;
    blue[v] = (116130 * d + 32768) >> 16;
    greenCb[v] = -22553 * d + 32768;
    greenCr[v] = -46802 * d;
  }
}

const DctColourTables& DctColours() {
  static const DctColourTables tables;
  return tables;
}

namespace {

// (d k + 32768) >> 16 for eight 16-bit d: the high half of the product
// plus the carry that the rounding term makes out of its low half.
inline __m128i RoundedProduct(__m128i d, short k) {
  const __m128i factor = _mm_set1_epi16(k);
  return _mm_add_epi16(_mm_mulhi_epi16(d, factor), _mm_srli_epi16(_mm_mullo_epi16(d, factor), 15));
}

// Red, green and blue of eight pixels, 16 bits each and not clipped yet,
// from their luma and chroma in the low eight bytes of y, cb and cr; in
// exactly the arithmetic of the tables (91881 = 65536 + 26345,
// 116130 = 131072 - 14942, -46802 = -65536 + 18734).
inline void Rgb8(__m128i y, __m128i cb, __m128i cr, __m128i* r, __m128i* g, __m128i* b) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c128 = _mm_set1_epi16(128);
  const __m128i half = _mm_set1_epi32(32768);
  const __m128i greenFactors =
      _mm_setr_epi16(-22553, 18734, -22553, 18734, -22553, 18734, -22553, 18734);
  y = _mm_unpacklo_epi8(y, zero);
  const __m128i db = _mm_sub_epi16(_mm_unpacklo_epi8(cb, zero), c128);
  const __m128i dr = _mm_sub_epi16(_mm_unpacklo_epi8(cr, zero), c128);
  const __m128i red = _mm_add_epi16(dr, RoundedProduct(dr, 26345));
  const __m128i blue = _mm_add_epi16(_mm_add_epi16(db, db), RoundedProduct(db, -14942));
  const __m128i greenLow = _mm_srai_epi32(
      _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(db, dr), greenFactors), half), 16);
  const __m128i greenHigh = _mm_srai_epi32(
      _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(db, dr), greenFactors), half), 16);
  const __m128i green = _mm_sub_epi16(_mm_packs_epi32(greenLow, greenHigh), dr);
  *r = _mm_add_epi16(y, red);
  *g = _mm_add_epi16(y, green);
  *b = _mm_add_epi16(y, blue);
}

// Four pixels of four bytes (red, green, blue, 0) to twelve bytes of RGB
// at the bottom, the top four bytes zero.
inline __m128i Pack12(__m128i p) {
  // In each 64-bit half, the second pixel moves down next to the first.
  const __m128i first = _mm_set1_epi64x(0xFFFFFF);
  const __m128i second = _mm_set1_epi64x(0xFFFFFF000000);
  p = _mm_or_si128(_mm_and_si128(p, first), _mm_and_si128(_mm_srli_epi64(p, 8), second));
  // Then the upper half's six bytes next to the lower half's.
  return _mm_or_si128(_mm_move_epi64(p), _mm_slli_si128(_mm_srli_si128(p, 8), 6));
}

// Sixteen pixels from their red, green and blue bytes to 48 bytes of RGB.
inline void Store48(__m128i r, __m128i g, __m128i b, unsigned char* out) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i rgLow = _mm_unpacklo_epi8(r, g), rgHigh = _mm_unpackhi_epi8(r, g);
  const __m128i b0Low = _mm_unpacklo_epi8(b, zero), b0High = _mm_unpackhi_epi8(b, zero);
  const __m128i p0 = Pack12(_mm_unpacklo_epi16(rgLow, b0Low));
  const __m128i p1 = Pack12(_mm_unpackhi_epi16(rgLow, b0Low));
  const __m128i p2 = Pack12(_mm_unpacklo_epi16(rgHigh, b0High));
  const __m128i p3 = Pack12(_mm_unpackhi_epi16(rgHigh, b0High));
  __m128i* o = reinterpret_cast<__m128i*>(out);
  _mm_storeu_si128(o, _mm_or_si128(p0, _mm_slli_si128(p1, 12)));
  _mm_storeu_si128(o + 1, _mm_or_si128(_mm_srli_si128(p1, 4), _mm_slli_si128(p2, 8)));
  _mm_storeu_si128(o + 2, _mm_or_si128(_mm_srli_si128(p2, 8), _mm_slli_si128(p3, 4)));
}

}  // namespace

// Sixteen pixels at a time with SSE2, the rest through the tables.
void DctYccToRgbRow(const unsigned char* lum, const unsigned char* cb, const unsigned char* cr,
                    int chromaShift, int width, unsigned char* out) {
  int x = 0;
  for (; x + 16 <= width; x += 16, out += 48) {
    __m128i cbLow, cbHigh, crLow, crHigh;
    if (chromaShift) {  // eight chroma samples, each twice
      const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cb + (x >> 1)));
      const __m128i r = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cr + (x >> 1)));
      cbLow = _mm_unpacklo_epi8(b, b);
      crLow = _mm_unpacklo_epi8(r, r);
      cbHigh = _mm_unpackhi_epi64(cbLow, cbLow);
      crHigh = _mm_unpackhi_epi64(crLow, crLow);
    } else {
      cbLow = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cb + x));
      crLow = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cr + x));
      cbHigh = _mm_unpackhi_epi64(cbLow, cbLow);
      crHigh = _mm_unpackhi_epi64(crLow, crLow);
    }
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lum + x));
    __m128i r0, g0, b0, r1, g1, b1;
    Rgb8(y, cbLow, crLow, &r0, &g0, &b0);
    Rgb8(_mm_unpackhi_epi64(y, y), cbHigh, crHigh, &r1, &g1, &b1);
    Store48(_mm_packus_epi16(r0, r1), _mm_packus_epi16(g0, g1), _mm_packus_epi16(b0, b1), out);
  }
  const unsigned char* clip = DctClipTable();
  const DctColourTables& t = DctColours();
  for (; x < width; ++x, out += 3) {
    const int l = lum[x], b = cb[x >> chromaShift], r = cr[x >> chromaShift];
    out[0] = clip[l + t.red[r]];
    out[1] = clip[l + ((t.greenCb[b] + t.greenCr[r]) >> 16)];
    out[2] = clip[l + t.blue[b]];
  }
}
