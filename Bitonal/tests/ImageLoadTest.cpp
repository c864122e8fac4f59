// Loading BMP and TIFF files, compared with ImageMagick's reading of the
// same files; damaged files; the TIFF reader's own operations.
#include <gtest/gtest.h>

#include <cstring>

#include "Fixtures.h"
#include "HiTiff.h"
#include "Image.h"

namespace {

// Top-down R, G, B rows of a loaded image (the image is converted).
std::vector<uint8_t> RgbOf(CImage& image) {
  // The conversion drops row padding, so width * 3 * height covers the pixels exactly. The
  // caller's image stays converted, so layout checks must come before this call.
  image.DIBtoRGB();
  return std::vector<uint8_t>(image.bits, image.bits + image.width * 3 * image.height);
}

// The .rgb file beside each fixture holds the expected bytes. The tolerance applies to each colour
// byte; a length mismatch yields 256 and fails with either tolerance used here. A failed ASSERT
// leaves only this helper, so the caller goes on with its next file.
void ExpectSameAsOutsideReader(const std::string& name, int tolerance) {
  SCOPED_TRACE(name);
  CImage image(FixturePath(name).c_str());
  ASSERT_EQ(image.Load(), 1);
  std::vector<uint8_t> ours = RgbOf(image);
  std::vector<uint8_t> theirs = ReadFixture(name + ".rgb");
  // A missing file reads as empty; this tells that apart from a real difference in pixels.
  ASSERT_FALSE(theirs.empty());
  EXPECT_LE(MaxDifference(ours.data(), ours.size(), theirs), tolerance);
}

void CopyFixture(const std::string& from, const std::string& to) {
  // FALSE lets the copy overwrite a file left by an earlier run.
  ASSERT_TRUE(CopyFileA(FixturePath(from).c_str(), to.c_str(), FALSE));
}

TEST(ImageLoad, BmpFilesMatchOutsideReader) {
  for (const char* name :
       {"im_bi.bmp", "im_pal.bmp", "im_rgb.bmp", "bi_black0.bmp", "four.bmp", "core.bmp"})
    ExpectSameAsOutsideReader(name, 0);
}

TEST(ImageLoad, TiffFilesMatchOutsideReader) {
  struct Case {
    const char* name;
    int tolerance;  // the reader's grey ramps and high-byte colour maps
  } cases[] = {{"bi_pm0_be.tif", 0},    {"bi_pm1_le.tif", 0},   {"grey8_pm1_be.tif", 0},
               {"grey8_pm0_le.tif", 1}, {"pal8_be.tif", 1},     {"pal4_le.tif", 1},
               {"rgb3_be.tif", 0},      {"rgb3_le_tcB.tif", 0}, {"short_strips_be.tif", 0}};
  for (const Case& c : cases) ExpectSameAsOutsideReader(c.name, c.tolerance);
}

// Calibration makes entry 0 white and entry 1 black. Swapping the entries alone would turn the
// picture negative, so the pixel bytes are inverted with them.
TEST(ImageLoad, BilevelBmpIsCalibrated) {
  std::vector<uint8_t> file = ReadFixture("bi_black0.bmp");
  CImage image(FixturePath("bi_black0.bmp").c_str());
  ASSERT_EQ(image.LoadBMP(), 1);
  RGBQUAD* table = reinterpret_cast<RGBQUAD*>(image.bih + 1);
  EXPECT_EQ(table[0].rgbBlue, 255);
  EXPECT_EQ(table[1].rgbBlue, 0);
  ASSERT_EQ(image.dataSize, file.size() - 8 - 54);
  // The rows start at 14 + 40 + 8 = 62 in the file. Padding bits are inverted too, so whole bytes
  // can be compared.
  for (DWORD i = 0; i < image.dataSize; ++i) ASSERT_EQ(image.bits[i], uint8_t(~file[62 + i])) << i;
  EXPECT_EQ(memcmp(&image.fileHeader, file.data(), 14), 0);
  EXPECT_EQ(image.width, 19);
  EXPECT_EQ(image.height, 5);
  EXPECT_EQ(image.bytesPerLine, 4);
}

// A TIFF has no BMP file header, so the loader must make one up that fits the block it built.
TEST(ImageLoad, TiffFileHeaderAndSizes) {
  CImage image(FixturePath("grey4_pm1_le.tif").c_str());
  ASSERT_EQ(image.LoadTIFF(), 1);
  EXPECT_EQ(image.width, 9);
  EXPECT_EQ(image.height, 5);
  // 9 pixels of 4 bits need 5 bytes, rounded up to 8; five rows give the 40 data bytes.
  EXPECT_EQ(image.bytesPerLine, 8);
  EXPECT_EQ(image.dataSize, 40u);
  EXPECT_EQ(image.GetPalSize(), 64);
  EXPECT_EQ(GlobalSize(image.hDib), 40u + 64 + 40);
  EXPECT_EQ(image.fileHeader.bfType, 0x4D42);
  // The 54 is the 14-byte file header plus the 40-byte info header, so the file is 158 bytes long
  // and the rows start at 118.
  EXPECT_EQ(image.fileHeader.bfSize, 64u + 40 + 54);
  EXPECT_EQ(image.fileHeader.bfOffBits, 64u + 54);
}

// Both .bmp and .hai select the BMP loader whatever their case. In the last case the dot belongs
// to the folder name, so it must not count as an extension.
TEST(ImageLoad, LoaderChosenByExtension) {
  // A TIFF loads under .tif, .TIF, an unknown extension or none; BMP
  // content under those names is read as TIFF and refused.
  struct Case {
    const char* fixture;
    const char* name;
    int result;
  } cases[] = {{"pal8_le.tif", "bitonal-ext.tif", 1},
               {"pal8_le.tif", "bitonal-ext.TIF", 1},
               {"pal8_le.tif", "bitonal-ext.xyz", 1},
               {"pal8_le.tif", "bitonal-ext", 1},
               {"four.bmp", "bitonal-ext.hai", 1},
               {"four.bmp", "bitonal-ext.HAI", 1},
               {"four.bmp", "bitonal-ext.Bmp", 1},
               {"four.bmp", "bitonal-ext.tif", 0},
               {"four.bmp", "bitonal-ext", 0},
               {"pal8_le.tif", "bitonal-ext.bmp", 0},
               {"pal8_le.tif", "bitonal-dir.bmp\\ext", 1}};
  // The folder must exist before the last copy. Removing it works only when it is empty, so each
  // pass deletes its own copy.
  CreateDirectoryA("bitonal-dir.bmp", NULL);
  for (const Case& c : cases) {
    CopyFixture(c.fixture, c.name);
    CImage image(c.name);
    EXPECT_EQ(image.Load(), c.result) << c.fixture << " as " << c.name;
    // A refused file must leave no block behind.
    EXPECT_EQ(image.hDib != nullptr, c.result == 1) << c.name;
    DeleteFileA(c.name);
  }
  RemoveDirectoryA("bitonal-dir.bmp");
}

// Files that are cut short, oversized, unsupported, inconsistent or absent must all end the same
// way: result 0 and no block or row pointer that later calls could use.
TEST(ImageLoad, DamagedFilesLeaveImageEmpty) {
  const char* names[] = {"bad_rle.bmp",         "bad_im_rle.bmp",        "bad_top_down.bmp",
                         "bad_bits32.bmp",      "bad_bits2.bmp",         "bad_v4_header.bmp",
                         "bad_rows_cut.bmp",    "bad_palette_cut.bmp",   "bad_clr_used.bmp",
                         "bad_zero_width.bmp",  "bad_type.bmp",          "bad_short.bmp",
                         "bad_huge.bmp",        "bad_strip_outside.tif", "bad_truncated.tif",
                         "bad_header_only.tif", "bad_huge.tif",          "bad_zero_width.tif",
                         "bad_bits16.tif",      "bad_bits2.tif",         "bad_colormap_outside.tif",
                         "bad_strip_type.tif",  "bad_ifd_outside.tif",   "bad_entries_outside.tif",
                         "bad_empty.tif",       "missing.tif",           "missing.bmp"};
  for (const char* name : names) {
    CImage image(FixturePath(name).c_str());
    EXPECT_EQ(image.Load(), 0) << name;
    EXPECT_EQ(image.hDib, nullptr) << name;
    EXPECT_EQ(image.bits, nullptr) << name;
  }
}

TEST(ImageLoad, HiTiffReadsAndReports) {
  HiTiff reader;
  EXPECT_EQ(reader.hDib, nullptr);
  reader.Read(FixturePath("rgb3_be.tif").c_str());
  ASSERT_NE(reader.hDib, nullptr);
  EXPECT_STREQ(reader.fileName, FixturePath("rgb3_be.tif").c_str());
  TIFFInfo info = reader.GetTifHeadInfo();
  EXPECT_EQ(info.ImageWidth, 3);
  EXPECT_EQ(info.ImageLength, 4);
  EXPECT_EQ(info.PhotometricInterpretation, 2);
  EXPECT_EQ(info.XResolution, 300);
  // Unary plus passes a copy of the value, as EXPECT_EQ would otherwise bind a reference to the
  // member.
  EXPECT_EQ(+info.StripOffsets, 8u);

  // Saved as BMP and read back, the pixels are ImageMagick's.
  const char* saved = "bitonal-hitiff.bmp";
  reader.SaveAsBmp(saved);
  std::vector<uint8_t> file;
  {
    // The inner scope closes the stream before the file is opened again and deleted.
    std::ifstream in(saved, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // 3 pixels of 24 bits need 9 bytes and take 12, in 4 rows; without a colour table the rows start
  // at 54.
  ASSERT_EQ(file.size(), 14u + 40 + 12 * 4);
  EXPECT_EQ(file[10], 54);
  CImage image(saved);
  ASSERT_EQ(image.Load(), 1);
  std::vector<uint8_t> ours = RgbOf(image);
  EXPECT_EQ(MaxDifference(ours.data(), ours.size(), ReadFixture("rgb3_be.tif.rgb")), 0);
  DeleteFileA(saved);

  // The same reader is used again, so this picture must replace the first one, colour table
  // included.
  reader.Read(FixturePath("pal4_le.tif").c_str());
  reader.SaveAsBmp(saved);
  {
    std::ifstream in(saved, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // 134 bytes: both headers, 16 table entries of 4 bytes and four 4-byte rows.
  EXPECT_EQ(file.size(), 14u + 40 + 64 + 4 * 4);
  EXPECT_EQ(file[10], 54 + 64);
  DeleteFileA(saved);
}

// A null name and a damaged file both leave the reader without a picture, and the calls after that
// must cope with it.
TEST(ImageLoad, HiTiffRefusesWithoutCrash) {
  HiTiff reader;
  reader.Read(nullptr);
  EXPECT_EQ(reader.hDib, nullptr);
  TIFFInfo none = reader.GetTifHeadInfo();
  EXPECT_EQ(none.ImageWidth, 0);
  reader.Read(FixturePath("bad_strip_outside.tif").c_str());
  EXPECT_EQ(reader.hDib, nullptr);
  // Without a picture no file may be created, not even an empty one.
  reader.SaveAsBmp("bitonal-never.bmp");
  EXPECT_EQ(GetFileAttributesA("bitonal-never.bmp"), INVALID_FILE_ATTRIBUTES);
  RECT rect = {0, 0, 10, 10};
  // Nothing is checked after this call; returning at all is the test.
  reader.Show(NULL, rect);
}

}  // namespace
