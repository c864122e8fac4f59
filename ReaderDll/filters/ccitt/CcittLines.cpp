// One line of coded data to changing positions, its line end, and its row.
#include <string.h>

#include <algorithm>

#include "CcittCodes.h"
#include "CcittFaxDecoder.h"

namespace {
const int kMaxRun = 1 << 20;  // pixels; longer runs are damage
}

bool CcittFaxDecoder::DecodeLine() {
  refLine_.swap(codingLine_);
  refCount_ = codingCount_;
  refLine_[refCount_] = refLine_[refCount_ + 1] = static_cast<unsigned short>(columns_);
  codingCount_ = 0;
  bool ok = nextTwoDim_ ? DecodeTwoDimensional() : DecodeOneDimensional();
  if (!ok) return false;
  if (codingCount_ == 0 || codingLine_[codingCount_ - 1] != columns_)
    codingLine_[codingCount_++] = static_cast<unsigned short>(columns_);
  EndLine();
  return true;
}

bool CcittFaxDecoder::DecodeOneDimensional() {
  int a0 = 0;
  while (a0 < columns_) {
    int run = ReadRun((codingCount_ & 1) == 0);
    if (run < 0 || !AddChange(a0 + run)) return false;
    a0 = std::min(a0 + run, columns_);
  }
  return true;
}

bool CcittFaxDecoder::DecodeTwoDimensional() {
  int a0 = -1;  // before the first pixel
  int bi = 0;   // reference index of b1
  while (a0 < columns_) {
    const int colour = codingCount_ & 1;  // 0 white, 1 black
    // b1: the first reference change right of a0 to the other colour, i.e.
    // ending a run of this line's current colour.
    if (bi > 0) --bi;
    if ((bi & 1) != colour) ++bi;
    while (bi < refCount_ && refLine_[bi] <= a0) bi += 2;
    if (bi > refCount_) bi = refCount_;  // past the line: the closing entries
    const int b1 = refLine_[bi];
    const int b2 = refLine_[bi + 1];
    int have = BitsAvailable(kCcittModeLookup);
    CcittCode code = modeCodes_[PeekBits(kCcittModeLookup)];
    if (code.value < 0 || code.bits > have) return false;
    SkipBits(code.bits);
    int a1;
    switch (code.value) {
      case kModePass:
        a0 = b2;
        continue;
      case kModeHorizontal: {
        const int start = a0 < 0 ? 0 : a0;
        int run1 = ReadRun(colour == 0);
        int run2 = run1 < 0 ? -1 : ReadRun(colour != 0);
        if (run2 < 0) return false;
        if (!AddChange(start + run1) || !AddChange(start + run1 + run2)) return false;
        a0 = std::min(start + run1 + run2, columns_);
        continue;
      }
      case kModeV0:
        a1 = b1;
        break;
      case kModeVR1:
        a1 = b1 + 1;
        break;
      case kModeVR2:
        a1 = b1 + 2;
        break;
      case kModeVR3:
        a1 = b1 + 3;
        break;
      case kModeVL1:
        a1 = b1 - 1;
        break;
      case kModeVL2:
        a1 = b1 - 2;
        break;
      default:
        a1 = b1 - 3;
        break;
    }
    if (a1 < 0 || a1 < a0 || !AddChange(a1)) return false;
    a0 = std::min(a1, columns_);
  }
  return true;
}

// A run of the given colour: make-up codes, then a terminating code.
int CcittFaxDecoder::ReadRun(bool white) {
  int total = 0;
  for (;;) {
    int have = BitsAvailable(kCcittRunLookup);
    int bits = PeekBits(kCcittRunLookup);
    CcittCode code = (white ? whiteCodes_ : blackCodes_)[bits];
    if (code.value < 0 || code.bits > have) return -1;
    SkipBits(code.bits);
    total += code.value;
    if (total > kMaxRun) return -1;
    if (code.value < 64) return total;
  }
}

// Appends the end of the current run. Positions past the line are held at
// Columns; an empty run merges its neighbours; a change left of the last
// one is damage.
bool CcittFaxDecoder::AddChange(int position) {
  if (position > columns_) position = columns_;
  if (codingCount_ > 0) {
    int last = codingLine_[codingCount_ - 1];
    if (position < last) return false;
    if (position == last) {
      --codingCount_;
      return true;
    }
  }
  codingLine_[codingCount_++] = static_cast<unsigned short>(position);
  return true;
}

// Byte alignment, end-of-line codes, end of block and the next line's mode.
void CcittFaxDecoder::EndLine() {
  // Aligned lines that follow an end-of-line code get their alignment from
  // the fill bits before that code, which SkipEndOfLine absorbs.
  if (encodedByteAlign_ && !endOfLine_) AlignToByte();
  twoDimLines_ = nextTwoDim_ ? twoDimLines_ + 1 : 0;
  // Untagged lines: one one-dimensional line, then k - 1 two-dimensional.
  if (k_ > 0) nextTwoDim_ = twoDimLines_ + 1 < k_;
  if (!endOfBlock_) {
    if (rows_ > 0 && row_ >= rows_ - 1)
      end_ = true;
    else if (SkipEndOfLine())
      ReadTag();
  } else if (BitsAvailable(12) < 12) {
    end_ = true;
  } else if (SkipEndOfLine()) {
    ReadTag();
    if (SkipEndOfLine()) {  // end of block
      ReadTag();
      for (int i = 0; k_ >= 0 && i < 4; ++i)
        if (SkipEndOfLine()) ReadTag();
      end_ = true;
    }
  }
  ++row_;
}

// With k > 0 the bit after an end-of-line code tags the next line: 1 for
// one-dimensional, 0 for two-dimensional.
void CcittFaxDecoder::ReadTag() {
  if (k_ <= 0) return;
  nextTwoDim_ = PeekBits(1) == 0;
  SkipBits(1);
}

// Bits from..to-1 of a row set to value's (0x00 or 0xFF).
static void Paint(unsigned char* row, int from, int to, unsigned char value) {
  if (to <= from) return;
  const int first = from >> 3, last = (to - 1) >> 3;
  const unsigned char head = static_cast<unsigned char>(0xFF >> (from & 7));
  const unsigned char tail = static_cast<unsigned char>(0xFF << (7 - ((to - 1) & 7)));
  if (first == last) {
    const unsigned char mask = head & tail;
    row[first] = static_cast<unsigned char>((row[first] & ~mask) | (value & mask));
    return;
  }
  row[first] = static_cast<unsigned char>((row[first] & ~head) | (value & head));
  memset(row + first + 1, value, last - first - 1);
  row[last] = static_cast<unsigned char>((row[last] & ~tail) | (value & tail));
}

// White runs give 1 bits, black runs and the end of the row 0 bits (all
// inverted with BlackIs1): the row starts white, black runs are painted.
void CcittFaxDecoder::RenderRow(unsigned char* row) {
  const int size = static_cast<int>(rowBytes_.size());
  const unsigned char white = blackIs1_ ? 0x00 : 0xFF;
  const unsigned char black = static_cast<unsigned char>(~white);
  memset(row, white, size);
  for (int i = 0; i + 1 < codingCount_; i += 2)
    Paint(row, codingLine_[i], codingLine_[i + 1], black);
  Paint(row, columns_, size * 8, black);
}
