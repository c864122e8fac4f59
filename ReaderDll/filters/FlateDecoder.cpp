/*
 * Decodes zlib data from a source decoder, with an optional row predictor on top. The readers call
 * Refill when remain_ is 0; it starts a block if the last one has ended, then adds bytes to
 * window_, a ring that is both the output queue and the history for matches. index_ is the next
 * place to write, remain_ counts the bytes not yet delivered, and history_ limits how far back a
 * match may reach.
 */
#include "FlateDecoder.h"

#include <string.h>

#include "RowPredictor.h"

namespace {

// Indexed by symbol - 257, with the value of the extra bits added to the base. Symbol 266 is entry
// 9: base 13 and 1 extra bit, so length 13 or 14.
const unsigned short kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                        15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                        67, 83, 99, 115, 131, 163, 195, 227, 258};
const unsigned char kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const unsigned short kDistanceBase[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const unsigned char kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
const unsigned char kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                            11, 4,  12, 3, 13, 2, 14, 1, 15};

}  // namespace

FlateDecoder::FlateDecoder(FilterDecoder* source, int predictor, int columns, int colours, int bits)
    : source_(source) {
  if (predictor != 1) predictor_ = new RowPredictor(this, predictor, columns, colours, bits);
}

FlateDecoder::~FlateDecoder() { delete predictor_; }

void FlateDecoder::Reset() {
  source_->Reset();
  if (predictor_) predictor_->Reset();
  // Both set means no more data, which is the state a bad header leaves behind. A good one clears
  // endOfData_ alone, so the first Refill starts a block.
  endOfBlock_ = endOfData_ = true;
  finalBlock_ = false;
  index_ = remain_ = history_ = 0;
  bitBuffer_ = 0;
  bitCount_ = 0;
  int cmf = source_->GetChar();
  int flg = source_->GetChar();
  // Method 8 is deflate, the two bytes as one number must divide by 31 (0x7801 is 30721 = 31 *
  // 991), and a preset dictionary is refused.
  if (cmf == -1 || flg == -1 || (cmf & 0x0F) != 8 || (cmf * 256 + flg) % 31 != 0 || (flg & 0x20))
    return;
  endOfData_ = false;
}

// Bytes already in the window are still delivered, since the readers look at remain_ first.
void FlateDecoder::Fail() { endOfBlock_ = endOfData_ = true; }

bool FlateDecoder::Need(int bits) {
  while (bitCount_ < bits) {
    int c = source_->GetChar();
    if (c == -1) return false;
    bitBuffer_ |= static_cast<unsigned int>(c) << bitCount_;
    bitCount_ += 8;
  }
  return true;
}

unsigned int FlateDecoder::TakeBits(int bits) {
  unsigned int v = bitBuffer_ & ((1u << bits) - 1);
  bitBuffer_ >>= bits;
  bitCount_ -= bits;
  return v;
}

int FlateDecoder::DecodeSymbol(const HuffmanTable& table) {
  // Falling short is not a failure in itself, as the last code can be shorter than kMaxBits;
  // Decode is told how many bits are real.
  Need(HuffmanTable::kMaxBits);  // fewer bits only at the end of the source
  int used = 0;
  int symbol = table.Decode(bitBuffer_, bitCount_, &used);
  if (symbol >= 0) TakeBits(used);
  return symbol;
}

int FlateDecoder::GetRawChar() {
  while (remain_ == 0) {
    if (endOfBlock_ && endOfData_) return -1;
    if (!Refill()) return -1;
  }
  // The oldest undelivered byte: with index_ 100 and remain_ 30 it is at 70, and the next one at
  // 71.
  int c = window_[(index_ - remain_) & kMask];
  --remain_;
  return c;
}

int FlateDecoder::GetChar() {
  if (predictor_) return predictor_->GetChar();
  return GetRawChar();
}

int FlateDecoder::LookChar() {
  if (predictor_) return predictor_->LookChar();
  while (remain_ == 0) {
    if (endOfBlock_ && endOfData_) return -1;
    if (!Refill()) return -1;
  }
  return window_[(index_ - remain_) & kMask];
}

int FlateDecoder::ReadAll(unsigned char*& buffer, int size) {
  if (predictor_) return FilterDecoder::ReadAll(buffer, size);
  Reset();
  const int limit = OutputLimit();
  int count = 0;
  while (count < limit) {
    if (remain_ == 0) {
      if ((endOfBlock_ && endOfData_) || !Refill()) break;
      // Refill can succeed without adding a byte, as for an empty stored block, so remain_ is
      // tested again.
      continue;
    }
    int start = (index_ - remain_) & kMask;
    // Only up to the window's end; a run that wraps takes a second pass.
    int n = remain_ < kWindowSize - start ? remain_ : kWindowSize - start;
    if (n > limit - count) n = limit - count;
    while (count + n > size - 1)
      if (!GrowBuffer(buffer, size, count)) return -1;
    memcpy(buffer + count, window_ + start, n);
    count += n;
    remain_ -= n;
  }
  return count;
}

// One refill: starts a block when needed, then adds output to the window.
bool FlateDecoder::Refill() {
  if (endOfBlock_) {
    if (finalBlock_) {
      endOfData_ = true;
      return false;
    }
    if (!StartBlock()) {
      Fail();
      return remain_ > 0;
    }
  }
  if (compressed_)
    InflateSymbols();
  else
    CopyStored();
  return true;
}

bool FlateDecoder::StartBlock() {
  if (!Need(3)) return false;
  finalBlock_ = TakeBits(1) != 0;
  int type = static_cast<int>(TakeBits(2));
  endOfBlock_ = false;
  switch (type) {
    case 0: {
      // Stored data starts on a byte boundary. Dropping the odd bits also leaves whole bytes in
      // the buffer, so Need(32) fills it exactly and shifts nothing out.
      TakeBits(bitCount_ & 7);
      if (!Need(32)) return false;
      unsigned int len = TakeBits(16);
      unsigned int nlen = TakeBits(16);
      if ((len ^ 0xFFFFu) != nlen) return false;
      compressed_ = false;
      storedLeft_ = static_cast<int>(len);
      if (storedLeft_ == 0) endOfBlock_ = true;
      return true;
    }
    case 1: {
      unsigned char lengths[288 + 30];
      memset(lengths, 8, 144);
      memset(lengths + 144, 9, 112);
      memset(lengths + 256, 7, 24);
      // Symbols 286 and 287 are refused when decoded, yet they take up codes: without them the
      // 9-bit codes would come out wrong.
      memset(lengths + 280, 8, 8);
      memset(lengths + 288, 5, 30);
      literals_.Build(lengths, 288);
      distances_.Build(lengths + 288, 30);
      compressed_ = true;
      return true;
    }
    case 2:
      compressed_ = true;
      return ReadDynamicTables();
    default:
      return false;
  }
}

bool FlateDecoder::ReadDynamicTables() {
  if (!Need(14)) return false;
  int hlit = static_cast<int>(TakeBits(5)) + 257;
  int hdist = static_cast<int>(TakeBits(5)) + 1;
  int hclen = static_cast<int>(TakeBits(4)) + 4;
  if (hlit > 288 || hdist > 30) return false;
  unsigned char lengths[288 + 32] = {};
  for (int i = 0; i < hclen; ++i) {
    if (!Need(3)) return false;
    lengths[kCodeLengthOrder[i]] = static_cast<unsigned char>(TakeBits(3));
  }
  HuffmanTable codeLengths;
  if (!codeLengths.Build(lengths, 19)) return false;
  memset(lengths, 0, sizeof lengths);
  const int total = hlit + hdist;
  // Literal and distance lengths form one list, so a repeat may run across hlit from the one into
  // the other.
  for (int n = 0; n < total;) {
    int symbol = DecodeSymbol(codeLengths);
    if (symbol < 0) return false;
    if (symbol < 16) {
      lengths[n++] = static_cast<unsigned char>(symbol);
      continue;
    }
    int repeat;
    unsigned char value = 0;
    if (symbol == 16) {
      if (n == 0) return false;  // nothing to repeat
      value = lengths[n - 1];
      if (!Need(2)) return false;
      repeat = 3 + static_cast<int>(TakeBits(2));
    } else if (symbol == 17) {
      if (!Need(3)) return false;
      repeat = 3 + static_cast<int>(TakeBits(3));
    } else {
      if (!Need(7)) return false;
      repeat = 11 + static_cast<int>(TakeBits(7));
    }
    // Keeps a repeat inside the list: with 250 of 258 lengths filled, a repeat of 11 is refused.
    if (n + repeat > total) return false;
    memset(lengths + n, value, repeat);
    n += repeat;
  }
  return literals_.Build(lengths, hlit) && distances_.Build(lengths + hlit, hdist);
}

// Bytes of a stored block; a missing byte ends the data after the bytes read.
void FlateDecoder::CopyStored() {
  // Limited to the free part of the window. What is left stays in storedLeft_ for the next Refill,
  // as endOfBlock_ is still false.
  int n = storedLeft_ < kWindowSize - remain_ ? storedLeft_ : kWindowSize - remain_;
  for (int i = 0; i < n; ++i) {
    int c;
    if (bitCount_ >= 8) {
      c = static_cast<int>(TakeBits(8));
    } else {
      c = source_->GetChar();
      if (c == -1) {
        Fail();
        return;
      }
    }
    Put(static_cast<unsigned char>(c));
    --storedLeft_;
  }
  history_ = history_ + n < kWindowSize ? history_ + n : kWindowSize;
  if (storedLeft_ == 0) endOfBlock_ = true;
}

// Symbols until the block ends or the window could not take another match
// without overwriting bytes not yet delivered.
void FlateDecoder::InflateSymbols() {
  // 258 is the longest match. Leaving through this test keeps endOfBlock_ false, so the next
  // Refill goes on with the same tables.
  while (remain_ <= kWindowSize - 258) {
    int symbol = DecodeSymbol(literals_);
    if (symbol < 0) return Fail();
    if (symbol < 256) {
      Put(static_cast<unsigned char>(symbol));
      if (history_ < kWindowSize) ++history_;
      continue;
    }
    if (symbol == 256) {
      endOfBlock_ = true;
      return;
    }
    symbol -= 257;
    if (symbol >= 29) return Fail();  // 286 and 287 are not lengths
    if (!Need(kLengthExtra[symbol])) return Fail();
    int length = kLengthBase[symbol] + static_cast<int>(TakeBits(kLengthExtra[symbol]));
    int d = DecodeSymbol(distances_);
    if (d < 0 || d >= 30) return Fail();  // 30 and 31 are not distances
    if (!Need(kDistanceExtra[d])) return Fail();
    int distance = kDistanceBase[d] + static_cast<int>(TakeBits(kDistanceExtra[d]));
    if (distance > history_) return Fail();  // before the start of the output
    int from = (index_ - distance) & kMask;
    if (distance >= length && from + length <= kWindowSize && index_ + length <= kWindowSize) {
      memcpy(window_ + index_, window_ + from, length);
      index_ = (index_ + length) & kMask;
      remain_ += length;
    } else {
      // Byte by byte, because a match may reach into its own output: after an a, distance 1 and
      // length 5 add aaaaa, each step reading what the one before wrote.
      for (int i = 0; i < length; ++i, ++from) Put(window_[from & kMask]);
    }
    history_ = history_ + length < kWindowSize ? history_ + length : kWindowSize;
  }
}
