/*
 * Inflates a zlib stream held in memory, either straight into the caller's buffer (ReadAll) or
 * through a sliding window for byte-wise reading (FillWindow). Both call Inflate, a loop that
 * picks its next step from the block state: finish a cut-off match, start a block, copy stored
 * bytes, or decode symbols. InflateFast does the bulk and InflateOne takes over near the end of
 * input or output, sharing the same bit buffer and tables. Reset must come first, since it fetches
 * the input and checks the header. Damage goes through Fail, which ends the data but keeps the
 * bytes already produced.
 */
#include "FlateDecoder.h"

#include "RowPredictor.h"

namespace {

// Entry i belongs to symbol 257 + i; the extra bits are added to the base. Symbol 266 has base 13
// and one extra bit, so it means length 13 or 14.
const unsigned short kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                        15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                        67, 83, 99, 115, 131, 163, 195, 227, 258};
const unsigned char kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Indexed by the distance symbol itself. Symbol 10 has base 33 and 4 extra bits and covers 33 to
// 48; symbol 29 ends at 24577 + 8191 = 32768, which is kHistory.
const unsigned short kDistanceBase[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const unsigned char kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block sends the lengths of its code-length code. Rarely needed
// symbols come last, so that a block can leave them off.
const unsigned char kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                            11, 4,  12, 3, 13, 2, 14, 1, 15};

// Table entries of the literal/length and distance symbols; 286, 287, 30
// and 31 have codes but stand for nothing.
struct SymbolEntries {
  // Packs what a symbol means into the entry stored in the Huffman table, so one lookup gives
  // kind, base value and extra bit count without a second table access.
  uint32_t literals[288];
  uint32_t distances[32];
  SymbolEntries() {
    typedef HuffmanTable H;
    for (int s = 0; s < 256; ++s) literals[s] = H::Entry(H::kValue, s);
    literals[256] = H::Entry(H::kEndBlock, 0);
    for (int s = 0; s < 29; ++s)
      literals[257 + s] = H::Entry(H::kBase, kLengthBase[s], kLengthExtra[s]);
    literals[286] = literals[287] = H::Entry(H::kInvalid, 0);
    for (int d = 0; d < 30; ++d)
      distances[d] = H::Entry(H::kBase, kDistanceBase[d], kDistanceExtra[d]);
    distances[30] = distances[31] = H::Entry(H::kInvalid, 0);
  }
};

const SymbolEntries& Symbols() {
  // Built on the first call and then shared by the decoders; the language makes this
  // initialisation thread-safe.
  static const SymbolEntries entries;
  return entries;
}

typedef HuffmanTable H;

// Free space that lets the fast loop skip its bounds checks: literals of one
// bit-buffer refill, one longest match, and a word of copy overrun.
const int kFastRoom = 64 + 258 + 8;
// A refill advances by at most 7 bytes and reads 8, so three of them touch no more than 22 bytes
// and stay on the quick path of Refill.
const int kFastInput = 32;  // input bytes for three refills of a word

// length bytes from out - distance (distance >= 1); copies a word at a
// time where the match does not overlap within a word, and may write up to
// 7 bytes past the match.
inline unsigned char* CopyMatch(unsigned char* out, int distance, int length) {
  const unsigned char* from = out - distance;
  unsigned char* const stop = out + length;
  // From distance 8 on, the 8 bytes read were all written before this step, so copying whole words
  // gives the same result as copying bytes.
  if (distance >= 8) {
    do {
      memcpy(out, from, 8);
      out += 8;
      from += 8;
    } while (out < stop);
  } else if (distance == 1) {
    // A match at distance 1 repeats the last byte.
    memset(out, *from, length);
  } else {
    while (out < stop) *out++ = *from++;
  }
  // Returns the true end of the match, so the next output overwrites the surplus bytes.
  return stop;
}

}  // namespace

FlateDecoder::FlateDecoder(FilterDecoder* source, int predictor, int columns, int colours, int bits)
    : ChainedDecoder(source) {
  if (predictor != 1) predictor_ = new RowPredictor(this, predictor, columns, colours, bits);
}

FlateDecoder::~FlateDecoder() { delete predictor_; }

void FlateDecoder::Reset() {
  source_->Reset();
  if (predictor_) predictor_->Reset();
  // Set before the header is checked, so that each early return below leaves a decoder that is
  // over and gives no bytes.
  endOfBlock_ = endOfData_ = true;
  finalBlock_ = false;
  pendingLength_ = 0;
  readPos_ = fillPos_ = 0;
  bits_ = 0;
  bitCount_ = 0;
  const int inputLength = TakeInput(source_, input_, OutputLimit(), &in_);
  inEnd_ = in_ + inputLength;
  if (inEnd_ - in_ < 2) return;
  const int cmf = in_[0], flg = in_[1];
  in_ += 2;
  // Requires method 8 (deflate), a header that is a multiple of 31, and no preset dictionary. The
  // common 78 9C passes: 120 * 256 + 156 = 30876 = 31 * 996.
  if ((cmf & 0x0F) != 8 || (cmf * 256 + flg) % 31 != 0 || (flg & 0x20)) return;
  // endOfBlock_ stays true, which makes Inflate begin by reading a block header.
  endOfData_ = false;
}

void FlateDecoder::Fail() {
  // With the pending match dropped as well, Ended() becomes true and the reading loops stop.
  endOfBlock_ = endOfData_ = true;
  pendingLength_ = 0;
}

void FlateDecoder::RefillSlowly() {
  // Takes single bytes where a whole word can no longer be read; bitCount_ may stay low once the
  // input is used up, which callers have to check.
  while (bitCount_ <= kWordBits - 8 && in_ < inEnd_) {
    bits_ |= static_cast<size_t>(*in_++) << bitCount_;
    bitCount_ += 8;
  }
}

uint32_t FlateDecoder::DecodeEntry(const HuffmanTable& table) {
  if (bitCount_ < HuffmanTable::kMaxBits) Refill();  // fewer only at the end
  const uint32_t e = table.Lookup(bits_);
  // Near the end the missing bits read as zeros and may look like a code. A code longer than the
  // bits that are left is therefore refused.
  if (H::KindOf(e) == H::kInvalid || H::Length(e) > bitCount_) return H::Entry(H::kInvalid, 0);
  TakeBits(H::Length(e));
  return e;
}

int FlateDecoder::GetRawChar() {
  // Reads from the window until it is empty, then inflates more; -1 means the data is over.
  while (readPos_ == fillPos_)
    if (!FillWindow()) return -1;
  return window_[readPos_++];
}

int FlateDecoder::GetChar() {
  if (predictor_) return predictor_->GetChar();
  return GetRawChar();
}

int FlateDecoder::LookChar() {
  if (predictor_) return predictor_->LookChar();
  while (readPos_ == fillPos_)
    if (!FillWindow()) return -1;
  return window_[readPos_];
}

// Inflates the next chunk behind the bytes already delivered, keeping the
// last kHistory bytes in front of it for matches.
bool FlateDecoder::FillWindow() {
  if (Ended()) return false;
  // Allocated on the first byte-wise read, so ReadAll without a predictor does not pay for it.
  if (window_.empty()) window_.resize(kHistory + kChunk);
  // FillWindow is called when all bytes are delivered, so only the history has to survive. The
  // last 32768 bytes move to the front, which still covers the longest distance, also for a match
  // that is pending across the move.
  if (fillPos_ == window_.size()) {
    memmove(window_.data(), window_.data() + fillPos_ - kHistory, kHistory);
    readPos_ = fillPos_ = kHistory;
  }
  unsigned char* base = window_.data();
  fillPos_ = Inflate(base + fillPos_, base + window_.size(), base) - base;
  // False when the data ended without a new byte, which lets the callers return -1.
  return readPos_ < fillPos_;
}

int FlateDecoder::ReadAll(unsigned char*& buffer, int size) {
  // Predicted rows have to be undone byte by byte, so the direct path below does not apply.
  if (predictor_) return FilterDecoder::ReadAll(buffer, size);
  Reset();
  const int limit = OutputLimit();
  int count = 0;
  while (!Ended() && count < limit) {
    if (count >= size - 1 && !GrowBuffer(buffer, size, count)) return -1;
    // Stops one byte short of the buffer's size and at the output limit, whichever is less.
    const int room = (size - 1 < limit ? size - 1 : limit) - count;
    // Passes the start of buffer as the start of history: the whole output stays in place, so no
    // window is needed.
    count = static_cast<int>(Inflate(buffer + count, buffer + count + room, buffer) - buffer);
  }
  // Copies may have written a few bytes past the output.
  if (count < size) memset(buffer + count, 0, size - count < 8 ? size - count : 8);
  return count;
}

unsigned char* FlateDecoder::Inflate(unsigned char* out, unsigned char* end,
                                     const unsigned char* start) {
  while (out < end) {
    // Comes first because the rest of a match belongs before whatever follows it, even if the
    // block has ended since.
    if (pendingLength_ > 0) {
      CopyPending(out, end);
    } else if (endOfBlock_) {
      if (endOfData_) break;
      if (finalBlock_) {
        endOfData_ = true;
        break;
      }
      // A bad block header ends the data; the next round of the loop then sees endOfData_ and
      // leaves.
      if (!StartBlock()) Fail();
    } else if (!compressed_) {
      out = CopyStored(out, end);
    } else if (end - out >= kFastRoom && inEnd_ - in_ >= kFastInput) {
      out = InflateFast(out, end, start);
    } else {
      InflateOne(out, end, start);
    }
  }
  return out;
}

// Copies what fits of the pending match, byte by byte (the match may
// overlap itself).
void FlateDecoder::CopyPending(unsigned char*& out, unsigned char* end) {
  int n = pendingLength_;
  // With a match of 10 and room for 4, four bytes are copied and 6 stay pending. The distance
  // remains right because out moves along with the copy.
  if (n > end - out) n = static_cast<int>(end - out);
  const unsigned char* from = out - pendingDistance_;
  for (int i = 0; i < n; ++i) out[i] = from[i];
  out += n;
  pendingLength_ -= n;
}

// A stored block's bytes; a missing byte ends the data after those read.
unsigned char* FlateDecoder::CopyStored(unsigned char* out, unsigned char* end) {
  int n = storedLeft_;
  if (n > end - out) n = static_cast<int>(end - out);
  // Compared before n is cut to the input, so a block that merely stops at the end of the output
  // is not taken for damage.
  const bool shortInput = inEnd_ - in_ < n;
  if (shortInput) n = static_cast<int>(inEnd_ - in_);
  memcpy(out, in_, n);
  in_ += n;
  storedLeft_ -= n;
  if (shortInput)
    Fail();
  else if (storedLeft_ == 0)
    endOfBlock_ = true;
  return out + n;
}

// One symbol with every check: near the end of the input or the output.
bool FlateDecoder::InflateOne(unsigned char*& out, unsigned char* end, const unsigned char* start) {
  const uint32_t e = DecodeEntry(literals_);
  switch (H::KindOf(e)) {
    case H::kValue:
      *out++ = static_cast<unsigned char>(H::Value(e));
      return true;
    case H::kEndBlock:
      endOfBlock_ = true;
      return true;
    case H::kBase:
      break;
    default:
      Fail();
      return false;
  }
  // Need is false only when the input is used up, so the extra bits would be incomplete.
  if (!Need(H::Extra(e))) {
    Fail();
    return false;
  }
  const int length = H::Value(e) + static_cast<int>(TakeBits(H::Extra(e)));
  const uint32_t d = DecodeEntry(distances_);
  if (H::KindOf(d) != H::kBase || !Need(H::Extra(d))) {
    Fail();
    return false;
  }
  const int distance = H::Value(d) + static_cast<int>(TakeBits(H::Extra(d)));
  if (distance > out - start) {  // before the start of the output
    Fail();
    return false;
  }
  pendingLength_ = length;
  pendingDistance_ = distance;
  // Writes what fits before end; Inflate copies the rest once there is room again.
  CopyPending(out, end);
  return true;
}

// Symbols while the input and the output have room for a whole step
// without checks; returns at the end of the block, on damage, or when
// either runs short.
unsigned char* FlateDecoder::InflateFast(unsigned char* out, unsigned char* end,
                                         const unsigned char* start) {
  while (end - out >= kFastRoom && inEnd_ - in_ >= kFastInput) {
    // One refill covers the literals that follow; since a code takes at least one bit, they cannot
    // outnumber the bits in the buffer.
    Refill();
    uint32_t e = literals_.Lookup(bits_);
    // Literals while the buffer holds a whole code.
    while (H::KindOf(e) == H::kValue) {
      TakeBits(H::Length(e));
      *out++ = static_cast<unsigned char>(H::Value(e));
      // Stops before a lookup that might see only part of a code.
      if (bitCount_ < HuffmanTable::kMaxBits) break;
      e = literals_.Lookup(bits_);
    }
    // Here e is a literal that has already been written, so go back for a refill and a new check
    // of the room.
    if (H::KindOf(e) == H::kValue) continue;
    if (H::KindOf(e) != H::kBase) {
      if (H::KindOf(e) == H::kEndBlock) {
        TakeBits(H::Length(e));
        endOfBlock_ = true;
      } else {
        Fail();
      }
      return out;
    }
    TakeBits(H::Length(e));
    // Enough for the longest length extra, 5 bits, plus a whole distance code, so neither needs a
    // check for missing bits.
    if (bitCount_ < 5 + HuffmanTable::kMaxBits) Refill();
    const int length = H::Value(e) + static_cast<int>(TakeBits(H::Extra(e)));
    const uint32_t d = distances_.Lookup(bits_);
    if (H::KindOf(d) != H::kBase) {
      Fail();
      return out;
    }
    TakeBits(H::Length(d));
    // Distances have at most 13 extra bits.
    if (bitCount_ < 13) Refill();
    const int distance = H::Value(d) + static_cast<int>(TakeBits(H::Extra(d)));
    if (distance > out - start) {
      Fail();
      return out;
    }
    // May write up to 7 bytes beyond the match; the room checked at the top of the loop keeps them
    // inside the buffer.
    out = CopyMatch(out, distance, length);
  }
  return out;
}

bool FlateDecoder::StartBlock() {
  if (!Need(3)) return false;
  finalBlock_ = TakeBits(1) != 0;
  const int type = static_cast<int>(TakeBits(2));
  endOfBlock_ = false;
  switch (type) {
    case 0: {
      // Back to whole bytes: the bytes still in the bit buffer are read again.
      TakeBits(bitCount_ & 7);
      // Steps back over whole bytes that were loaded but not used. With 21 bits left, 5 are
      // dropped above, 16 remain and in_ goes back by 2.
      in_ -= bitCount_ >> 3;
      // Refill ORs new bits in, so bits left over from before would spoil them.
      bits_ = 0;
      bitCount_ = 0;
      if (inEnd_ - in_ < 4) return false;
      const unsigned int len = in_[0] | in_[1] << 8;
      const unsigned int nlen = in_[2] | in_[3] << 8;
      in_ += 4;
      // The second count is the complement of the first: 5 goes with 0xFFFA. A mismatch means the
      // stream is damaged.
      if ((len ^ 0xFFFFu) != nlen) return false;
      compressed_ = false;
      storedLeft_ = static_cast<int>(len);
      if (storedLeft_ == 0) endOfBlock_ = true;
      return true;
    }
    case 1: {
      compressed_ = true;
      // Consecutive fixed blocks reuse the tables already built.
      if (fixedTables_) return true;
      unsigned char lengths[288 + 30];
      // The four literal groups fill the code space exactly: 144/256 + 112/512 + 24/128 + 8/256 =
      // 1.
      memset(lengths, 8, 144);
      memset(lengths + 144, 9, 112);
      memset(lengths + 256, 7, 24);
      memset(lengths + 280, 8, 8);
      memset(lengths + 288, 5, 30);
      literals_.Build(lengths, 288, Symbols().literals);
      distances_.Build(lengths + 288, 30, Symbols().distances);
      fixedTables_ = true;
      return true;
    }
    case 2:
      compressed_ = true;
      // Cleared before reading, because the tables are overwritten even when the block turns out
      // to be damaged.
      fixedTables_ = false;
      return ReadDynamicTables();
    default:
      return false;
  }
}

bool FlateDecoder::ReadDynamicTables() {
  if (!Need(14)) return false;
  const int hlit = static_cast<int>(TakeBits(5)) + 257;
  const int hdist = static_cast<int>(TakeBits(5)) + 1;
  const int hclen = static_cast<int>(TakeBits(4)) + 4;
  // Five bits allow up to 32 distance codes, but only 30 have a meaning.
  if (hlit > 288 || hdist > 30) return false;
  unsigned char lengths[288 + 32] = {};
  for (int i = 0; i < hclen; ++i) {
    if (!Need(3)) return false;
    // Symbols beyond the hclen that were sent keep length 0 and so have no code.
    lengths[kCodeLengthOrder[i]] = static_cast<unsigned char>(TakeBits(3));
  }
  // Borrows the distance table, which is free until the real distance lengths are known.
  HuffmanTable& codeLengths = distances_;  // rebuilt below
  if (!codeLengths.Build(lengths, 19)) return false;
  memset(lengths, 0, sizeof lengths);
  const int total = hlit + hdist;
  // Literal and distance lengths form one sequence, so a repeat may run across the border between
  // them.
  for (int n = 0; n < total;) {
    const uint32_t e = DecodeEntry(codeLengths);
    if (H::KindOf(e) != H::kValue) return false;
    const int symbol = H::Value(e);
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
      // Symbol 16 repeats the previous length 3 to 6 times; 17 writes 3 to 10 zeros and 18 writes
      // 11 to 138.
      repeat = 3 + static_cast<int>(TakeBits(2));
    } else if (symbol == 17) {
      if (!Need(3)) return false;
      repeat = 3 + static_cast<int>(TakeBits(3));
    } else {
      if (!Need(7)) return false;
      repeat = 11 + static_cast<int>(TakeBits(7));
    }
    // Keeps the memset within the announced count, and thus within lengths.
    if (n + repeat > total) return false;
    memset(lengths + n, value, repeat);
    n += repeat;
  }
  // The sequence is split at hlit. Building the distance table comes last, as it replaces the
  // code-length code used by the loop.
  return literals_.Build(lengths, hlit, Symbols().literals) &&
         distances_.Build(lengths + hlit, hdist, Symbols().distances);
}
