/*
 * Decodes JPEG fixtures with DctDecoder and checks the samples against stored references, against
 * the test's own colour arithmetic, or against a second decode of altered data. ReadFixture loads
 * the bytes, helpers such as FindMarker and WithSegmentAfterSoi change them in memory, and Decode
 * runs a fresh decoder over the result, so one test's decoding leaves no state for the next.
 * Refusal shows as empty output, and damage to the coded data as output that is shorter or no
 * larger than the whole picture. Fixture paths are relative, so the working directory has to
 * contain fixtures/dct.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DctDecoder.h"
#include "DecodeAll.h"
#include "TestFiles.h"

namespace {

Bytes ReadFixture(const std::string& name) {
  Bytes data;
  std::string path = "fixtures/dct/" + name;
  // ADD_FAILURE marks the test as failed but does not stop it, so the caller carries on with
  // whatever data holds.
  if (!ReadFileBytes(path, &data)) ADD_FAILURE() << "missing fixture " << path;
  return data;
}

// The samples are interleaved by pixel, comps bytes each, in rows of width pixels without padding.
struct Reference {
  int width = 0, height = 0, comps = 0;
  Bytes samples;
};

Reference ReadReference(const std::string& name) {
  Reference ref;
  Bytes raw = ReadFixture(name + ".ref");
  // A .ref file is one text line with width, height and component count, then the raw samples from
  // the byte after the newline. Without a newline the samples stay empty, and numbers that sscanf
  // cannot read stay 0.
  size_t eol = 0;
  while (eol < raw.size() && raw[eol] != '\n') ++eol;
  std::string header(raw.begin(), raw.begin() + eol);
  sscanf(header.c_str(), "%d %d %d", &ref.width, &ref.height, &ref.comps);
  if (eol < raw.size()) ref.samples.assign(raw.begin() + eol + 1, raw.end());
  return ref;
}

Bytes Decode(const Bytes& jpeg) {
  MemorySource source(jpeg.data(), static_cast<int>(jpeg.size()));
  DctDecoder decoder(&source);
  return DecodeAll(&decoder);
}

// Offset of the first marker `code` (its 0xFF byte), or -1.
int FindMarker(const Bytes& data, int code, int from = 0) {
  // Compares plain byte pairs without walking the segments, so a pair inside a segment's payload
  // would match too. Callers that need a marker behind a certain point pass from.
  for (size_t i = from; i + 1 < data.size(); ++i)
    if (data[i] == 0xFF && data[i + 1] == code) return static_cast<int>(i);
  return -1;
}

Bytes WithSegmentAfterSoi(Bytes jpeg, const Bytes& segment) {
  // The first two bytes are the FF D8 start marker, which has to stay in front of the new segment.
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return jpeg;
}

Bytes AdobeSegment(unsigned char transform) {
  // The length 14 counts itself but not the marker: 2 length bytes, 5 letters, 2 of version, 4 of
  // flags and the transform byte.
  return Bytes{0xFF, 0xEE, 0, 14, 'A', 'd', 'o', 'b', 'e', 0, 100, 0, 0, 0, 0, transform};
}

class CrossCheck : public testing::TestWithParam<const char*> {};

TEST_P(CrossCheck, MatchesTheReferenceDecoderClosely) {
  std::string name = GetParam();
  Reference ref = ReadReference(name);
  Bytes out = Decode(ReadFixture(name + ".jpg"));
  ASSERT_EQ(out.size(), ref.samples.size());
  // Widening the first factor makes the whole product size_t arithmetic instead of int.
  ASSERT_EQ(out.size(), size_t(ref.width) * ref.height * ref.comps);
  int worst = 0;
  long long total = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    int d = abs(out[i] - ref.samples[i]);
    if (d > worst) worst = d;
    total += d;
  }
  // Two limits, because inverse transforms may round differently. A few samples may be off by up
  // to 3 levels, but a picture shifted by one level throughout has a mean error of 1 and fails the
  // second check.
  EXPECT_LE(worst, 3) << name;
  EXPECT_LT(double(total) / out.size(), 0.5) << name;
}

INSTANTIATE_TEST_SUITE_P(Dct, CrossCheck,
                         testing::Values("grey", "s444", "s422", "s420", "s440", "restart1",
                                         "restart3", "restartrow", "rgbids", "q100", "q5",
                                         "optimized", "grey10", "ycck444", "ycck420"));

TEST(DctDecoder, ProgressiveIsRefused) {
  EXPECT_TRUE(Decode(ReadFixture("progressive.jpg")).empty());
}

TEST(DctDecoder, AdobeTransformZeroGivesTheRawYCbCr) {
  Bytes jpeg = ReadFixture("s444.jpg");
  Bytes rgb = Decode(jpeg);
  // The coded data is the same in both decodes; only the inserted transform byte tells the decoder
  // to leave the colours unconverted. That exposes its input to the conversion, which the loop
  // below repeats and compares exactly.
  Bytes ycc = Decode(WithSegmentAfterSoi(jpeg, AdobeSegment(0)));
  ASSERT_EQ(ycc.size(), rgb.size());
  ASSERT_FALSE(ycc.empty());
  EXPECT_NE(ycc, rgb);
  for (size_t i = 0; i < ycc.size(); i += 3) {
    // 16-bit fixed point: 91881 is 1.402 * 65536, and 32768 rounds to nearest. With Y 100 and Cr
    // 138, cr is 10 and red is (6553600 + 918810 + 32768) >> 16 = 114.
    int lum = ycc[i] << 16, cb = ycc[i + 1] - 128, cr = ycc[i + 2] - 128;
    int want[3] = {(lum + 91881 * cr + 32768) >> 16, (lum - 22553 * cb - 46802 * cr + 32768) >> 16,
                   (lum + 116130 * cb + 32768) >> 16};
    for (int k = 0; k < 3; ++k) {
      int v = want[k] < 0 ? 0 : want[k] > 255 ? 255 : want[k];
      ASSERT_EQ(rgb[i + k], v) << "sample " << i + k;
    }
  }
}

TEST(DctDecoder, YcckGivesInvertedRgbAndKeepsK) {
  Bytes jpeg = ReadFixture("ycck444.jpg");
  Bytes cmyk = Decode(jpeg);
  size_t adobe = std::search(jpeg.begin(), jpeg.end(), std::begin("Adobe"), std::end("Adobe") - 1) -
                 jpeg.begin();
  // The transform byte lies 11 bytes after the A: 5 letters, 2 of version and 4 of flags. If the
  // name is not found, adobe equals the size of the data and this check stops the test before the
  // indexing.
  ASSERT_LT(adobe + 11, jpeg.size());
  ASSERT_EQ(jpeg[adobe + 11], 2);
  jpeg[adobe + 11] = 0;  // the same data as plain four-component samples
  Bytes raw = Decode(jpeg);
  ASSERT_EQ(raw.size(), cmyk.size());
  ASSERT_FALSE(raw.empty());
  for (size_t i = 0; i < raw.size(); i += 4) {
    int lum = raw[i] << 16, cb = raw[i + 1] - 128, cr = raw[i + 2] - 128;
    int rgb[3] = {(lum + 91881 * cr + 32768) >> 16, (lum - 22553 * cb - 46802 * cr + 32768) >> 16,
                  (lum + 116130 * cb + 32768) >> 16};
    for (int k = 0; k < 3; ++k) {
      int v = rgb[k] < 0 ? 0 : rgb[k] > 255 ? 255 : rgb[k];
      // The first three samples are the complement of the converted RGB, so a pixel that converts
      // to red 255 has 0 here.
      ASSERT_EQ(cmyk[i + k], 255 - v) << "sample " << i + k;
    }
    // The fourth component takes no part in the colour conversion and must come out unchanged.
    ASSERT_EQ(cmyk[i + 3], raw[i + 3]);
  }
}

TEST(DctDecoder, SubsampledChromaIsReplicatedOverTwoByTwo) {
  Reference ref = ReadReference("s420");
  // Transform 0 keeps the chroma samples visible; after conversion to RGB the replication could
  // not be compared directly.
  Bytes ycc = Decode(WithSegmentAfterSoi(ReadFixture("s420.jpg"), AdobeSegment(0)));
  ASSERT_EQ(ycc.size(), ref.samples.size());
  const int w = ref.width;
  // Steps over whole 2 x 2 groups only; an odd last row or column has no partner to compare with.
  for (int y = 0; y + 1 < ref.height; y += 2) {
    for (int x = 0; x + 1 < w; x += 2) {
      for (int k = 1; k < 3; ++k) {
        int v = ycc[(y * w + x) * 3 + k];
        EXPECT_EQ(ycc[(y * w + x + 1) * 3 + k], v);
        EXPECT_EQ(ycc[((y + 1) * w + x) * 3 + k], v);
        EXPECT_EQ(ycc[((y + 1) * w + x + 1) * 3 + k], v);
      }
    }
  }
}

TEST(DctDecoder, GreyRowsHoldOneBytePerPixel) {
  Reference ref = ReadReference("grey10");
  // A width of 10 is not a multiple of the 8-pixel block, so the size below shows that rows are
  // cut at the picture's width and not padded to 16.
  ASSERT_EQ(ref.width, 10);
  EXPECT_EQ(Decode(ReadFixture("grey10.jpg")).size(), size_t(10) * ref.height);
}

TEST(DctDecoder, MissingRestartMarkerEndsTheOutputAtThatMcuRow) {
  Reference ref = ReadReference("restart1");
  Bytes jpeg = ReadFixture("restart1.jpg");
  // 61 pixels make four 16-pixel MCUs per row; the fifth marker (0xD4)
  // precedes the first MCU of the second MCU row.
  int sos = FindMarker(jpeg, 0xDA);
  // The search starts at the scan header so that an equal byte pair in an earlier table is not
  // taken for the marker.
  int rst = FindMarker(jpeg, 0xD4, sos);
  ASSERT_GT(rst, 0);
  jpeg.erase(jpeg.begin() + rst, jpeg.begin() + rst + 2);
  Bytes out = Decode(jpeg);
  // Only the first MCU row, 16 lines of 3-byte pixels, may come out: a row that cannot be decoded
  // to its end is dropped whole.
  ASSERT_EQ(out.size(), size_t(16) * ref.width * 3);
  Bytes whole = Decode(ReadFixture("restart1.jpg"));
  whole.resize(out.size());
  EXPECT_EQ(out, whole);
}

}  // namespace

namespace {

TEST(DctDecoder, TruncatedDataGivesAPrefixOfTheWholeOutput) {
  Bytes jpeg = ReadFixture("s420.jpg");
  Bytes whole = Decode(jpeg);
  ASSERT_FALSE(whole.empty());
  // Cuts at every seventh byte, from empty input on, so they fall in the headers as well as in the
  // coded data.
  for (size_t cut = 0; cut < jpeg.size(); cut += 7) {
    Bytes part(jpeg.begin(), jpeg.begin() + cut);
    Bytes out = Decode(part);
    // Has to come before the comparison, since std::equal would read past the end of whole if out
    // were longer.
    ASSERT_LE(out.size(), whole.size()) << cut;
    ASSERT_TRUE(std::equal(out.begin(), out.end(), whole.begin())) << cut;
  }
}

// A patch of the s420 fixture and whether the decoder must still succeed.
struct Patch {
  // Printed with a failing assertion to tell which case it was.
  const char* what;
  int marker;  // segment to patch
  int offset;  // from the marker's 0xFF byte
  int value;
};

class HostileHeader : public testing::TestWithParam<Patch> {};

// Changes a single byte of a good file, so a refusal can only come from that byte.
TEST_P(HostileHeader, IsRefusedWithoutOutput) {
  const Patch& p = GetParam();
  Bytes jpeg = ReadFixture("s420.jpg");
  int at = FindMarker(jpeg, p.marker);
  ASSERT_GT(at, 0) << p.what;
  jpeg[at + p.offset] = static_cast<unsigned char>(p.value);
  EXPECT_TRUE(Decode(jpeg).empty()) << p.what;
}

// Frame: FF C0 Lh Ll P Yh Yl Xh Xl Nf, then per component C, HV, Tq.
// Scan: FF DA Lh Ll Ns, then per component C, TdTa.
// Tables: FF C4 / FF DB Lh Ll, then the class-and-index byte.
INSTANTIATE_TEST_SUITE_P(
    Dct, HostileHeader,
    testing::Values(
        Patch{"sampling 0 x 2", 0xC0, 11, 0x02}, Patch{"sampling 2 x 0", 0xC0, 11, 0x20},
        Patch{"sampling 5 x 1", 0xC0, 11, 0x51}, Patch{"chroma sampling 0", 0xC0, 14, 0x00},
        Patch{"quantisation table 4", 0xC0, 12, 4}, Patch{"quantisation table 255", 0xC0, 15, 255},
        Patch{"precision 12", 0xC0, 4, 12}, Patch{"five components", 0xC0, 9, 5},
        Patch{"no components", 0xC0, 9, 0}, Patch{"height 0", 0xC0, 6, 0},
        Patch{"Huffman table 4", 0xC4, 4, 0x04}, Patch{"Huffman class 2", 0xC4, 4, 0x20},
        Patch{"quantisation index 4", 0xDB, 4, 0x04}, Patch{"16-bit quantisation", 0xDB, 4, 0x10},
        Patch{"scan DC table 4", 0xDA, 6, 0x40}, Patch{"scan AC table 5", 0xDA, 6, 0x05},
        Patch{"scan unknown component", 0xDA, 5, 9}, Patch{"scan length lies", 0xDA, 3, 9},
        Patch{"scan one component", 0xDA, 4, 1},
        Patch{"segment runs past the data", 0xDB, 2, 0xFF}));

TEST(DctDecoder, FramesLargerThanTheOutputCapAreRefused) {
  Bytes jpeg = ReadFixture("s420.jpg");
  int sof = FindMarker(jpeg, 0xC0);
  // Bytes 5 to 8 from the marker are height and width. The resulting 12884508675 bytes do not fit
  // in 32 bits, so a size computed in int could wrap to something that looks acceptable.
  for (int i = 5; i <= 8; ++i) jpeg[sof + i] = 0xFF;  // 65535 x 65535 x 3
  EXPECT_TRUE(Decode(jpeg).empty());
}

TEST(DctDecoder, AcIndexPastTheBlockEndsTheOutput) {
  // Every AC symbol becomes run 14, size 1: the fifth one would land past
  // coefficient 63.
  Bytes jpeg = ReadFixture("s444.jpg");
  int at = 0;
  bool patched = false;
  // Starting at at + 1 moves past the segment just patched; FindMarker's -1 ends the loop.
  while ((at = FindMarker(jpeg, 0xC4, at + 1)) > 0) {
    int length = (jpeg[at + 2] << 8) | jpeg[at + 3];
    int pos = at + 4;
    // One segment may hold several tables. Its length counts the two length bytes but not the
    // marker, hence the end at at + 2 + length.
    while (pos < at + 2 + length) {
      bool ac = jpeg[pos] >> 4;
      int total = 0;
      // The 16 bytes after the class byte count the codes of each length, so their sum is the
      // number of symbols that follow.
      for (int i = 1; i <= 16; ++i) total += jpeg[pos + i];
      if (ac) {
        // Only the symbols change, not the code lengths, so the bits still decode. Each 0xE1 skips
        // 14 coefficients and fills one: from index 1 they land on 15, 30, 45, 60 and then 75.
        for (int i = 0; i < total; ++i) jpeg[pos + 17 + i] = 0xE1;
        patched = true;
      }
      pos += 17 + total;
    }
  }
  ASSERT_TRUE(patched);
  EXPECT_TRUE(Decode(jpeg).empty());
}

TEST(DctDecoder, ResetStartsTheOutputOver) {
  Bytes jpeg = ReadFixture("s422.jpg");
  MemorySource source(jpeg.data(), static_cast<int>(jpeg.size()));
  DctDecoder decoder(&source);
  decoder.Reset();
  int first[5];
  for (int& c : first) c = decoder.GetChar();
  // LookChar must leave the position alone, so the next GetChar has to return the same value.
  int looked = decoder.LookChar();
  EXPECT_EQ(decoder.GetChar(), looked);
  // Happens in the middle of the data, so both the decoder's state and its place in the source
  // have to go back to the start.
  decoder.Reset();
  for (int c : first) EXPECT_EQ(decoder.GetChar(), c);
}

TEST(DctDecoder, EmptyAndGarbageInputGiveNothing) {
  EXPECT_TRUE(Decode(Bytes()).empty());
  EXPECT_TRUE(Decode(Bytes(1000, 0xFF)).empty());
  Bytes noise(5000);
  unsigned seed = 7;
  // A fixed seed makes the noise the same in each run. The top byte is used because the low bits
  // of such a generator repeat after short periods.
  for (unsigned char& b : noise) b = (seed = seed * 1103515245 + 12345) >> 24;
  // A valid start marker gets the noise past the first check and into the segment parsing.
  noise[0] = 0xFF;
  noise[1] = 0xD8;
  EXPECT_TRUE(Decode(noise).size() < 100000u);
}

TEST(DctDecoder, DamagedCodedDataGivesBoundedOutput) {
  unsigned seed = 11;
  for (const char* name : {"s420", "restart1", "ycck420", "grey"}) {
    Bytes jpeg = ReadFixture(std::string(name) + ".jpg");
    Reference ref = ReadReference(name);
    // Damage in the coded data only: the frame keeps its size.
    int sos = FindMarker(jpeg, 0xDA);
    ASSERT_GT(sos, 0);
    // First byte after the scan header: 2 marker bytes plus the segment's length, which includes
    // its own two bytes.
    const size_t data = sos + 2 + ((jpeg[sos + 2] << 8) | jpeg[sos + 3]);
    for (int trial = 0; trial < 150; ++trial) {
      Bytes damaged = jpeg;
      // Damages one to four positions, depending on the trial; the remainder below keeps them
      // between data and the end of the file.
      for (int i = 0; i < 1 + trial % 4; ++i) {
        seed = seed * 1103515245 + 12345;
        damaged[data + (seed >> 8) % (damaged.size() - data)] =
            static_cast<unsigned char>(seed >> 24);
      }
      EXPECT_LE(Decode(damaged).size(), ref.samples.size()) << name << " " << trial;
    }
  }
}

}  // namespace
