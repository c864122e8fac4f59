/*
 * Restores predicted rows in place in one buffer, which holds the previous row until NextRow
 * overwrites it byte by byte. LookChar asks for a row when the current one is used up, and GetChar
 * steps through it. PNG prediction is undone as the bytes arrive, TIFF prediction in a second pass
 * over the finished row. Reset belongs with a restart of the owner, since the next row builds on
 * the one held here.
 */
#include "RowPredictor.h"

#include <stdlib.h>
#include <string.h>

#include <new>

#include "FilterDecoder.h"

namespace {

const int kMaxBytesPerPixel = 64;                      // 32 colours of 16 bits
const long long kMaxRowBits = 8LL * 64 * 1024 * 1024;  // 64 MiB per row

bool ValidParameters(int columns, int colours, int bits) {
  if (columns < 1 || colours < 1 || colours > 32) return false;
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16) return false;
  // Computed in 64 bits before the limit is applied; the limit of 2^29 bits then keeps the int
  // sizes and the bit offsets in GetValue and SetValue within 32 bits.
  return static_cast<long long>(columns) * colours * bits <= kMaxRowBits;
}

int Paeth(int left, int up, int upLeft) {
  int p = left + up - upLeft;
  int pa = abs(p - left), pb = abs(p - up), pc = abs(p - upLeft);
  // Ties go to left, then up, the order PNG prescribes; another order would restore different
  // bytes.
  if (pa <= pb && pa <= pc) return left;
  return pb <= pc ? up : upLeft;
}

// Value k of a row packed most significant bit first, `bits` wide.
unsigned GetValue(const unsigned char* p, int k, int bits) {
  if (bits == 16) return (p[2 * k] << 8) | p[2 * k + 1];
  long bit = static_cast<long>(k) * bits;
  return (p[bit >> 3] >> (8 - bits - (bit & 7))) & ((1u << bits) - 1);
}

void SetValue(unsigned char* p, int k, int bits, unsigned v) {
  if (bits == 16) {
    p[2 * k] = static_cast<unsigned char>(v >> 8);
    p[2 * k + 1] = static_cast<unsigned char>(v);
    return;
  }
  long bit = static_cast<long>(k) * bits;
  int shift = 8 - bits - static_cast<int>(bit & 7);
  unsigned mask = ((1u << bits) - 1) << shift;
  p[bit >> 3] = static_cast<unsigned char>((p[bit >> 3] & ~mask) | ((v << shift) & mask));
}

}  // namespace

RowPredictor::RowPredictor(FilterDecoder* owner, int predictor, int columns, int colours, int bits)
    : owner_(owner), predictor_(predictor), colours_(colours), bits_(bits) {
  if (!ValidParameters(columns, colours, bits)) return;
  valuesPerRow_ = columns * colours;
  bytesPerPixel_ = (colours * bits + 7) / 8;
  // One zero pixel precedes the row, so the first pixel finds a left neighbour of 0: 10 columns of
  // 3 colours at 8 bits take 30 + 3 bytes.
  rowBytes_ =
      static_cast<int>((static_cast<long long>(valuesPerRow_) * bits + 7) / 8) + bytesPerPixel_;
  row_ = new (std::nothrow) unsigned char[rowBytes_]();
  readIndex_ = rowBytes_;
}

RowPredictor::~RowPredictor() { delete[] row_; }

void RowPredictor::Reset() {
  if (!row_) return;
  memset(row_, 0, rowBytes_);
  readIndex_ = rowBytes_;
}

int RowPredictor::LookChar() {
  if (!row_) return -1;
  if (readIndex_ >= rowBytes_ && !NextRow()) return -1;
  return row_[readIndex_];
}

int RowPredictor::GetChar() {
  int c = LookChar();
  if (c != -1) ++readIndex_;
  return c;
}

bool RowPredictor::NextRow() {
  int algorithm = predictor_;
  // For every PNG predictor the tag byte of each row picks the algorithm: tag 2 gives 12, up. Tags
  // without a case leave the bytes as read.
  if (predictor_ >= 10 && predictor_ <= 15) {
    int tag = owner_->GetRawChar();
    if (tag == -1) return false;
    algorithm = 10 + tag;
  }
  const int bpp = bytesPerPixel_;
  // Previous-row bytes of the last bpp positions, overwritten in row_ by now.
  unsigned char upLefts[kMaxBytesPerPixel] = {};
  for (int i = bpp; i < rowBytes_; ++i) {
    int c = owner_->GetRawChar();
    if (c == -1) {
      if (i == bpp) return false;  // no byte of this row at all
      break;
    }
    int left = row_[i - bpp];
    int up = row_[i];
    // With bpp 3 and i 7, slot 1 still holds the previous row's byte 4, which row_ has already
    // lost.
    int upLeft = upLefts[i % bpp];
    upLefts[i % bpp] = static_cast<unsigned char>(up);
    switch (algorithm) {
      case 11:
        c += left;
        break;
      case 12:
        c += up;
        break;
      case 13:
        c += (left + up) >> 1;
        break;
      case 14:
        c += Paeth(left, up, upLeft);
        break;
      default:
        break;
    }
    row_[i] = static_cast<unsigned char>(c);
  }
  if (predictor_ == 2) UndoTiff();
  readIndex_ = bpp;
  return true;
}

void RowPredictor::UndoTiff() {
  unsigned char* values = row_ + bytesPerPixel_;
  if (bits_ == 8) {
    for (int k = colours_; k < valuesPerRow_; ++k) values[k] += values[k - colours_];
    return;
  }
  const unsigned mask = bits_ == 16 ? 0xFFFFu : (1u << bits_) - 1;
  // Left to right, so the left neighbour is already restored. Sums wrap at the sample width: 12 +
  // 7 in 4 bits gives 3.
  for (int k = colours_; k < valuesPerRow_; ++k)
    SetValue(values, k, bits_,
             (GetValue(values, k, bits_) + GetValue(values, k - colours_, bits_)) & mask);
}
