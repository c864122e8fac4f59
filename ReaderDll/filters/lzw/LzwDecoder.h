// LZWDecode: variable-width codes (9..12 bits, most significant bit first),
// 256 clears the table, 257 ends the data; EarlyChange 1 widens the codes
// one code early.
#pragma once

#include "FilterDecoder.h"

class RowPredictor;

class LzwDecoder : public ChainedDecoder {
 public:
  // predictor 1: none.
  LzwDecoder(FilterDecoder* source, int predictor, int columns, int colours, int bits,
             int earlyChange);
  ~LzwDecoder() override;
  LzwDecoder(const LzwDecoder&) = delete;
  LzwDecoder& operator=(const LzwDecoder&) = delete;

  void Reset() override;
  int GetChar() override;
  int LookChar() override;
  int GetRawChar() override;
  bool IsBinary(bool last) override { return last; }

 private:
  static const int kTableSize = 4096;

  int ReadCode();
  bool NextString();
  void ClearTable();

  RowPredictor* predictor_ = nullptr;  // owned
  int earlyChange_;
  // Input stage.
  unsigned int bitBuffer_ = 0;
  int bitCount_ = 0;
  int codeWidth_ = 9;
  int nextCode_ = 258;
  int previous_ = -1;  // last code of the current table, -1 after a clear
  bool end_ = false;
  // Table: each entry is its prefix code plus one byte; first byte cached.
  unsigned short prefix_[kTableSize];
  unsigned char suffix_[kTableSize];
  unsigned char first_[kTableSize];
  unsigned short length_[kTableSize];
  // Output stage: the current string, unwound into stack_.
  unsigned char stack_[kTableSize];
  int stackTop_ = 0;  // bytes of stack_ in use
  int stackRead_ = 0;
};
