// FlateDecode: a zlib stream (no preset dictionary) of deflate blocks,
// inflated through a 32 KiB window; the Adler-32 trailer is not read.
#pragma once

#include "FilterDecoder.h"
#include "HuffmanTable.h"

class RowPredictor;

class FlateDecoder : public FilterDecoder {
 public:
  // predictor 1: none.
  FlateDecoder(FilterDecoder* source, int predictor, int columns, int colours, int bits);
  ~FlateDecoder() override;
  FlateDecoder(const FlateDecoder&) = delete;
  FlateDecoder& operator=(const FlateDecoder&) = delete;

  // The same bytes as GetChar would give, copied from the window in runs.
  int ReadAll(unsigned char*& buffer, int size) override;
  void Reset() override;
  int GetChar() override;
  int LookChar() override;
  int GetRawChar() override;
  bool IsBinary(bool) override { return source_->IsBinary(true); }
  FilterDecoder* GetBaseStream() override { return source_->GetBaseStream(); }

 private:
  static const int kWindowSize = 32768;
  static const int kMask = kWindowSize - 1;

  bool Refill();
  bool StartBlock();
  bool ReadDynamicTables();
  void CopyStored();
  void InflateSymbols();
  void Fail();
  bool Need(int bits);
  unsigned int TakeBits(int bits);
  int DecodeSymbol(const HuffmanTable& table);
  void Put(unsigned char c) {
    window_[index_] = c;
    index_ = (index_ + 1) & kMask;
    ++remain_;
  }

  FilterDecoder* source_;
  RowPredictor* predictor_ = nullptr;  // owned
  unsigned char window_[kWindowSize];
  int index_ = 0;    // next write position
  int remain_ = 0;   // bytes written, not yet delivered
  int history_ = 0;  // bytes in the window that a match may reach
  unsigned int bitBuffer_ = 0;
  int bitCount_ = 0;
  bool compressed_ = false;
  int storedLeft_ = 0;
  bool endOfBlock_ = true;
  bool endOfData_ = true;
  bool finalBlock_ = false;
  HuffmanTable literals_;
  HuffmanTable distances_;
};
