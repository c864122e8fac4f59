// FlateDecode: a zlib stream (no preset dictionary) of deflate blocks; the
// Adler-32 trailer is not read.
#pragma once

#include <stddef.h>
#include <string.h>

#include <vector>

#include "FilterDecoder.h"
#include "HuffmanTable.h"

class RowPredictor;

class FlateDecoder : public ChainedDecoder {
 public:
  // predictor 1: none.
  FlateDecoder(FilterDecoder* source, int predictor, int columns, int colours, int bits);
  ~FlateDecoder() override;
  FlateDecoder(const FlateDecoder&) = delete;
  FlateDecoder& operator=(const FlateDecoder&) = delete;

  // The same bytes as GetChar would give, inflated straight into buffer.
  int ReadAll(unsigned char*& buffer, int size) override;
  void Reset() override;
  int GetChar() override;
  int LookChar() override;
  int GetRawChar() override;
  bool IsBinary(bool) override { return source_->IsBinary(true); }

 private:
  static const int kHistory = 32768;  // farthest a match reaches back
  static const int kChunk = 32768;    // bytes inflated per window refill
  static const int kMaxMatch = 258;
  static const int kWordBits = static_cast<int>(sizeof(size_t) * 8);

  // Inflates into [out, end), where history starts at `start`; returns the
  // new end of output, short of `end` only when the data is over.
  unsigned char* Inflate(unsigned char* out, unsigned char* end, const unsigned char* start);
  unsigned char* InflateFast(unsigned char* out, unsigned char* end, const unsigned char* start);
  bool InflateOne(unsigned char*& out, unsigned char* end, const unsigned char* start);
  unsigned char* CopyStored(unsigned char* out, unsigned char* end);
  bool Ended() const { return endOfBlock_ && endOfData_ && pendingLength_ == 0; }
  bool FillWindow();
  void CopyPending(unsigned char*& out, unsigned char* end);
  bool StartBlock();
  bool ReadDynamicTables();
  void Fail();

  // Bit reader over [in_, inEnd_): bitCount_ valid bits at the low end of
  // bits_; the bits above them are zero or the next input bits.
  void Refill() {
    if (inEnd_ - in_ >= static_cast<ptrdiff_t>(sizeof(size_t))) {
      size_t word;
      memcpy(&word, in_, sizeof word);  // little-endian machines only
      bits_ |= word << bitCount_;
      in_ += (kWordBits - 1 - bitCount_) >> 3;
      bitCount_ |= kWordBits - 8;
    } else {
      RefillSlowly();
    }
  }
  void RefillSlowly();
  bool Need(int bits) {
    if (bitCount_ < bits) Refill();
    return bitCount_ >= bits;
  }
  size_t TakeBits(int bits) {
    const size_t v = bits_ & ((static_cast<size_t>(1) << bits) - 1);
    bits_ >>= bits;
    bitCount_ -= bits;
    return v;
  }
  // The next code's entry of table, kInvalid when its bits are not all there.
  uint32_t DecodeEntry(const HuffmanTable& table);

  RowPredictor* predictor_ = nullptr;  // owned
  // Input: the memory source's bytes, or a copy of another source's.
  std::vector<unsigned char> input_;
  const unsigned char* in_ = nullptr;
  const unsigned char* inEnd_ = nullptr;
  size_t bits_ = 0;
  int bitCount_ = 0;
  // Block state.
  bool compressed_ = false;
  int storedLeft_ = 0;
  bool endOfBlock_ = true;
  bool endOfData_ = true;
  bool finalBlock_ = false;
  int pendingLength_ = 0;  // rest of a match cut short by the end of output
  int pendingDistance_ = 0;
  HuffmanTable literals_;
  HuffmanTable distances_;    // also the code-length code while a block starts
  bool fixedTables_ = false;  // the tables hold the fixed codes
  // Byte-by-byte reading: history, then inflated bytes not yet delivered.
  std::vector<unsigned char> window_;
  size_t readPos_ = 0;
  size_t fillPos_ = 0;
};
