/*
 * Feeds hand-built zlib streams to FlateDecoder and compares what comes out. For broken input the
 * expected result is the bytes decoded before the fault, with no error value. Inflate runs a
 * stream without a predictor and FixedLiterals builds a plain good one; the other cases drive
 * DeflateWriter directly. The streams carry no checksum at their end, so these tests also rely on
 * the decoder giving its output without one.
 */
#include <gtest/gtest.h>

#include "DeflateWriter.h"
#include "FlateDecoder.h"
#include "VectorFiles.h"

namespace {

Bytes Inflate(const Bytes& input, int* count = nullptr) {
  MemorySource source(input.data(), static_cast<int>(input.size()));
  FlateDecoder decoder(&source, 1, 1, 1, 8);
  return DecodeAll(&decoder, count);
}

// One final block of type 1 (fixed codes), closed by the end symbol 256.
Bytes FixedLiterals(const char* text) {
  DeflateWriter w;
  w.BlockHeader(true, 1);
  for (const char* p = text; *p; ++p) w.FixedSymbol(static_cast<unsigned char>(*p));
  w.FixedSymbol(256);
  return w.bytes();
}

TEST(FlateDecoder, Headers) {
  Bytes good = FixedLiterals("abc");
  EXPECT_EQ(Inflate(good), ToBytes("abc"));
  // 0x78BB is 31 * 997 and so passes the header check; only its dictionary bit (0x20) is left as a
  // reason to refuse it.
  struct Case {
    const char* what;
    unsigned char cmf, flg;
  } bad[] = {
      {"check fails", 0x78, 0x9D},
      {"not deflate", 0x79, 0x9C},
      {"preset dictionary", 0x78, 0xBB},
  };
  for (const Case& c : bad) {
    Bytes input = good;
    input[0] = c.cmf;
    input[1] = c.flg;
    int count = -2;
    EXPECT_TRUE(Inflate(input, &count).empty()) << c.what;
    // A refused header reads as an empty stream with count 0, not as a negative count.
    EXPECT_EQ(count, 0) << c.what;
  }
  EXPECT_TRUE(Inflate({0x78}).empty());
}

// A block without output is not the end of the data: the decoder must go on to the next block
// within the same read.
TEST(FlateDecoder, EmptyStoredBlockThenFixed) {
  DeflateWriter w;
  w.Stored(false, {});
  w.BlockHeader(true, 1);
  w.FixedSymbol('x');
  w.FixedSymbol(256);
  EXPECT_EQ(Inflate(w.bytes()), ToBytes("x"));
}

// The match starts one byte back and reads bytes it has just written, so one literal grows to 1 +
// 258 = 259 bytes.
TEST(FlateDecoder, OverlappingMatchRepeatsTheLastByte) {
  DeflateWriter w;
  w.BlockHeader(true, 1);
  w.FixedSymbol('z');
  w.FixedSymbol(285);  // length 258
  w.FixedDistance(0);  // distance 1
  w.FixedSymbol(256);
  EXPECT_EQ(Inflate(w.bytes()), Bytes(259, 'z'));
}

TEST(FlateDecoder, BadCodesEndTheOutput) {
  struct Case {
    const char* what;
    int symbol;    // after the literal "ab"
    int distance;  // -1: none written
  } cases[] = {
      {"length symbol 286", 286, 0},
      {"length symbol 287", 287, 0},
      {"distance 30", 257, 30},
      {"distance 31", 257, 31},
      {"distance before the start", 257, 3},  // distance 4 of 2 bytes
  };
  for (const Case& c : cases) {
    DeflateWriter w;
    w.BlockHeader(true, 1);
    w.FixedSymbol('a');
    w.FixedSymbol('b');
    w.FixedSymbol(c.symbol);
    if (c.distance >= 0) w.FixedDistance(c.distance);
    // Valid literals follow the bad code, so a decoder that skipped it and carried on would show
    // them in the output.
    for (int i = 0; i < 10; ++i) w.FixedSymbol('c');
    w.FixedSymbol(256);
    EXPECT_EQ(Inflate(w.bytes()), ToBytes("ab")) << c.what;
  }
}

TEST(FlateDecoder, BadBlocksEndTheOutput) {
  DeflateWriter reserved;
  reserved.BlockHeader(true, 3);
  EXPECT_TRUE(Inflate(reserved.bytes()).empty());

  DeflateWriter badLength;
  badLength.Stored(true, ToBytes("abc"));
  Bytes input = badLength.bytes();
  // Bytes 0 and 1 are the zlib header, 2 the block header, 3 and 4 LEN, 5 and 6 NLEN.
  input[5] ^= 1;  // NLEN no longer the complement
  EXPECT_TRUE(Inflate(input).empty());
}

// Dynamic block headers whose code-length sequence is damaged.
TEST(FlateDecoder, BadDynamicHeaders) {
  // hlit and hdist are stored less 257 and less 1: 0 and 0 announce 258 lengths, and hdist 30
  // means 31 distance codes where deflate has 30.
  struct Case {
    const char* what;
    int hlit, hdist;
    int first;  // first code-length symbol
  } cases[] = {
      {"repeat with nothing before", 0, 0, 16},
      {"zeros past the end", 0, 0, 18},
      {"too many distances", 0, 30, 0},
  };
  for (const Case& c : cases) {
    DeflateWriter w;
    w.BlockHeader(true, 2);
    w.Bits(c.hlit, 5);
    w.Bits(c.hdist, 5);
    w.Bits(15, 4);  // all 19 code-length lengths follow
    // Every code-length symbol gets a 5-bit code.
    for (int i = 0; i < 19; ++i) w.Bits(5, 3);
    // Canonical code of symbol s among 19 codes of 5 bits is s.
    for (int k = 0; k < 200; ++k) {
      w.Code(c.first, 5);
      if (c.first == 16) w.Bits(3, 2);
      // Symbol 18 with extra bits 127 stands for 11 + 127 = 138 zeros, so the second one passes
      // the 258 lengths announced.
      if (c.first == 18) w.Bits(127, 7);
    }
    EXPECT_TRUE(Inflate(w.bytes()).empty()) << c.what;
  }
}

TEST(FlateDecoder, TruncatedDataGivesThePrefix) {
  DeflateWriter w;
  w.Stored(false, ToBytes("stored-part "));
  w.BlockHeader(true, 1);
  for (const char* p = "fixed-part"; *p; ++p) w.FixedSymbol(static_cast<unsigned char>(*p));
  w.FixedSymbol(256);
  const Bytes& full = w.bytes();
  Bytes whole = Inflate(full);
  EXPECT_EQ(whole, ToBytes("stored-part fixed-part"));
  // Cuts at every byte, from empty input to one byte short; each result must be a prefix of the
  // whole, with nothing made up at the cut.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    Bytes got = Inflate(Bytes(full.begin(), full.begin() + cut));
    ASSERT_LE(got.size(), whole.size());
    EXPECT_TRUE(std::equal(got.begin(), got.end(), whole.begin())) << cut;
  }
  // Inside the stored block every byte read is delivered.
  EXPECT_EQ(Inflate(Bytes(full.begin(), full.begin() + 2 + 5 + 6)), ToBytes("stored"));
}

TEST(FlateDecoder, PredictedRows) {
  DeflateWriter w;
  // Two rows of a tag byte and four data bytes. Tag 2 (PNG Up) adds the row above, taken as zero
  // for the first: 1 2 3 4, then 1+1, 1+2, 1+3, 1+4.
  w.Stored(true, {2, 1, 2, 3, 4, 2, 1, 1, 1, 1});
  MemorySource source(w.bytes().data(), static_cast<int>(w.bytes().size()));
  FlateDecoder decoder(&source, 12, 4, 1, 8);
  EXPECT_EQ(DecodeAll(&decoder), Bytes({1, 2, 3, 4, 2, 3, 4, 5}));
  EXPECT_TRUE(decoder.IsBinary(false));  // the source is asked with true
  // Goes back to the start, so that the first raw byte is the first row's tag.
  decoder.Reset();
  EXPECT_EQ(decoder.GetRawChar(), 2);  // the tag byte, before prediction
}

TEST(FlateDecoder, BombStopsAtTheOutputLimit) {
  // Stored-free bomb: one literal, then endless matches of 258 bytes.
  DeflateWriter w;
  w.BlockHeader(true, 1);
  w.FixedSymbol('b');
  // Unlimited, this would give 1 + 40000 * 258 = 10,320,001 bytes, about ten times the limit set
  // below.
  for (int i = 0; i < 40000; ++i) {
    w.FixedSymbol(285);
    w.FixedDistance(0);
  }
  w.FixedSymbol(256);
  int saved = FilterDecoder::OutputLimit();
  FilterDecoder::SetOutputLimit(1 << 20);
  int count = 0;
  Bytes got = Inflate(w.bytes(), &count);
  // Put back before the checks, so that a failure cannot leave the small limit to later tests.
  FilterDecoder::SetOutputLimit(saved);
  EXPECT_EQ(count, 1 << 20);
  EXPECT_EQ(got, Bytes(1 << 20, 'b'));
}

TEST(FlateDecoder, ByteByByteMatchesReadAll) {
  Bytes input = FixedLiterals("line one\r\nline two");
  MemorySource source(input.data(), static_cast<int>(input.size()));
  FlateDecoder decoder(&source, 1, 1, 1, 8);
  // DecodeAll is not used here, so the test resets the decoder itself before the first read.
  decoder.Reset();
  char line[32];
  ASSERT_NE(decoder.GetLine(line, sizeof line), nullptr);
  EXPECT_STREQ(line, "line one");
  ASSERT_NE(decoder.GetLine(line, sizeof line), nullptr);
  EXPECT_STREQ(line, "line two");
  EXPECT_EQ(decoder.GetLine(line, sizeof line), nullptr);
}

}  // namespace
