// Entropy-coded data: one MCU row at a time into the row buffers.
#include <string.h>

#include "DctDecoder.h"
#include "DctIdct.h"

namespace {
const int kMaxDcBits = 11;  // difference categories of 8-bit data
const int kDcLimit = 32767;
}  // namespace

bool DctDecoder::DecodeMcuRow() {
  int coef[64];
  unsigned char samples[64];
  for (int mcuX = 0; mcuX < bufWidth_; mcuX += mcuWidth_) {
    if (restartInterval_ > 0) {
      if (restartCount_ == 0 && !ReadRestartMarker()) return false;
      --restartCount_;
    }
    for (int ci = 0; ci < numComps_; ++ci) {
      Component& c = comps_[ci];
      const int repX = mcuWidth_ / (8 * c.h);  // pixels per sample
      const int repY = mcuHeight_ / (8 * c.v);
      for (int by = 0; by < c.v; ++by) {
        for (int bx = 0; bx < c.h; ++bx) {
          if (!DecodeDataUnit(c, coef)) return false;
          DctInverse(coef, samples);
          unsigned char* base = rows_[ci] + by * 8 * repY * bufWidth_ + mcuX + bx * 8 * repX;
          for (int y = 0; y < 8 * repY; ++y) {
            unsigned char* dst = base + y * bufWidth_;
            const unsigned char* src = samples + (y / repY) * 8;
            if (repX == 1) {
              memcpy(dst, src, 8);
            } else {
              for (int x = 0; x < 8; ++x)
                for (int r = 0; r < repX; ++r) *dst++ = src[x];
            }
          }
        }
      }
    }
  }
  int rows = height_ - decodedRows_;
  if (rows > mcuHeight_) rows = mcuHeight_;
  ConvertColour(rows);
  Interleave(rows);
  decodedRows_ += rows;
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

bool DctDecoder::DecodeDataUnit(Component& c, int block[64]) {
  memset(block, 0, 64 * sizeof(int));
  const unsigned char* q = quant_[c.quantTable];
  int size = DecodeHuffman(dcTables_[c.dcTable]);
  if (size < 0 || size > kMaxDcBits) return false;
  int diff = size ? ReadBits(size) : 0;
  if (diff == kBitsFailed) return false;
  int dc = c.prevDc + diff;
  c.prevDc = dc < -kDcLimit ? -kDcLimit : dc > kDcLimit ? kDcLimit : dc;
  block[0] = c.prevDc * q[0];
  for (int k = 1; k < 64;) {
    int rs = DecodeHuffman(acTables_[c.acTable]);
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
    block[pos] = value * q[pos];
    ++k;
  }
  return true;
}

// Tops the bit buffer up to more than 24 bits while coded data lasts; stops
// at a marker (kept in pendingMarker_) or at the end of the source.
void DctDecoder::FillBits() {
  while (bitCount_ <= 24 && pendingMarker_ < 0 && !dataEnded_) {
    int c = source_->GetChar();
    if (c < 0) {
      dataEnded_ = true;
      return;
    }
    if (c == 0xFF) {
      int next;
      do {
        next = source_->GetChar();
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
    bitBuf_ = (bitBuf_ << 8) | static_cast<unsigned>(c);
    bitCount_ += 8;
  }
}

int DctDecoder::PeekBits(int n) {
  if (bitCount_ < n) FillBits();
  unsigned mask = (1u << n) - 1;
  if (bitCount_ >= n) return static_cast<int>((bitBuf_ >> (bitCount_ - n)) & mask);
  return static_cast<int>((bitBuf_ << (n - bitCount_)) & mask);
}

// n bits (1..15) with the sign extension of the coded differences;
// kBitsFailed when the coded data ends first.
int DctDecoder::ReadBits(int n) {
  int v = PeekBits(n);
  if (bitCount_ < n) return kBitsFailed;
  bitCount_ -= n;
  if (v < (1 << (n - 1))) v -= (1 << n) - 1;
  return v;
}

int DctDecoder::DecodeHuffman(const HuffmanTable& t) {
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

// YCbCr to RGB (and YCCK to CMYK) over the first `rows` rows.
void DctDecoder::ConvertColour(int rows) {
  if (colourTransform_ == 0 || numComps_ < 3) return;
  const unsigned char* clip = DctClipTable();
  for (int y = 0; y < rows; ++y) {
    unsigned char* p0 = rows_[0] + y * bufWidth_;
    unsigned char* p1 = rows_[1] + y * bufWidth_;
    unsigned char* p2 = rows_[2] + y * bufWidth_;
    for (int x = 0; x < width_; ++x) {
      int lum = p0[x] << 16;
      int cb = p1[x] - 128, cr = p2[x] - 128;
      int r = clip[(lum + 91881 * cr + 32768) >> 16];
      int g = clip[(lum - 22553 * cb - 46802 * cr + 32768) >> 16];
      int b = clip[(lum + 116130 * cb + 32768) >> 16];
      if (numComps_ == 4) {
        r = 255 - r;
        g = 255 - g;
        b = 255 - b;
      }
      p0[x] = static_cast<unsigned char>(r);
      p1[x] = static_cast<unsigned char>(g);
      p2[x] = static_cast<unsigned char>(b);
    }
  }
}

// The first `rows` rows of the row buffers into pixels_, component by
// component within each pixel.
void DctDecoder::Interleave(int rows) {
  pixels_.resize(static_cast<size_t>(rows) * width_ * numComps_);
  unsigned char* out = pixels_.data();
  for (int y = 0; y < rows; ++y) {
    if (numComps_ == 1) {
      memcpy(out, rows_[0] + y * bufWidth_, width_);
      out += width_;
      continue;
    }
    for (int x = 0; x < width_; ++x)
      for (int c = 0; c < numComps_; ++c) *out++ = rows_[c][y * bufWidth_ + x];
  }
}
