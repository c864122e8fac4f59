// Entropy-coded data: one MCU row at a time into the component rows, then
// whole image rows out of them.
#include <stdint.h>
#include <string.h>

#include "DctColour.h"
#include "DctDecoder.h"
#include "DctIdct.h"

namespace {
const int kMaxDcBits = 11;  // difference categories of 8-bit data
const int kDcLimit = 32767;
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
  // Tops the buffer up to 56 bits or more: from the next eight bytes at
  // once while none of them is 0xFF and no marker is pending (the bytes
  // past the count are the data's next bits, so filling again over them
  // changes nothing), byte by byte through FillBits otherwise.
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
  const DctColourTables& t = DctColours();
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
      DctYccToRgbRow(p0, rows_[1] + (y / repY_[1]) * compWidth_[1],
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
      DctYccToRgbRow(p0, p1, p2, 0, width_, out);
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
