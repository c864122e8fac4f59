/*
 * Checks CcittFaxDecoder by the bytes it puts out for given data and parameters. Load takes coded
 * data and expected rows from fixture files, while hand-written bit strings, noise and damaged
 * copies stand for broken input. Decode runs one input through a fresh decoder, and the tests
 * compare the result with known rows or check that it holds only complete ones. The tests of the
 * output cap and of Reset drive GetChar themselves, because Decode keeps its decoder to itself.
 */
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "CcittFaxDecoder.h"
#include "DecodeAll.h"
#include "TestFiles.h"

namespace {

// The same seven values, in the same order, as in a fixture's header line and the decoder's
// constructor. endOfBlock starts true, so the tests with hand-made lines clear it.
struct Params {
  int k = 0;
  bool endOfLine = false, encodedByteAlign = false;
  int columns = 1728, rows = 0;
  bool endOfBlock = true, blackIs1 = false;
};

Bytes ReadFile(const std::string& path) {
  Bytes data;
  // ADD_FAILURE marks the test as failed but does not leave the function, so the caller goes on
  // with whatever data holds.
  if (!ReadFileBytes(path, &data)) ADD_FAILURE() << "missing fixture " << path;
  return data;
}

// A fixture: coded data, its parameters and the reference decoder's rows.
struct Fixture {
  Bytes coded;
  Params params;
  Bytes rows;
};

// Splits the .ref file at its first newline: the seven numbers stand before it, the raw rows after
// it. Later newline bytes are pixel data.
Fixture Load(const std::string& name) {
  Fixture fx;
  fx.coded = ReadFile("fixtures/ccitt/" + name + ".bin");
  Bytes ref = ReadFile("fixtures/ccitt/" + name + ".ref");
  size_t eol = 0;
  while (eol < ref.size() && ref[eol] != '\n') ++eol;
  std::string header(ref.begin(), ref.begin() + eol);
  // %d needs int targets, so the flags become bools only afterwards. A header that ends early
  // leaves the remaining flags 0, endOfBlock included, whatever Params starts with.
  int eolFlag = 0, align = 0, eob = 0, black = 0;
  Params& p = fx.params;
  sscanf(header.c_str(), "%d %d %d %d %d %d %d", &p.k, &eolFlag, &align, &p.columns, &p.rows, &eob,
         &black);
  p.endOfLine = eolFlag != 0;
  p.encodedByteAlign = align != 0;
  p.endOfBlock = eob != 0;
  p.blackIs1 = black != 0;
  // Without a newline rows stays empty, which CrossCheck reports as a failure.
  if (eol < ref.size()) fx.rows.assign(ref.begin() + eol + 1, ref.end());
  return fx;
}

Bytes Decode(const Bytes& coded, const Params& p) {
  MemorySource source(coded.data(), static_cast<int>(coded.size()));
  CcittFaxDecoder decoder(&source, p.k, p.endOfLine, p.encodedByteAlign, p.columns, p.rows,
                          p.endOfBlock, p.blackIs1);
  return DecodeAll(&decoder);
}

// Clears the bits past the last column of every row (their value is the
// decoder's own padding).
Bytes Unpadded(Bytes rows, int columns) {
  const size_t rowBytes = (columns + 7) / 8;
  // A width divisible by 8 has no padding, and the mask below would come out as 0 and wipe the
  // last byte of each row.
  if (columns % 8 == 0) return rows;
  const unsigned char mask = static_cast<unsigned char>(0xFF << (8 - columns % 8));
  // With 13 columns a row takes 2 bytes and 13 % 8 is 5, so the mask is 0xF8 and keeps the upper
  // five bits of bytes 1, 3, 5 and so on.
  for (size_t i = rowBytes - 1; i < rows.size(); i += rowBytes) rows[i] &= mask;
  return rows;
}

// Packs a string of '0' and '1' most significant bit first, zero-padded.
Bytes Bits(const std::string& s) {
  // The size rounds up and the bytes start at zero, so "001" gives the single byte 0x20. No mode
  // code consists of zeros alone, so the padding cannot add a line.
  Bytes out((s.size() + 7) / 8);
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '1') out[i / 8] |= 0x80 >> (i % 8);
  return out;
}

class CrossCheck : public testing::TestWithParam<const char*> {};

TEST_P(CrossCheck, DecodesTheSameBitsAsTheReferenceDecoder) {
  Fixture fx = Load(GetParam());
  // An empty reference would let a decoder that puts out nothing pass.
  ASSERT_FALSE(fx.rows.empty());
  Bytes out = Decode(fx.coded, fx.params);
  const size_t rowBytes = (fx.params.columns + 7) / 8;
  ASSERT_EQ(out.size(), fx.rows.size());
  ASSERT_EQ(out.size() % rowBytes, 0u);
  EXPECT_TRUE(Unpadded(out, fx.params.columns) == Unpadded(fx.rows, fx.params.columns));
}

INSTANTIATE_TEST_SUITE_P(
    Ccitt, CrossCheck,
    testing::Values("tiff_g31d_page", "tiff_g32d_page", "tiff_g4_page", "tiff_g31dfill_page",
                    "tiff_g32dfill_page", "tiff_g31d_noise", "tiff_g32d_noise", "tiff_g4_noise",
                    "tiff_g31dfill_noise", "tiff_g32dfill_noise", "tiff_g4_wide", "tiff_g31d_wide",
                    "gs_g4_plain", "gs_g4_eol", "gs_g4_align", "gs_g4_eolalign", "gs_g4_eob",
                    "gs_g4_eoleob", "gs_k0_plain", "gs_k0_eol", "gs_k0_align", "gs_k0_eolalign",
                    "gs_k0_eob", "gs_k0_eoleob", "gs_k2_plain", "gs_k2_eol", "gs_k2_align",
                    "gs_k2_eolalign", "gs_k2_eob", "gs_k2_eoleob", "gs_k4_eolaligneob",
                    "gs_g4_blank"));

TEST(CcittFaxDecoder, BlankGroup4PageIsWhiteRows) {
  Fixture fx = Load("gs_g4_blank");
  Bytes out = Decode(fx.coded, fx.params);
  // 1728 columns at eight pixels a byte make 216 bytes a row.
  ASSERT_EQ(out.size(), 30u * 216u);
  EXPECT_EQ(out, Bytes(out.size(), 0xFF));
  fx.params.blackIs1 = true;
  EXPECT_EQ(Decode(fx.coded, fx.params), Bytes(out.size(), 0x00));
}

TEST(CcittFaxDecoder, ColumnsZeroMeans1728) {
  Fixture fx = Load("gs_g4_blank");
  Bytes want = Decode(fx.coded, fx.params);
  // Nothing but the width changes, so the outputs can only agree if 0 selects the width the
  // fixture was coded with.
  fx.params.columns = 0;
  EXPECT_EQ(Decode(fx.coded, fx.params), want);
}

TEST(CcittFaxDecoder, ColumnsOutsideSixteenBitsAreRefused) {
  Bytes blankLines(8, 0xFF);  // each bit: V0, one empty line
  Params p;
  p.k = -1;
  p.endOfBlock = false;
  // The values lie on both sides of the accepted range. The largest is one where rounding up to
  // bytes by adding 7 would overflow an int.
  for (int columns : {-1, -1728, 65536, 100000, 0x7FFFFFFF}) {
    p.columns = columns;
    EXPECT_TRUE(Decode(blankLines, p).empty()) << columns;
  }
  p.columns = 65535;
  // Eight bytes hold 64 one-bit lines, and (65535 + 7) / 8 is 8192 bytes a row.
  EXPECT_EQ(Decode(blankLines, p).size(), 64u * 8192u);
}

TEST(CcittFaxDecoder, FlagsMatchingTheDataGiveTheSameRows) {
  // The fill and two-dimensional fixtures code the same page, so this one result serves as the
  // reference for both.
  Bytes plain = Decode(Load("tiff_g31d_page").coded, Load("tiff_g31d_page").params);
  Fixture aligned = Load("tiff_g31dfill_page");
  EXPECT_EQ(Decode(aligned.coded, aligned.params), plain);
  Fixture twoDim = Load("tiff_g32dfill_page");
  EXPECT_EQ(Decode(twoDim.coded, twoDim.params), plain);
}

TEST(CcittFaxDecoder, RowsEndTheOutputWithoutEndOfBlock) {
  Fixture fx = Load("tiff_g31d_page");
  Bytes whole = Decode(fx.coded, fx.params);
  fx.params.rows = 3;
  Bytes out = Decode(fx.coded, fx.params);
  ASSERT_EQ(out.size(), 3u * 216u);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), whole.begin()));
}

TEST(CcittFaxDecoder, TruncatedDataEndsAtTheLastCompleteLine) {
  for (const char* name : {"tiff_g4_page", "tiff_g32d_noise", "gs_k0_eol"}) {
    Fixture fx = Load(name);
    Bytes whole = Decode(fx.coded, fx.params);
    const size_t rowBytes = (fx.params.columns + 7) / 8;
    // Starts at cut 0, so empty input is covered too; the step of 5 bytes limits the number of
    // decodes.
    for (size_t cut = 0; cut < fx.coded.size(); cut += 5) {
      Bytes part(fx.coded.begin(), fx.coded.begin() + cut);
      Bytes out = Decode(part, fx.params);
      ASSERT_EQ(out.size() % rowBytes, 0u) << name << " " << cut;
      // Must come before the comparison, which would read past the end of whole if out were
      // longer.
      ASSERT_LE(out.size(), whole.size()) << name << " " << cut;
      ASSERT_TRUE(std::equal(out.begin(), out.end(), whole.begin())) << name << " " << cut;
    }
  }
}

// Eight-column Group 4 lines written by hand.
struct HandLines {
  const char* what;
  const char* bits;
  int rows;  // complete rows before the output ends
};

class Hand : public testing::TestWithParam<HandLines> {};

TEST_P(Hand, EndsAfterTheLastSoundLine) {
  Params p;
  p.k = -1;
  p.columns = 8;
  p.endOfBlock = false;
  // Eight columns make one byte a row, so the output size is the row count.
  EXPECT_EQ(Decode(Bits(GetParam().bits), p).size(), static_cast<size_t>(GetParam().rows))
      << GetParam().what;
}

// Adjacent literals join into one bit string, each piece being one code word. The row count covers
// the lines before the faulty one; where the change is held at the line end the line still counts,
// hence 3.
INSTANTIATE_TEST_SUITE_P(Ccitt, Hand,
                         testing::Values(
                             // Horizontal: white 0, black 8; then VL1 from b1 = 0 lands at -1.
                             HandLines{"change left of the line start",
                                       "001"
                                       "00110101"
                                       "000101"
                                       "010",
                                       1},
                             // V0 (white line); horizontal white 4, black 2 (a0 = 6); VL3 from
                             // b1 = 8 lands at 5, left of a0.
                             HandLines{"change running backwards",
                                       "1"
                                       "001"
                                       "1011"
                                       "11"
                                       "0000010",
                                       1},
                             // VR3 from b1 = 8 would pass the line end: held at the end.
                             HandLines{"change past the line end",
                                       "1"
                                       "0000011"
                                       "1",
                                       3},
                             // An extension code is not a mode.
                             HandLines{"unknown mode code",
                                       "1"
                                       "0000001111",
                                       1},
                             // A black run code that does not exist.
                             HandLines{"bad run code",
                                       "1"
                                       "001"
                                       "0111"
                                       "000000000000",
                                       1}));

TEST(CcittFaxDecoder, OutputStopsAtTheCap) {
  // Every bit is one empty 65535-pixel line: 8192 bytes of output per bit.
  Bytes bomb(40000, 0xFF);
  MemorySource source(bomb.data(), static_cast<int>(bomb.size()));
  CcittFaxDecoder decoder(&source, -1, false, false, 65535, 0, false, false);
  decoder.Reset();
  // The 320000 lines would come to 2621440000 bytes, more than an int can count. They are counted
  // and not collected, which keeps the test's memory small.
  long long count = 0;
  while (decoder.GetChar() >= 0) ++count;
  EXPECT_EQ(count, CcittFaxDecoder::kMaxOutput);
}

TEST(CcittFaxDecoder, GarbageGivesWholeRowsAndEnds) {
  // A fixed seed and unsigned arithmetic, which wraps by definition, give the same noise on every
  // run.
  unsigned seed = 99;
  for (int k : {-1, 0, 1, 3}) {
    for (int trial = 0; trial < 20; ++trial) {
      Bytes noise(300 + trial * 37);
      for (unsigned char& b : noise)
        b = static_cast<unsigned char>((seed = seed * 1103515245 + 12345) >> 23);
      Params p;
      p.k = k;
      p.columns = 13 + trial * 11;
      // The three low bits of trial set the flags, so twenty trials run through all eight
      // combinations for each k, at widths from 13 to 222.
      p.endOfLine = trial & 1;
      p.encodedByteAlign = trial & 2;
      p.endOfBlock = trial & 4;
      Bytes out = Decode(noise, p);
      EXPECT_EQ(out.size() % ((p.columns + 7) / 8), 0u);
    }
  }
}

TEST(CcittFaxDecoder, ResetStartsTheOutputOver) {
  Fixture fx = Load("gs_k2_eol");
  MemorySource source(fx.coded.data(), static_cast<int>(fx.coded.size()));
  const Params& p = fx.params;
  CcittFaxDecoder decoder(&source, p.k, p.endOfLine, p.encodedByteAlign, p.columns, p.rows,
                          p.endOfBlock, p.blackIs1);
  decoder.Reset();
  std::vector<int> first;
  // Kept as ints so that an end of data, a negative value, would be compared as well.
  for (int i = 0; i < 700; ++i) first.push_back(decoder.GetChar());
  // LookChar must not consume: the GetChar after it has to return the same byte.
  int looked = decoder.LookChar();
  EXPECT_EQ(decoder.GetChar(), looked);
  decoder.Reset();
  for (int c : first) EXPECT_EQ(decoder.GetChar(), c);
}

TEST(CcittFaxDecoder, DamagedBytesGiveWholeBoundedRows) {
  unsigned seed = 5;
  for (const char* name : {"tiff_g4_noise", "tiff_g32d_noise", "gs_k2_eol", "gs_k0_eoleob"}) {
    Fixture fx = Load(name);
    // Also guards the modulo below, which would divide by zero on empty data.
    ASSERT_FALSE(fx.coded.empty());
    const size_t rowBytes = (fx.params.columns + 7) / 8;
    for (int trial = 0; trial < 150; ++trial) {
      Bytes damaged = fx.coded;
      // One to four writes; two may hit the same byte, or store the value already there, so a copy
      // can end up undamaged.
      for (int i = 0; i < 1 + trial % 4; ++i) {
        seed = seed * 1103515245 + 12345;
        damaged[(seed >> 8) % damaged.size()] = static_cast<unsigned char>(seed >> 24);
      }
      Bytes out = Decode(damaged, fx.params);
      EXPECT_EQ(out.size() % rowBytes, 0u) << name << " " << trial;
      // Every row costs at least one bit.
      EXPECT_LE(out.size(), damaged.size() * 8 * rowBytes) << name << " " << trial;
      // The row count is a firm limit only when no end-of-block mark is expected.
      if (fx.params.rows > 0 && !fx.params.endOfBlock) {
        EXPECT_LE(out.size(), fx.params.rows * rowBytes) << name << " " << trial;
      }
    }
  }
}

}  // namespace
