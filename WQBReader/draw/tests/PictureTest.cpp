// Pictures of typeset page files: TIFF files beside the document drawn
// into a DIB section, placeholders recorded through an enhanced metafile.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "DibCanvas.h"
#include "DrawFixture.h"
#include "PageFixture.h"

using drawtest::Geometry;
using drawtest::Record;

namespace {

// Large enough to leave unpainted pixels around the picture, which covers 20 to 59 across and 30
// to 79 down.
const int kSide = 200;
const uint32_t kWhite = 0x00FFFFFF;

// The record is zeroed first, so a short name ends in zeros; a longer one is cut at 8 characters.
// "FIG2.BMP" just fits.
PictureRecord Picture(const char* name, uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  PictureRecord r = {};
  r.x = x, r.y = y, r.width = w, r.height = h;
  for (int i = 0; i < 8 && name[i]; ++i) r.name[i] = static_cast<unsigned char>(name[i]);
  return r;
}

// Low byte first, as the "II" at the head of the TIFF announces.
void Put16(std::string* s, uint16_t v) { s->append({char(v & 0xFF), char(v >> 8)}); }
void Put32(std::string* s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// An uncompressed 8-bit grey TIFF of one strip, every sample `grey`.
std::string GreyTiff(int width, int height, uint8_t grey) {
  // TIFF wants the entries in ascending tag order. The 0 for tag 273, the strip offset, is
  // replaced while writing.
  const uint16_t tags[][2] = {{256, uint16_t(width)},
                              {257, uint16_t(height)},
                              {258, 8},
                              {259, 1},
                              {262, 1},
                              {273, 0},
                              {277, 1},
                              {278, uint16_t(height)},
                              {279, uint16_t(width * height)}};
  const int n = 9;
  // Header 8, entry count 2, nine entries of 12 and the closing offset 4: the samples start at
  // byte 122.
  uint32_t dataAt = 8 + 2 + 12 * n + 4;
  std::string s = "II";
  Put16(&s, 42);
  Put32(&s, 8);
  Put16(&s, n);
  for (const auto& t : tags) {
    Put16(&s, t[0]);
    Put16(&s, t[0] == 273 || t[0] == 279 ? 4 : 3);  // LONG or SHORT
    Put32(&s, 1);
    // In little-endian order a SHORT sits in the first two bytes of the field, so one 32-bit write
    // serves both types.
    Put32(&s, t[0] == 273 ? dataAt : t[1]);
  }
  // A next-directory offset of 0 ends the chain.
  Put32(&s, 0);
  s.append(size_t(width) * height, char(grey));
  return s;
}

class PictureTest : public DrawFixture {
 protected:
  void SetUp() override {
    DrawFixture::SetUp();
    CWitsS72::Init();
    folder = fixture::Folder("drawpics");
    fixture::Folder("drawpics\\sub");
    fixture::Head head;
    head.family = fixture::Family::kFirst;
    head.width = 5936, head.height = 8000;
    fixture::PageStream stream;
    stream.Char(10, 0xB0A1).EndPage().EndDocument();
    std::string doc72 = fixture::Write("drawpics\\doc.s72", head, stream);
    // Pictures are looked up beside the opened document's path, so nothing further can be tested
    // if the open fails.
    ASSERT_EQ(1, doc.OpenTypesetFile(doc72.c_str()));
    doc.SetResolution(742, 742);
    fixture::Write("drawpics\\FIG1.TIF", GreyTiff(4, 4, 0));
    // This file does exist, so a placeholder for "sub\P" shows that the name was refused and not
    // that the file was missing.
    fixture::Write("drawpics\\sub\\P.TIF", GreyTiff(4, 4, 0));
  }
  std::vector<std::string> Draw(const PictureRecord& r) {
    return Record([&](HDC dc) {
      drawing.DrawPicture(dc, r);
      // Puts a stock font back so that the page's font is no longer selected when Record closes
      // the context.
      SelectObject(dc, GetStockObject(SYSTEM_FONT));
    });
  }
  std::string folder;
};

// Covers an existing and a missing file: while pictures are hidden, not even the placeholder frame
// appears.
TEST_F(PictureTest, NothingWhilePicturesAreHidden) {
  EXPECT_EQ(Geometry(Draw(Picture("FIG1", 20, 30, 40, 50))), "");
  EXPECT_EQ(Geometry(Draw(Picture("NONE", 20, 30, 40, 50))), "");
}

// `label` is the file name expected in the frame: an extension in the record gives way to .TIF.
struct NameCase {
  const char* name;
  const char* label;
};

// Missing files, and names that would leave the document's folder.
const NameCase kPlaceholders[] = {
    {"A", "A.TIF"},
    {"FIG2.BMP", "FIG2.TIF"},
    {"CHART001", "CHART001.TIF"},
    {"sub\\P", "sub\\P.TIF"},
    {"sub/P", "sub/P.TIF"},
    {"C:FIG1", "C:FIG1.TIF"},
    {"\x01"
     "FIG1",
     "\x01"
     "FIG1.TIF"},
};

class PlaceholderTest : public PictureTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PlaceholderTest, FrameAndLabelInTheDefaultFont) {
  doc.SetShowPictures(1);
  // Starts from a number other than 0 so that the reset by the placeholder can be seen.
  doc.State().font.fontNumber = 5;
  // 0xC014 loses its top two bits and becomes 20, the left edge of the frame.
  auto calls = Draw(Picture(GetParam().name, 0xC014, 30, 40, 50));
  EXPECT_EQ(Geometry(calls),
            "M 20,30 L 60,30 L 60,80 L 20,80 L 20,30 T " + std::string(GetParam().label));
  const wqb::TypesetState& s = doc.State();
  EXPECT_EQ(s.font.glyphClass, 1);
  EXPECT_EQ(s.font.fontNumber, 0);
  EXPECT_EQ(s.font.width, 12);
  EXPECT_EQ(s.font.height, 12);
  EXPECT_EQ(memcmp(&s.font, &s.lastFont, sizeof s.font), 0);
}

INSTANTIATE_TEST_SUITE_P(Names, PlaceholderTest, ::testing::ValuesIn(kPlaceholders));

TEST_F(PictureTest, FileBesideTheDocumentFillsTheRectangle) {
  doc.SetShowPictures(1);
  DibCanvas canvas(kSide, kSide);
  // A record named FIG1.BMP reads FIG1.TIF.
  drawing.DrawPicture(canvas.dc(), Picture("FIG1.BMP", 20, 30, 40, 50));
  auto pixel = [&](int x, int y) { return canvas.At(x, y); };
  EXPECT_EQ(pixel(20, 30), 0u);
  // Right and bottom edges are exclusive: 20 + 40 = 60 and 30 + 50 = 80 stay white, while 59,79 is
  // the last painted pixel.
  EXPECT_EQ(pixel(59, 79), 0u);
  EXPECT_EQ(pixel(40, 55), 0u);
  EXPECT_EQ(pixel(19, 55), kWhite);
  EXPECT_EQ(pixel(60, 55), kWhite);
  EXPECT_EQ(pixel(40, 80), kWhite);
  EXPECT_EQ(doc.State().font.width, 0);  // no placeholder
}

}  // namespace
