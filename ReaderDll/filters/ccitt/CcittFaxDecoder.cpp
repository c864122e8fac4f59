/*
 * Delivers fax data as packed rows, decoding one line at a time into run ends and rendering it
 * from them. Reset rewinds the source and the bit reader and must come before the first GetChar or
 * LookChar, which hand out the current row byte by byte. ReadAll calls Reset itself and renders
 * whole rows into the caller's buffer. Both ways share the line state and produced_, so they
 * cannot be interleaved.
 */
#include "CcittFaxDecoder.h"

#include <string.h>

CcittFaxDecoder::CcittFaxDecoder(FilterDecoder* source, int k, bool endOfLine,
                                 bool encodedByteAlign, int columns, int rows, bool endOfBlock,
                                 bool blackIs1)
    : ChainedDecoder(source),
      whiteCodes_(CcittWhiteCodes()),
      blackCodes_(CcittBlackCodes()),
      modeCodes_(CcittModeCodes()),
      k_(k),
      endOfLine_(endOfLine),
      encodedByteAlign_(encodedByteAlign),
      endOfBlock_(endOfBlock),
      blackIs1_(blackIs1),
      columns_(columns == 0 ? kDefaultColumns : columns),
      rows_(rows < 0 ? 0 : rows) {
  valid_ = columns_ >= 1 && columns_ <= kMaxColumns;
  if (valid_) {
    // At most one change per pixel, the end, and two closing entries.
    refLine_.resize(columns_ + 4);
    codingLine_.resize(columns_ + 4);
    rowBytes_.resize((columns_ + 7) / 8);
  }
}

void CcittFaxDecoder::Reset() {
  source_->Reset();
  const int inputLength = TakeInput(source_, input_, kMaxOutput, &in_);
  inEnd_ = in_ + inputLength;
  bitBuf_ = 0;
  bitCount_ = 0;
  row_ = 0;
  produced_ = 0;
  // Past the end of the row, so the first LookChar decodes a line.
  outPos_ = static_cast<int>(rowBytes_.size());
  end_ = !valid_;
  if (end_) return;
  nextTwoDim_ = k_ < 0;
  // A single white run up to Columns; DecodeLine swaps it into refLine_ as the reference for the
  // first line.
  codingLine_[0] = static_cast<unsigned short>(columns_);
  codingCount_ = 1;  // an all-white line above the first
  twoDimLines_ = 0;
  if (SkipEndOfLine()) ReadTag();
}

int CcittFaxDecoder::LookChar() {
  if (outPos_ < static_cast<int>(rowBytes_.size())) return rowBytes_[outPos_];
  if (end_ || produced_ >= kMaxOutput) return -1;
  if (!DecodeLine()) {
    end_ = true;
    return -1;
  }
  RenderRow(rowBytes_.data());
  outPos_ = 0;
  return rowBytes_[0];
}

int CcittFaxDecoder::ReadAll(unsigned char*& buffer, int size) {
  Reset();
  const int limit = OutputLimit();
  const int rowSize = static_cast<int>(rowBytes_.size());
  int count = 0;
  while (!end_ && produced_ < kMaxOutput && count < limit) {
    if (!DecodeLine()) {
      end_ = true;
      break;
    }
    const int n = rowSize < limit - count ? rowSize : limit - count;
    // Grows until one byte stays spare: a row that would end exactly at size still needs a larger
    // buffer.
    while (count + n > size - 1)
      if (!GrowBuffer(buffer, size, count)) return -1;
    if (n == rowSize) {
      RenderRow(buffer + count);
    } else {  // the limit cuts the row short
      RenderRow(rowBytes_.data());
      memcpy(buffer + count, rowBytes_.data(), n);
    }
    count += n;
    produced_ += n;
  }
  return count;
}

int CcittFaxDecoder::GetChar() {
  int c = LookChar();
  if (c >= 0) {
    ++outPos_;
    ++produced_;
  }
  return c;
}

bool CcittFaxDecoder::IsBinary(bool) { return source_->IsBinary(false); }

void CcittFaxDecoder::Fill() {
  // Stops above 48 bits, so at most 56 are held and BitsAvailable can serve its limit of 48. Used
  // bits are not cleared here; PeekBits masks them off.
  while (bitCount_ <= 48 && in_ < inEnd_) {
    bitBuf_ = (bitBuf_ << 8) | *in_++;
    bitCount_ += 8;
  }
}

// Input enters in whole bytes, so the remainder is the unread part of the current byte: with 13
// bits held, 5 are dropped.
void CcittFaxDecoder::AlignToByte() { bitCount_ -= bitCount_ % 8; }

// Fill bits and an end-of-line code (11 to 22 zero bits, then a one), when
// they come next.
bool CcittFaxDecoder::SkipEndOfLine() {
  const int kMaxZeros = 22;
  int avail = BitsAvailable(kMaxZeros + 1);
  int bits = PeekBits(kMaxZeros + 1);
  int zeros = 0;
  while (zeros < avail && !(bits & (1 << (kMaxZeros - zeros)))) ++zeros;
  // Without a one bit among the bits available, zeros reaches avail and nothing is consumed.
  // Eleven zeros and a one skip 12 bits.
  if (zeros < 11 || zeros >= avail) return false;
  SkipBits(zeros + 1);
  return true;
}
