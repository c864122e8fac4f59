/*
 * Hands out decoded image samples one byte at a time, decoding a further MCU row when reading
 * reaches it. Reset must run first, because it reads the header. A failure there or in a later row
 * makes LookChar return -1 until the next Reset.
 */
#include "DctDecoder.h"

DctDecoder::DctDecoder(FilterDecoder* source) : source_(source) {}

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
  width_ = height_ = numComps_ = 0;
  colourTransform_ = 0;
  adobe_ = false;
  restartInterval_ = 0;
  for (bool& d : quantDefined_) d = false;
  for (int i = 0; i < 4; ++i) {
    dcTables_[i].defined = false;
    acTables_[i].defined = false;
  }
  bitByte_ = bitCount_ = 0;
  outComp_ = outX_ = outY_ = 0;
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
  if (!ok_ || outY_ >= height_) return -1;
  if (outY_ >= decodedRows_) {
    if (!DecodeMcuRow()) {
      ok_ = false;
      return -1;
    }
    decodedRows_ += mcuHeight_;
  }
  // rows_ holds a single MCU row, so the image row wraps: with mcuHeight_ 16, outY_ 16 triggers
  // the second decode and reads buffer row 0.
  int row = outY_ % mcuHeight_;
  return rows_[outComp_][row * bufWidth_ + outX_];
}

int DctDecoder::GetChar() {
  int c = LookChar();
  if (c < 0) return c;
  if (++outComp_ == numComps_) {
    outComp_ = 0;
    if (++outX_ == width_) {
      outX_ = 0;
      ++outY_;
    }
  }
  return c;
}

bool DctDecoder::IsBinary(bool) { return source_->IsBinary(true); }

FilterDecoder* DctDecoder::GetBaseStream() { return source_->GetBaseStream(); }
