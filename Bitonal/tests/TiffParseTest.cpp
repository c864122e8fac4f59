/*
 * Turns TIFF fixtures held in memory into DIBs and checks the result byte by byte. Most tests go
 * through Load, which reads a fixture, has tiff::BuildDib fill a vector and then locates the
 * pixels behind the 40-byte header and the palette. Good files are compared with another program's
 * reading and with their twin in the other byte order, and their palettes, row layout and
 * resolution are checked. Damaged files must be refused or give a DIB whose size agrees with its
 * own header.
 */
#include "TiffParse.h"

#include <gtest/gtest.h>

#include "DibConvert.h"
#include "DibLayout.h"
#include "Fixtures.h"

namespace {

// The pixel pointer leads into the dib vector of the same object. A copy of the struct would still
// point into the source's buffer, and loading again makes the old pointer stale.
struct Loaded {
  std::vector<uint8_t> dib;
  dib::InfoHeader info;
  const uint8_t* bits;
  int32_t stride;
};

// On failure only the dib vector may have changed; info, bits and stride keep their former values,
// so callers must stop when this returns false.
bool Load(const std::string& name, Loaded* out) {
  std::vector<uint8_t> file = ReadFixture(name);
  if (!tiff::BuildDib(file.data(), file.size(), &out->dib)) return false;
  out->info = dib::ReadInfo(out->dib.data());
  out->bits = out->dib.data() + 40 + dib::PaletteBytes(out->dib.data());
  out->stride = int32_t(dib::Stride(out->info.width, out->info.bitCount));
  return true;
}

// Every picture that should load, with the largest difference allowed from
// ImageMagick's reading: the reader's own grey ramps (256 / colours steps,
// white 255 then 255, 254, ...) differ from the exact ramp by up to a step,
// and colour maps keep the high byte where ImageMagick rounds.
struct Good {
  const char* name;
  int bits;
  int tolerance;
};
// Worked tolerances: 4-bit grey steps by 16, so level 15 gives 240 where the exact ramp has 255, a
// difference of 15. In inverted 8-bit grey, entry i above 0 gives 256 - i in place of 255 - i, a
// difference of 1.
const Good kGood[] = {
    {"bi_pm0_le.tif", 1, 0},        {"bi_pm0_be.tif", 1, 0},
    {"bi_pm1_le.tif", 1, 0},        {"bi_pm1_be.tif", 1, 0},
    {"grey8_pm1_le.tif", 8, 0},     {"grey8_pm1_be.tif", 8, 0},
    {"grey8_pm0_le.tif", 8, 1},     {"grey8_pm0_be.tif", 8, 1},
    {"grey4_pm1_le.tif", 4, 15},    {"grey4_pm1_be.tif", 4, 15},
    {"pal8_le.tif", 8, 1},          {"pal8_be.tif", 8, 1},
    {"pal4_le.tif", 4, 1},          {"pal4_be.tif", 4, 1},
    {"rgb3_le.tif", 24, 0},         {"rgb3_be.tif", 24, 0},
    {"short_strips_le.tif", 8, 0},  {"short_strips_be.tif", 8, 0},
    {"short_pair_le.tif", 8, 0},    {"short_pair_be.tif", 8, 0},
    {"long_strips_le.tif", 8, 0},   {"long_strips_be.tif", 8, 0},
    {"bi_pm0_le_tcB.tif", 1, 0},    {"bi_pm0_le_tcL.tif", 1, 0},
    {"grey8_pm1_le_tcB.tif", 8, 0}, {"grey8_pm1_le_tcL.tif", 8, 0},
    {"pal8_le_tcB.tif", 8, 1},      {"pal8_le_tcL.tif", 8, 1},
    {"rgb3_le_tcB.tif", 24, 0},     {"rgb3_le_tcL.tif", 24, 0},
    {"im_grey8.tif", 8, 0},         {"im_bi.tif", 1, 0},
    {"im_rgb.tif", 24, 0},
};

TEST(TiffParse, PixelsMatchAnOutsideReader) {
  for (const Good& g : kGood) {
    SCOPED_TRACE(g.name);
    Loaded t;
    ASSERT_TRUE(Load(g.name, &t));
    EXPECT_EQ(t.info.bitCount, g.bits);
    // The view only borrows the DIB held by t, which must outlive the conversion.
    dib::View v = {t.dib.data(), t.bits, t.info.width, t.info.height, t.stride};
    dib::Image rgb;
    ASSERT_TRUE(dib::ToRgbRows(v, &rgb));
    std::vector<uint8_t> expected = ReadFixture(std::string(g.name) + ".rgb");
    // Without this check an empty expectation would leave nothing to compare the pixels with.
    ASSERT_FALSE(expected.empty());
    EXPECT_LE(MaxDifference(rgb.block.data() + 40, rgb.block.size() - 40, expected), g.tolerance);
  }
}

TEST(TiffParse, ByteOrderTwinsGiveIdenticalDibs) {
  const char* names[] = {"bi_pm0", "grey8_pm1", "pal8", "pal4", "rgb3", "short_strips"};
  for (const char* name : names) {
    Loaded le, be;
    ASSERT_TRUE(Load(std::string(name) + "_le.tif", &le)) << name;
    ASSERT_TRUE(Load(std::string(name) + "_be.tif", &be)) << name;
    // Comparing the whole vectors covers header, palette and pixels at once, so any field left in
    // the file's byte order would show up.
    EXPECT_EQ(le.dib, be.dib) << name;
  }
}

TEST(TiffParse, ColourTables) {
  Loaded t;
  ASSERT_TRUE(Load("bi_pm0_be.tif", &t));
  // The palette starts at byte 40 with 4 bytes per entry, which puts entry 1 at 44 and entry 2 at
  // 48.
  EXPECT_EQ(t.dib[40], 255);  // WhiteIsZero: entry 0 white
  EXPECT_EQ(t.dib[44], 0);
  ASSERT_TRUE(Load("bi_pm1_le.tif", &t));
  EXPECT_EQ(t.dib[40], 0);
  EXPECT_EQ(t.dib[44], 255);

  ASSERT_TRUE(Load("grey8_pm1_le.tif", &t));
  // Entries are stored blue, green, red, reserved; the + 1 picks green here and the + 2 further
  // down picks red.
  for (int i = 0; i < 256; ++i) ASSERT_EQ(t.dib[40 + i * 4 + 1], i);
  ASSERT_TRUE(Load("grey8_pm0_le.tif", &t));
  EXPECT_EQ(t.dib[40], 255);
  EXPECT_EQ(t.dib[44], 255);
  EXPECT_EQ(t.dib[48], 254);
  // The inverted ramp is 256 - i from entry 1 on, so it ends at 1 and never reaches 0.
  EXPECT_EQ(t.dib[40 + 255 * 4], 1);
  ASSERT_TRUE(Load("grey4_pm1_le.tif", &t));
  for (int i = 0; i < 16; ++i) ASSERT_EQ(t.dib[40 + i * 4 + 2], 16 * i);
}

TEST(TiffParse, RgbRowsArePaddedBlueGreenRed) {
  Loaded t;
  ASSERT_TRUE(Load("rgb3_le.tif", &t));
  EXPECT_EQ(t.stride, 12);
  std::vector<uint8_t> file = ReadFixture("rgb3_le.tif");
  // The top TIFF row (at offset 8) is the last DIB row.
  const uint8_t* top = t.bits + 3 * 12;
  // TIFF stores red first and a DIB blue first, so the first DIB byte matches the third byte of
  // the TIFF pixel.
  EXPECT_EQ(top[0], file[8 + 2]);
  EXPECT_EQ(top[1], file[8 + 1]);
  EXPECT_EQ(top[2], file[8 + 0]);
}

TEST(TiffParse, ResolutionFields) {
  struct Case {
    const char* name;
    // Expected pixels per metre: 300 per inch is 300 / 0.0254 = 11811.02, cut to 11811, and 118
    // per centimetre is 11800. An x of 0 stands for no usable value; the file still loads and y is
    // unaffected.
    int32_t x, y;
  } cases[] = {{"bi_pm0_le.tif", 11811, 11811},
               {"res_cm.tif", 11800, 11800},
               {"res_half.tif", 11811, 11811},
               {"res_zero_den.tif", 0, 11811}};
  for (const Case& c : cases) {
    Loaded t;
    ASSERT_TRUE(Load(c.name, &t)) << c.name;
    EXPECT_EQ(t.info.xPelsPerMeter, c.x) << c.name;
    EXPECT_EQ(t.info.yPelsPerMeter, c.y) << c.name;
  }
}

TEST(TiffParse, InfoOfFirstDirectory) {
  std::vector<uint8_t> file = ReadFixture("pal4_be.tif");
  TIFFInfo info;
  ASSERT_TRUE(tiff::ParseInfo(file.data(), file.size(), &info));
  EXPECT_EQ(info.ImageWidth, 7);
  EXPECT_EQ(info.ImageLength, 4);
  EXPECT_EQ(info.BitsPerSample, 4);
  EXPECT_EQ(info.PhotometricInterpretation, 3);
  // The unary plus hands the macro a temporary value, not a reference to the struct member.
  EXPECT_EQ(+info.StripOffsets, 8u);
  EXPECT_EQ(info.Compression, 1);
  EXPECT_EQ(info.RowsPerStrip, 4);
  // Seven 4-bit pixels take 28 bits, so 4 bytes per row, and four rows make 16.
  EXPECT_EQ(+info.StripByteCounts, 16u);
  EXPECT_EQ(info.XResolution, 300);
  EXPECT_EQ(info.YResolution, 300);
  EXPECT_EQ(info.ResolutionUnit, 2);
  EXPECT_NE(+info.ColorMap, 0u);
}

TEST(TiffParse, RefusesDamagedFiles) {
  const char* names[] = {"bad_strip_outside.tif", "bad_truncated.tif",        "bad_header_only.tif",
                         "bad_huge.tif",          "bad_zero_width.tif",       "bad_bits16.tif",
                         "bad_bits2.tif",         "bad_colormap_outside.tif", "bad_strip_type.tif",
                         "bad_ifd_outside.tif",   "bad_entries_outside.tif",  "bad_empty.tif"};
  for (const char* name : names) {
    std::vector<uint8_t> file = ReadFixture(name);
    // Starts with three bytes in it, so that finding it empty proves a refusal clears the output.
    std::vector<uint8_t> out(3, 1);
    EXPECT_FALSE(tiff::BuildDib(file.data(), file.size(), &out)) << name;
    EXPECT_TRUE(out.empty()) << name;
  }
}

TEST(TiffParse, EveryTruncationOfAGoodFileIsSafe) {
  std::vector<uint8_t> file = ReadFixture("pal8_be.tif");
  ASSERT_FALSE(file.empty());
  // Everything but the next-directory offset at the end is needed.
  for (size_t cut = 0; cut < file.size() - 4; ++cut) {
    // The shortened file gets a buffer of its own, so a read past the cut would leave that buffer
    // and not land in the rest of the file.
    std::vector<uint8_t> part(file.begin(), file.begin() + cut), out;
    EXPECT_FALSE(tiff::BuildDib(part.data(), part.size(), &out)) << cut;
  }
}

TEST(TiffParse, DamagedBytesAreRefusedOrReadSafely) {
  // Every byte of small files set to a few hostile values; the sanitizer
  // build checks that no read leaves the data.
  for (const char* name : {"pal4_be.tif", "rgb3_le.tif", "short_strips_le.tif"}) {
    std::vector<uint8_t> file = ReadFixture(name);
    ASSERT_FALSE(file.empty()) << name;
    for (size_t at = 0; at < file.size(); ++at) {
      for (uint8_t value : {uint8_t(0x00), uint8_t(0x7F), uint8_t(0x80), uint8_t(0xFF)}) {
        // Starts again from the good file each time, so exactly one byte is altered per attempt.
        std::vector<uint8_t> damaged = file, out;
        damaged[at] = value;
        if (tiff::BuildDib(damaged.data(), damaged.size(), &out)) {
          dib::InfoHeader info = dib::ReadInfo(out.data());
          // Some altered bytes still give a loadable file. Its DIB must then be exactly header,
          // palette and padded rows, with the row product computed in size_t.
          ASSERT_EQ(out.size(), 40 + dib::PaletteBytes(out.data()) +
                                    size_t(dib::Stride(info.width, info.bitCount)) * info.height);
        }
      }
    }
  }
}

}  // namespace
