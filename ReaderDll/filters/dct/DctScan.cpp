// Entropy-coded data: one MCU row at a time into the component rows, then
// whole image rows out of them.
#include <emmintrin.h>  // SSE2: every build of the system is x86 with SSE2
#include <stdint.h>
#include <string.h>

#include "DctDecoder.h"
#include "DctIdct.h"

namespace {
const int kMaxDcBits = 11;  // difference categories of 8-bit data
const int kDcLimit = 32767;

// Colour conversion terms per chroma value (Cb or Cr 0..255): the red and
// blue offsets whole, the green ones in 16.16 fixed point with the
// rounding term; the luma in 16.16 adds exactly, so
// clip[y + red] == clip[((y << 16) + 91881 (Cr - 128) + 32768) >> 16].
struct ColourTables {
  int red[256], blue[256], greenCb[256], greenCr[256];
  ColourTables() {
    for (int v = 0; v < 256; ++v) {
      const int d = v - 128;
      red[v] = (91881 * d + 32768) >> 16;
      blue[v] = (116130 * d + 32768) >> 16;
      greenCb[v] = -22553 * d + 32768;
      greenCr[v] = -46802 * d;
    }
  }
};

const ColourTables& Colours() {
  static const ColourTables tables;
  return tables;
}

// (d k + 32768) >> 16 for eight 16-bit d: the high half of the product
// plus the carry that the rounding term makes out of its low half.
inline __m128i RoundedProduct(__m128i d, short k) {
  const __m128i factor = _mm_set1_epi16(k);
  return _mm_add_epi16(_mm_mulhi_epi16(d, factor), _mm_srli_epi16(_mm_mullo_epi16(d, factor), 15));
}

// YCbCr to RGB of one row: eight pixels at a time with SSE2, in exactly the
// arithmetic of the tables (91881 = 65536 + 26345, 116130 = 131072 - 14942,
// -46802 = -65536 + 18734), the rest through the tables. Chroma sample x
// >> chromaShift serves pixel x.
void ConvertRow(const unsigned char* lum, const unsigned char* cb, const unsigned char* cr,
                int chromaShift, int width, unsigned char* out) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c128 = _mm_set1_epi16(128);
  const __m128i half = _mm_set1_epi32(32768);
  const __m128i greenFactors =
      _mm_setr_epi16(-22553, 18734, -22553, 18734, -22553, 18734, -22553, 18734);
  int x = 0;
  for (; x + 8 <= width; x += 8, out += 24) {
    __m128i b8, r8;
    if (chromaShift) {
      int b4, r4;
      memcpy(&b4, cb + (x >> 1), 4);
      memcpy(&r4, cr + (x >> 1), 4);
      b8 = _mm_cvtsi32_si128(b4);
      r8 = _mm_cvtsi32_si128(r4);
      b8 = _mm_unpacklo_epi8(b8, b8);
      r8 = _mm_unpacklo_epi8(r8, r8);
    } else {
      b8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cb + x));
      r8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cr + x));
    }
    const __m128i y =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lum + x)), zero);
    const __m128i db = _mm_sub_epi16(_mm_unpacklo_epi8(b8, zero), c128);
    const __m128i dr = _mm_sub_epi16(_mm_unpacklo_epi8(r8, zero), c128);
    const __m128i red = _mm_add_epi16(dr, RoundedProduct(dr, 26345));
    const __m128i blue = _mm_add_epi16(_mm_add_epi16(db, db), RoundedProduct(db, -14942));
    const __m128i greenLow = _mm_srai_epi32(
        _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(db, dr), greenFactors), half), 16);
    const __m128i greenHigh = _mm_srai_epi32(
        _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(db, dr), greenFactors), half), 16);
    const __m128i green = _mm_sub_epi16(_mm_packs_epi32(greenLow, greenHigh), dr);
    unsigned char r[16], g[16], b[16];
    const __m128i rr = _mm_add_epi16(y, red), gg = _mm_add_epi16(y, green);
    const __m128i bb = _mm_add_epi16(y, blue);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(r), _mm_packus_epi16(rr, rr));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(g), _mm_packus_epi16(gg, gg));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(b), _mm_packus_epi16(bb, bb));
    for (int i = 0; i < 8; ++i) {
      out[3 * i] = r[i];
      out[3 * i + 1] = g[i];
      out[3 * i + 2] = b[i];
    }
  }
  const unsigned char* clip = DctClipTable();
  const ColourTables& t = Colours();
  for (; x < width; ++x, out += 3) {
    const int l = lum[x], b = cb[x >> chromaShift], r = cr[x >> chromaShift];
    out[0] = clip[l + t.red[r]];
    out[1] = clip[l + ((t.greenCb[b] + t.greenCr[r]) >> 16)];
    out[2] = clip[l + t.blue[b]];
  }
}

}  // namespace

bool DctDecoder::DecodeMcuRow() {
  int coef[64] = {};  // left zero again after each block
  const DctInverseFunction inverse = DctInverseBest();
  const int mcus = bufWidth_ / mcuWidth_;
  for (int mcu = 0; mcu < mcus; ++mcu) {
    if (restartInterval_ > 0) {
      if (restartCount_ == 0 && !ReadRestartMarker()) return false;
      --restartCount_;
    }
    for (int ci = 0; ci < numComps_; ++ci) {
      Component& c = comps_[ci];
      const int stride = compWidth_[ci];
      for (int by = 0; by < c.v; ++by) {
        unsigned char* base = rows_[ci] + by * 8 * stride + mcu * 8 * c.h;
        for (int bx = 0; bx < c.h; ++bx) {
          int last = 0;
          if (!DecodeDataUnit(c, coef, &last)) return false;
          if (last == 0) {
            DctInverseFlat(coef[0], base + bx * 8, stride);
            coef[0] = 0;
          } else {
            inverse(coef, base + bx * 8, stride);
          }
        }
      }
    }
  }
  return true;
}

bool DctDecoder::ReadRestartMarker() {
  int marker = pendingMarker_ >= 0 ? pendingMarker_ : ReadMarker();
  pendingMarker_ = -1;
  bitBuf_ = 0;
  bitCount_ = 0;
  if (marker != nextRestart_) return false;
  nextRestart_ = nextRestart_ == 0xD7 ? 0xD0 : nextRestart_ + 1;
  for (int i = 0; i < numComps_; ++i) comps_[i].prevDc = 0;
  restartCount_ = restartInterval_;
  return true;
}

static inline int Bounded(int v) {
  return v < -kDctCoefLimit ? -kDctCoefLimit : v > kDctCoefLimit ? kDctCoefLimit : v;
}

// True when none of the eight bytes of word is 0xFF.
static inline bool NoFF(uint64_t word) {
  const uint64_t inverse = ~word;  // a 0xFF byte becomes 0x00
  return ((inverse - 0x0101010101010101ull) & word & 0x8080808080808080ull) == 0;
}

// The bit reader in locals while a block is decoded: the compiler keeps
// them in registers, where the members would be reloaded after every
// coefficient stored.
struct DctDecoder::Bits {
  DctDecoder& d;
  unsigned long long buffer;
  int count;
  const unsigned char* in;
  explicit Bits(DctDecoder& decoder)
      : d(decoder), buffer(decoder.bitBuf_), count(decoder.bitCount_), in(decoder.in_) {}
  void Save() {
    d.bitBuf_ = buffer;
    d.bitCount_ = count;
    d.in_ = in;
  }
  void Load() {
    buffer = d.bitBuf_;
    count = d.bitCount_;
    in = d.in_;
  }
  // Tops the buffer up to 56 bits or more; without a branch of its own
  // while the next eight bytes hold no 0xFF, through FillBits otherwise.
  void Fill() {
    uint64_t word;
    if (d.pendingMarker_ < 0 && d.inEnd_ - in >= 8 && (memcpy(&word, in, 8), NoFF(word))) {
      buffer |= __builtin_bswap64(word) >> count;
      in += (63 - count) >> 3;
      count |= 56;
      return;
    }
    Save();
    d.FillBits();
    Load();
  }
  void Skip(int n) {
    buffer <<= n;
    count -= n;
  }
};

bool DctDecoder::DecodeDataUnit(Component& c, int block[64], int* last) {
  const unsigned char* q = quant_[c.quantTable];
  Bits bits(*this);
  bits.Fill();
  int diff;
  const unsigned dcFast =
      bits.count >= 32 ? dcTables_[c.dcTable].fast[bits.buffer >> (64 - kLookupBits)] : 0;
  if (dcFast) {  // code and value in one lookup
    bits.Skip(dcFast & 255);
    diff = static_cast<int>(dcFast) >> 16;
  } else {
    bits.Save();
    int size = DecodeHuffman(dcTables_[c.dcTable]);
    if (size < 0 || size > kMaxDcBits) return false;
    diff = size ? ReadBits(size) : 0;
    if (diff == kBitsFailed) return false;
    bits.Load();
  }
  int dc = c.prevDc + diff;
  c.prevDc = dc < -kDcLimit ? -kDcLimit : dc > kDcLimit ? kDcLimit : dc;
  block[0] = Bounded(c.prevDc * q[0]);
  const HuffmanTable& ac = acTables_[c.acTable];
  int k = 1, lastK = 0;
  bool endOfBlock = false;
  while (k < 64 && !endOfBlock) {
    bits.Fill();
    // Up to four codes of up to kLookupBits bits from one fill, which
    // leaves 56 bits or more unless the data ends first.
    int taken = 0;
    for (; taken < 4 && k < 64 && bits.count >= kLookupBits; ++taken) {
      const unsigned fast = ac.fast[bits.buffer >> (64 - kLookupBits)];
      if (!fast) break;
      const int run = (fast >> 8) & 255;
      bits.Skip(fast & 255);
      k += run;
      if (k > 63) {
        if (run != kEndOfBlock) return false;  // coefficient index past the block
        endOfBlock = true;
        break;
      }
      const int pos = kDctZigZag[k];
      block[pos] = Bounded((static_cast<int>(fast) >> 16) * q[pos]);
      lastK = k++;
    }
    if (taken || endOfBlock) continue;
    // Longer codes, runs of 16 zeros, and the end of the data.
    bits.Save();
    const int rs = DecodeHuffman(ac);
    if (rs < 0) return false;
    const int run = rs >> 4;
    const int size = rs & 15;
    if (size == 0) {
      bits.Load();
      if (run != 15) break;  // end of block
      k += 16;
      continue;
    }
    k += run;
    if (k > 63) return false;  // coefficient index past the block
    const int value = ReadBits(size);
    if (value == kBitsFailed) return false;
    const int pos = kDctZigZag[k];
    block[pos] = Bounded(value * q[pos]);
    lastK = k++;
    bits.Load();
  }
  bits.Save();
  *last = lastK;
  return true;
}

// Tops the bit buffer up to 56 bits or more (63 at most) while coded data
// lasts, a byte at a time; stops at a marker (kept in pendingMarker_) or at
// the end of the source.
void DctDecoder::FillBits() {
  while (bitCount_ < 56 && pendingMarker_ < 0 && !dataEnded_) {
    if (in_ == inEnd_) {
      dataEnded_ = true;
      return;
    }
    const unsigned c = *in_++;
    if (c == 0xFF) {
      int next;
      do {
        next = NextByte();
      } while (next == 0xFF);
      if (next < 0) {
        dataEnded_ = true;
        return;
      }
      if (next != 0x00) {
        pendingMarker_ = next;
        return;
      }
    }
    bitBuf_ |= static_cast<unsigned long long>(c) << (56 - bitCount_);
    bitCount_ += 8;
  }
}

inline int DctDecoder::PeekBits(int n) {
  if (bitCount_ < n) FillBits();
  return static_cast<int>(bitBuf_ >> (64 - n));
}

// n bits (1..15) with the sign extension of the coded differences;
// kBitsFailed when the coded data ends first.
inline int DctDecoder::ReadBits(int n) {
  int v = PeekBits(n);
  if (bitCount_ < n) return kBitsFailed;
  bitBuf_ <<= n;
  bitCount_ -= n;
  if (v < (1 << (n - 1))) v -= (1 << n) - 1;
  return v;
}

inline int DctDecoder::DecodeHuffman(const HuffmanTable& t) {
  int bits = PeekBits(16);
  int look = bits >> (16 - kLookupBits);
  int len = t.lookupLength[look];
  if (len) {
    if (len > bitCount_) return -1;
    bitBuf_ <<= len;
    bitCount_ -= len;
    return t.lookupSymbol[look];
  }
  for (len = kLookupBits + 1; len <= 16 && len <= bitCount_; ++len) {
    int offset = (bits >> (16 - len)) - t.firstCode[len];
    if (offset >= 0 && offset < t.count[len]) {
      bitBuf_ <<= len;
      bitCount_ -= len;
      return t.symbols[t.firstSymbol[len] + offset];
    }
  }
  return -1;
}

const unsigned char* DctDecoder::FullRow(int ci, int y) {
  const int stride = compWidth_[ci];
  const int row = y / repY_[ci];
  const unsigned char* src = rows_[ci] + row * stride;
  const int rep = repX_[ci];
  if (rep == 1) return src;
  unsigned char* line = upsampled_[ci].data();
  if (upsampledRow_[ci] == row) return line;
  upsampledRow_[ci] = row;
  if (rep == 2) {
    for (int x = 0; x < stride; ++x) line[2 * x] = line[2 * x + 1] = src[x];
  } else {
    for (int x = 0; x < stride; ++x) memset(line + rep * x, src[x], rep);
  }
  return line;
}

// YCbCr becomes RGB, and YCCK becomes CMYK (the inverted RGB, K kept).
void DctDecoder::EmitRows(int rows, unsigned char* out) {
  for (int ci = 0; ci < numComps_; ++ci) upsampledRow_[ci] = -1;
  const unsigned char* clip = DctClipTable();
  const ColourTables& t = Colours();
  const bool convert = colourTransform_ != 0 && numComps_ >= 3;
  const bool halfChroma = numComps_ == 3 && repX_[0] == 1 && repX_[1] == 2 && repX_[2] == 2;
  for (int y = 0; y < rows; ++y) {
    const unsigned char* p0 = FullRow(0, y);
    if (numComps_ == 1) {
      memcpy(out, p0, width_);
      out += width_;
      continue;
    }
    if (convert && halfChroma) {  // chroma upsampled on the way
      ConvertRow(p0, rows_[1] + (y / repY_[1]) * compWidth_[1],
                 rows_[2] + (y / repY_[2]) * compWidth_[2], 1, width_, out);
      out += 3 * width_;
      continue;
    }
    const unsigned char* p1 = FullRow(1, y);
    if (numComps_ == 2) {
      for (int x = 0; x < width_; ++x, out += 2) {
        out[0] = p0[x];
        out[1] = p1[x];
      }
      continue;
    }
    const unsigned char* p2 = FullRow(2, y);
    if (numComps_ == 3 && convert) {
      ConvertRow(p0, p1, p2, 0, width_, out);
      out += 3 * width_;
    } else if (numComps_ == 3) {
      for (int x = 0; x < width_; ++x, out += 3) {
        out[0] = p0[x];
        out[1] = p1[x];
        out[2] = p2[x];
      }
    } else {
      const unsigned char* p3 = FullRow(3, y);
      if (convert) {
        for (int x = 0; x < width_; ++x, out += 4) {
          const int lum = p0[x];
          out[0] = static_cast<unsigned char>(255 - clip[lum + t.red[p2[x]]]);
          out[1] = static_cast<unsigned char>(
              255 - clip[lum + ((t.greenCb[p1[x]] + t.greenCr[p2[x]]) >> 16)]);
          out[2] = static_cast<unsigned char>(255 - clip[lum + t.blue[p1[x]]]);
          out[3] = p3[x];
        }
      } else {
        for (int x = 0; x < width_; ++x, out += 4) {
          out[0] = p0[x];
          out[1] = p1[x];
          out[2] = p2[x];
          out[3] = p3[x];
        }
      }
    }
  }
}
