// CCITTFaxDecode filter: Group 3 one- and two-dimensional and Group 4 fax
// data to packed rows, most significant bit first, 1 = white (inverted
// with BlackIs1). Lines are held as lists of changing positions.
#pragma once

#include <vector>

#include "CcittCodes.h"
#include "FilterDecoder.h"

class CcittFaxDecoder : public ChainedDecoder {
 public:
  static constexpr int kDefaultColumns = 1728;  // when Columns is 0
  static constexpr int kMaxColumns = 0xFFFF;    // positions are 16-bit
  // Output bytes beyond this end the data, so that a tiny stream of empty
  // lines cannot exhaust the process.
  static constexpr int kMaxOutput = 0x8000000;

  // k < 0: Group 4; k = 0: one-dimensional; k > 0: mixed, each line tagged.
  // Columns outside 1..kMaxColumns (other than 0) give no output; rows <= 0
  // means the data decides.
  CcittFaxDecoder(FilterDecoder* source, int k, bool endOfLine, bool encodedByteAlign, int columns,
                  int rows, bool endOfBlock, bool blackIs1);

  // The same bytes as GetChar would give, whole rows at a time.
  int ReadAll(unsigned char*& buffer, int size) override;
  void Reset() override;
  int GetChar() override;
  int LookChar() override;
  bool IsBinary(bool last) override;

 private:
  // Bit reader over [in_, inEnd_): bitCount_ bits at the low end of bitBuf_,
  // most significant first.
  int BitsAvailable(int n) {  // how many of the next n (<= 48) bits exist
    if (bitCount_ < n) Fill();
    return bitCount_ < n ? bitCount_ : n;
  }
  int PeekBits(int n) {  // next n (<= 24) bits, zero-padded past the end
    const int have = BitsAvailable(n);
    const unsigned long long bits = bitBuf_ & ((1ull << bitCount_) - 1);
    if (have < n) return static_cast<int>(bits << (n - have));
    return static_cast<int>(bits >> (bitCount_ - n));
  }
  void SkipBits(int n) {
    BitsAvailable(n);
    bitCount_ = bitCount_ < n ? 0 : bitCount_ - n;
  }
  void Fill();  // whole bytes while they fit
  void AlignToByte();
  bool SkipEndOfLine();

  // Lines (CcittLines.cpp).
  bool DecodeLine();
  bool DecodeOneDimensional();
  bool DecodeTwoDimensional();
  int ReadRun(bool white);  // -1 on a bad code or the end of the data
  bool AddChange(int position);
  void EndLine();
  void ReadTag();
  void RenderRow(unsigned char* row);

  std::vector<unsigned char> input_;  // a copy of a source that is not a memory source
  const unsigned char* in_ = nullptr;
  const unsigned char* inEnd_ = nullptr;
  const CcittCode* whiteCodes_;
  const CcittCode* blackCodes_;
  const CcittCode* modeCodes_;
  int k_;
  bool endOfLine_, encodedByteAlign_, endOfBlock_, blackIs1_;
  int columns_, rows_;
  bool valid_;  // parameters usable

  bool end_ = true;
  bool nextTwoDim_ = false;
  int twoDimLines_ = 0;  // two-dimensional lines since a one-dimensional
  int row_ = 0;
  unsigned long long bitBuf_ = 0;
  int bitCount_ = 0;

  // Run ends of the previous and the current line: entry i ends run i
  // (even runs white, odd black); the last entry is Columns.
  std::vector<unsigned short> refLine_, codingLine_;
  int refCount_ = 0, codingCount_ = 0;

  std::vector<unsigned char> rowBytes_;  // the current output row
  int outPos_ = 0;
  long long produced_ = 0;  // output bytes so far
};
