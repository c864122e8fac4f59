/*
 * Runs the decoding from input to output bytes. Reset takes the input and reads the header; then
 * each DecodeMcuRow call fills rows_, and EmitRows turns that into interleaved image rows. GetChar
 * and LookChar serve them bytewise from pixels_, while ReadAll resets first and writes into the
 * caller's buffer. A failure clears ok_ and ends the output, keeping the rows already delivered.
 */
#include "DctDecoder.h"

#include <string.h>

DctDecoder::DctDecoder(FilterDecoder* source) : ChainedDecoder(source) {}

DctDecoder::~DctDecoder() { FreeRows(); }

void DctDecoder::FreeRows() {
  for (unsigned char*& row : rows_) {
    delete[] row;
    row = nullptr;
  }
}

void DctDecoder::Reset() {
  FreeRows();
  source_->Reset();
  const int inputLength = TakeInput(source_, input_, kMaxOutput, &in_);
  inEnd_ = in_ + inputLength;
  width_ = height_ = numComps_ = 0;
  colourTransform_ = 0;
  adobe_ = false;
  restartInterval_ = 0;
  for (int i = 0; i < 4; ++i) {
    dcTables_[i].defined = false;
    acTables_[i].defined = false;
  }
  bitBuf_ = 0;
  bitCount_ = 0;
  pendingMarker_ = -1;
  dataEnded_ = false;
  pixels_.clear();
  pixelPos_ = 0;
  decodedRows_ = 0;
  ok_ = ReadHeader();
  if (!ok_) {
    FreeRows();
    return;
  }
  nextRestart_ = 0xD0;
  restartCount_ = restartInterval_;
  for (int i = 0; i < numComps_; ++i) comps_[i].prevDc = 0;
}

int DctDecoder::LookChar() {
  if (pixelPos_ < pixels_.size()) return pixels_[pixelPos_];
  if (!ok_ || decodedRows_ >= height_) return -1;
  if (!DecodeMcuRow()) {
    ok_ = false;
    return -1;
  }
  // The last MCU row may reach below the image: a height of 20 with MCUs of 16 gives 16 rows, then
  // 4.
  const int rows = height_ - decodedRows_ < mcuHeight_ ? height_ - decodedRows_ : mcuHeight_;
  pixels_.resize(static_cast<size_t>(rows) * width_ * numComps_);
  EmitRows(rows, pixels_.data());
  decodedRows_ += rows;
  pixelPos_ = 0;
  return pixels_[0];
}

int DctDecoder::ReadAll(unsigned char*& buffer, int size) {
  Reset();
  const int limit = OutputLimit();
  int count = 0;
  while (ok_ && decodedRows_ < height_ && count < limit) {
    if (!DecodeMcuRow()) {
      ok_ = false;
      break;
    }
    const int rows = height_ - decodedRows_ < mcuHeight_ ? height_ - decodedRows_ : mcuHeight_;
    const int bytes = rows * width_ * numComps_;
    const int n = bytes < limit - count ? bytes : limit - count;
    // Grows until the data fits with one byte to spare.
    while (count + n > size - 1)
      if (!GrowBuffer(buffer, size, count)) return -1;
    if (n == bytes) {
      EmitRows(rows, buffer + count);
    } else {  // the limit cuts the rows short
      // EmitRows writes whole rows, so it goes through pixels_ here and only the n bytes within
      // the limit are copied.
      pixels_.resize(bytes);
      EmitRows(rows, pixels_.data());
      memcpy(buffer + count, pixels_.data(), n);
    }
    count += n;
    decodedRows_ += rows;
  }
  pixels_.clear();
  pixelPos_ = 0;
  return count;
}

int DctDecoder::GetChar() {
  int c = LookChar();
  if (c >= 0) ++pixelPos_;
  return c;
}

bool DctDecoder::IsBinary(bool) { return source_->IsBinary(true); }
