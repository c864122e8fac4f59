// Entropy-coded data: one MCU row at a time into the component rows, then
// whole image rows out of them.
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

}  // namespace

bool DctDecoder::DecodeMcuRow() {
  int coef[64] = {};  // DecodeDataUnit leaves it zero again for the next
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
          DctInverseBounded(coef, last == 0, base + bx * 8, stride);
          for (int k = 0; k <= last; ++k) coef[kDctZigZag[k]] = 0;
        }
      }
    }
  }
  return true;
}

bool DctDecoder::ReadRestartMarker() {
  int marker = pendingMarker_ >= 0 ? pendingMarker_ : ReadMarker();
  pendingMarker_ = -1;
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

bool DctDecoder::DecodeDataUnit(Component& c, int block[64], int* last) {
  const unsigned char* q = quant_[c.quantTable];
  int size = DecodeHuffman(dcTables_[c.dcTable]);
  if (size < 0 || size > kMaxDcBits) return false;
  int diff = size ? ReadBits(size) : 0;
  if (diff == kBitsFailed) return false;
  int dc = c.prevDc + diff;
  c.prevDc = dc < -kDcLimit ? -kDcLimit : dc > kDcLimit ? kDcLimit : dc;
  block[0] = Bounded(c.prevDc * q[0]);
  const HuffmanTable& ac = acTables_[c.acTable];
  for (int k = 1; k < 64;) {
    if (bitCount_ < 32) FillBits();
    int rs = -1;
    if (bitCount_ >= 32) {  // a whole code and its value bits are here
      const int look =
          static_cast<int>(bitBuf_ >> (bitCount_ - kLookupBits)) & ((1 << kLookupBits) - 1);
      if (ac.fastBits[look]) {
        bitCount_ -= ac.fastBits[look];
        k += ac.fastRun[look];
        if (k > 63) return false;  // coefficient index past the block
        const int pos = kDctZigZag[k];
        block[pos] = Bounded(ac.fastValue[look] * q[pos]);
        *last = k;
        ++k;
        continue;
      }
      const int len = ac.lookupLength[look];
      if (len) {
        bitCount_ -= len;
        rs = ac.lookupSymbol[look];
      }
    }
    if (rs < 0) rs = DecodeHuffman(ac);
    if (rs < 0) return false;
    int run = rs >> 4;
    size = rs & 15;
    if (size == 0) {
      if (run != 15) break;  // end of block
      k += 16;
      continue;
    }
    k += run;
    if (k > 63) return false;  // coefficient index past the block
    int value = ReadBits(size);
    if (value == kBitsFailed) return false;
    int pos = kDctZigZag[k];
    block[pos] = Bounded(value * q[pos]);
    *last = k;
    ++k;
  }
  return true;
}

// Tops the bit buffer up to more than 56 bits while coded data lasts; stops
// at a marker (kept in pendingMarker_) or at the end of the source.
void DctDecoder::FillBits() {
  if (bitCount_ <= 56 && pendingMarker_ < 0 && inEnd_ - in_ >= 8) {
    // Whole bytes at once while none of them is 0xFF.
    uint64_t word;
    memcpy(&word, in_, 8);
    const int n = (64 - bitCount_) >> 3;                              // bytes that fit, 1..8
    const uint64_t ff = ~word;                                        // a 0xFF byte becomes 0x00
    const uint64_t lowMask = n == 8 ? ~0ull : (1ull << (8 * n)) - 1;  // the first n bytes
    if ((((ff - 0x0101010101010101ull) & ~ff & 0x8080808080808080ull) & lowMask) == 0) {
      const uint64_t bytes = __builtin_bswap64(word);  // first byte most significant
      bitBuf_ = n == 8 ? bytes : (bitBuf_ << (8 * n)) | (bytes >> (64 - 8 * n));
      bitCount_ += 8 * n;
      in_ += n;
      return;
    }
  }
  while (bitCount_ <= 56 && pendingMarker_ < 0 && !dataEnded_) {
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
    bitBuf_ = (bitBuf_ << 8) | c;
    bitCount_ += 8;
  }
}

inline int DctDecoder::PeekBits(int n) {
  if (bitCount_ < n) FillBits();
  const unsigned mask = (1u << n) - 1;
  if (bitCount_ >= n) return static_cast<int>((bitBuf_ >> (bitCount_ - n)) & mask);
  return static_cast<int>((bitBuf_ << (n - bitCount_)) & mask);
}

// n bits (1..15) with the sign extension of the coded differences;
// kBitsFailed when the coded data ends first.
inline int DctDecoder::ReadBits(int n) {
  int v = PeekBits(n);
  if (bitCount_ < n) return kBitsFailed;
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
    bitCount_ -= len;
    return t.lookupSymbol[look];
  }
  for (len = kLookupBits + 1; len <= 16 && len <= bitCount_; ++len) {
    int offset = (bits >> (16 - len)) - t.firstCode[len];
    if (offset >= 0 && offset < t.count[len]) {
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
    if (convert && halfChroma) {
      // Chroma at half width, upsampled here: a pair of pixels shares its
      // chroma terms.
      const unsigned char* cb = rows_[1] + (y / repY_[1]) * compWidth_[1];
      const unsigned char* cr = rows_[2] + (y / repY_[2]) * compWidth_[2];
      for (int x = 0; x < width_; x += 2) {
        const int red = t.red[cr[x >> 1]], blue = t.blue[cb[x >> 1]];
        const int green = (t.greenCb[cb[x >> 1]] + t.greenCr[cr[x >> 1]]) >> 16;
        out[0] = clip[p0[x] + red];
        out[1] = clip[p0[x] + green];
        out[2] = clip[p0[x] + blue];
        if (x + 1 == width_) {
          out += 3;
          break;
        }
        out[3] = clip[p0[x + 1] + red];
        out[4] = clip[p0[x + 1] + green];
        out[5] = clip[p0[x + 1] + blue];
        out += 6;
      }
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
      for (int x = 0; x < width_; ++x, out += 3) {
        const int lum = p0[x];
        out[0] = clip[lum + t.red[p2[x]]];
        out[1] = clip[lum + ((t.greenCb[p1[x]] + t.greenCr[p2[x]]) >> 16)];
        out[2] = clip[lum + t.blue[p1[x]]];
      }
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
