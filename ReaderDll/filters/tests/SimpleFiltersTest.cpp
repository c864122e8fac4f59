/*
 * Checks the ASCII85, ASCIIHex and run-length decoders on short inputs held in memory. The case
 * tables go through a shared Decode template that reads a whole stream, while the last test calls
 * a decoder directly to check peeking. Many cases leave out the end marker or stop inside a group,
 * where the decoders must still deliver what is complete.
 */
#include <gtest/gtest.h>

#include "Ascii85Decoder.h"
#include "AsciiHexDecoder.h"
#include "RunLengthDecoder.h"
#include "VectorFiles.h"

namespace {

template <class Decoder>
Bytes Decode(const Bytes& input) {
  MemorySource source(input.data(), static_cast<int>(input.size()));
  Decoder decoder(&source);
  return DecodeAll(&decoder);
}

// The input ends at its first NUL, so data with zero bytes has to be built as Bytes instead.
struct TextCase {
  const char* input;
  Bytes want;
};

// A short group of n characters gives n - 1 bytes, so a lone "!" gives none. "@/" holds the digits
// 31 and 14; filled up with 84s they make 1627431249, whose top byte is 97, an "a". Filling with
// zeros would give 96.
TEST(Ascii85Decoder, Cases) {
  const TextCase cases[] = {
      {"87cURD]i,\"Ebo80~>", ToBytes("Hello World!")},
      {"87cUR\nD]i,\"\r\nEbo80~>", ToBytes("Hello World!")},
      {"z~>", Bytes(4, 0)},
      {"zz", Bytes(8, 0)},
      {"@/~>", ToBytes("a")},
      {"@/", ToBytes("a")},
      {"~>87cUR", {}},
      {"", {}},
      {"!", {}},
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(Decode<Ascii85Decoder>(ToBytes(c.input)), c.want) << c.input;
  // A space is data, not white space.
  EXPECT_NE(Decode<Ascii85Decoder>(ToBytes("87cU RD]i,\"Ebo80~>")), ToBytes("Hello World!"));
}

// Characters outside the digit range still count as digits here, even 0x00; skipping one would
// change the size.
TEST(Ascii85Decoder, OutOfRangeCharactersDoNotFault) {
  Bytes input = {'{', '|', '}', 0xFF, 0x00, 'v', 'w'};
  EXPECT_EQ(Decode<Ascii85Decoder>(input).size(), 5u);  // 4 + a short group of 2
}

// A last digit without a partner becomes the high half of a byte whose low half is 0, so "414>"
// ends in 0x40.
TEST(AsciiHexDecoder, Cases) {
  const TextCase cases[] = {
      {"4142>", ToBytes("AB")},
      {"414>", {0x41, 0x40}},
      {"41 4 2>", ToBytes("AB")},
      {"6a6B>", ToBytes("jk")},
      {"4x>", {0x40}},
      {"41", ToBytes("A")},
      {">4142", {}},
      {"41\t\n42\f>", ToBytes("AB")},
      {"4", {0x40}},
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(Decode<AsciiHexDecoder>(ToBytes(c.input)), c.want) << c.input;
}

// A length byte below 128 copies that many bytes plus one; above 128 it repeats the next byte 257
// minus length times, so 254 gives three and 129 gives 128. 128 itself ends the data.
TEST(RunLengthDecoder, Cases) {
  struct Case {
    Bytes input;
    Bytes want;
  } cases[] = {
      {{2, 'x', 'y', 'z', 254, 'q', 128}, ToBytes("xyzqqq")},
      {{129, 'a'}, Bytes(128, 'a')},
      {{255, 'b', 0, 'c'}, ToBytes("bbc")},
      {{128, 0, 'x'}, {}},
      {{5, 'a', 'b'}, ToBytes("ab")},  // cut short: only the bytes read
      {{200}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode<RunLengthDecoder>(c.input), c.want);
}

TEST(SimpleFilters, LookCharDoesNotConsume) {
  Bytes input = ToBytes("4142>");
  MemorySource source(input.data(), 5);
  AsciiHexDecoder decoder(&source);
  // Reading here goes around DecodeAll, so the decoder is reset by hand first.
  decoder.Reset();
  EXPECT_EQ(decoder.LookChar(), 'A');
  EXPECT_EQ(decoder.GetChar(), 'A');
  EXPECT_EQ(decoder.LookChar(), 'B');
  EXPECT_EQ(decoder.GetChar(), 'B');
  EXPECT_EQ(decoder.GetChar(), -1);
  EXPECT_FALSE(decoder.IsBinary(true));
  EXPECT_EQ(decoder.GetBaseStream(), &source);
}

}  // namespace
