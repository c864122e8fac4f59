/*
 * Checks the LZW decoder against streams built bit by bit in memory. CodeWriter packs the codes,
 * Codes9 and LiteralsOnly turn lists of codes or plain bytes into streams with it, and Decode runs
 * such a stream through a decoder without a predictor. The tests cover string codes and broken
 * streams, the change of code width under both EarlyChange settings, the restart after a full
 * table, and row prediction behind the decoder.
 */
#include <gtest/gtest.h>

#include "LzwDecoder.h"
#include "VectorFiles.h"

namespace {

// Codes packed most significant bit first.
class CodeWriter {
 public:
  // Put(256, 9) appends 0x80 and 0x00 and leaves used_ at 1, so the next code goes on inside the
  // second byte. A used_ of 0 means the last byte is full or none exists yet; unused bits at the
  // end stay 0.
  void Put(unsigned code, int width) {
    for (int i = width - 1; i >= 0; --i) {
      if (used_ == 0) bytes.push_back(0);
      bytes.back() |= ((code >> i) & 1u) << (7 - used_);
      used_ = (used_ + 1) & 7;
    }
  }
  Bytes bytes;

 private:
  int used_ = 0;
};

// Encodes every byte as a literal code, widening the codes as a decoder
// with this EarlyChange expects; without clear codes of its own, so past a
// full table the codes start over at 9 bits.
Bytes LiteralsOnly(const Bytes& data, int early) {
  CodeWriter w;
  w.Put(256, 9);
  int next = 258, width = 9;
  bool first = true;
  for (unsigned char byte : data) {
    if (next + early > 4097) {
      next = 258;
      width = 9;
      first = true;
    }
    w.Put(byte, width);
    // The first code after a start defines no entry, as there is no previous string to extend;
    // each later one defines one. With early 1 the 254th literal brings next to 511 and the 255th
    // is written in 10 bits; with early 0 the change comes one literal later.
    if (!first) ++next;
    first = false;
    width = next + early >= 2048 ? 12 : next + early >= 1024 ? 11 : next + early >= 512 ? 10 : 9;
  }
  // The end code takes the width reached after the last literal, as the decoder expects it there.
  w.Put(257, width);
  return w.bytes;
}

Bytes Decode(const Bytes& input, int early = 1) {
  MemorySource source(input.data(), static_cast<int>(input.size()));
  LzwDecoder decoder(&source, 1, 1, 1, 8, early);
  return DecodeAll(&decoder);
}

// Only for short lists: the width stays at 9 bits however many codes are given.
Bytes Codes9(std::initializer_list<unsigned> codes) {
  CodeWriter w;
  for (unsigned c : codes) w.Put(c, 9);
  return w.bytes;
}

// In "code being defined", 258 arrives while it is still the next free entry, so it stands for the
// previous string plus its own first byte: A, then AA. Code 300 lies beyond the next entry and
// ends the output, so the C after it is not decoded.
TEST(LzwDecoder, SmallStreams) {
  struct Case {
    const char* what;
    Bytes input;
    Bytes want;
  } cases[] = {
      {"strings", Codes9({256, 'A', 'B', 258, 257}), ToBytes("ABAB")},
      {"no leading clear", Codes9({'A', 'B', 258, 257}), ToBytes("ABAB")},
      {"code being defined", Codes9({256, 'A', 258, 257}), ToBytes("AAA")},
      {"clear in the middle", Codes9({'A', 256, 'B', 258, 257}), ToBytes("ABBB")},
      {"first code no literal", Codes9({258, 'A', 257}), {}},
      {"first code after clear no literal", Codes9({'A', 256, 259, 257}), ToBytes("A")},
      {"code past the next entry", Codes9({'A', 'B', 300, 'C', 257}), ToBytes("AB")},
      {"no end code", Codes9({'A', 'B'}), ToBytes("AB")},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.input), c.want) << c.what;
}

// 600 literals bring next to 857, which crosses only the step from 9 to 10 bits. The wrong setting
// misreads the code at that step, so the output must differ.
TEST(LzwDecoder, EarlyChangeWidensOneCodeEarlier) {
  Bytes data;
  for (int i = 0; i < 600; ++i) data.push_back(static_cast<unsigned char>(i * 7));
  for (int early : {0, 1}) {
    Bytes stream = LiteralsOnly(data, early);
    EXPECT_EQ(Decode(stream, early), data) << early;
    EXPECT_NE(Decode(stream, 1 - early), data) << early;
  }
}

// A round takes 3841 literals with early 0 and 3840 with early 1, so 9000 bytes start over twice.
// Adding i / 256 keeps the data from repeating every 256 bytes.
TEST(LzwDecoder, CodesStartOverAfterAFullTable) {
  Bytes data;
  for (int i = 0; i < 9000; ++i) data.push_back(static_cast<unsigned char>(i * 13 + i / 256));
  for (int early : {0, 1}) EXPECT_EQ(Decode(LiteralsOnly(data, early), early), data) << early;
}

TEST(LzwDecoder, PredictorAndBinaryFlag) {
  // Two PNG rows of 2 bytes with tag 2 (Up).
  Bytes input = Codes9({2, 1, 1, 2, 1, 1, 257});
  MemorySource source(input.data(), static_cast<int>(input.size()));
  LzwDecoder decoder(&source, 12, 2, 1, 8, 1);
  EXPECT_EQ(DecodeAll(&decoder), Bytes({1, 1, 2, 2}));
  EXPECT_TRUE(decoder.IsBinary(true));
  EXPECT_FALSE(decoder.IsBinary(false));
}

}  // namespace
