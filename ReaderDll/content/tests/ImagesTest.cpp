// XObject images into bitmaps: kinds, palettes, rows bottom-up, CMYK,
// masks, and the images that are not drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ByteReader.h"
#include "ContentFixture.h"
#include "ErrorCodes.h"

namespace {

using pdffix::PdfWriter;

// Keeps the document together with the outcome, because the tests read the image from the document
// after DrawImage has returned.
struct Drawn {
  std::unique_ptr<ContentDocument> doc;
  bool image = false;
};

// A page that draws XObject 5 (with lookup object 6 when given) after "0.2 0.4 0.6 rg".
Drawn DrawImage(const std::string& dictionary, const std::string& data,
                const std::string& lookup = "") {
  contentfix::OnePage p;
  // The colour is set before Do because an image mask takes its paint from the current fill
  // colour; the other images should not be affected by it.
  p.content = "0.2 0.4 0.6 rg /Im Do";
  p.resources = "<< /XObject << /Im 5 0 R >> >>";
  p.objects[5] = PdfWriter::Stream("/Type /XObject /Subtype /Image " + dictionary, data);
  if (!lookup.empty()) p.objects[6] = PdfWriter::Stream("", lookup);
  int ok = 0;
  Drawn d;
  d.doc = contentfix::Open(p.Bytes(), &ok);
  EXPECT_EQ(ok, 1);
  // Only the first command is asked for, so false means that the page yielded something else or
  // nothing at all.
  d.image = d.doc->GetNextCommand() == CommandKind::kImage;
  return d;
}

uint32_t Le32(const std::vector<unsigned char>& b, size_t at) {
  return ByteReader(b.data(), b.size()).U32(at);
}

// Palette entry i as 0xRRGGBB.
uint32_t PaletteEntry(const std::vector<unsigned char>& dib, int i) {
  // The palette starts after the 40-byte bitmap header, with four bytes an entry in the order
  // blue, green, red, unused. Entry 1 is thus at bytes 44 to 47.
  const unsigned char* q = &dib[40 + 4 * i];
  return q[2] << 16 | q[1] << 8 | q[0];
}

TEST(Images, RgbRowsBottomUpInBlueGreenRed) {
  Drawn d = DrawImage("/Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                      std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C", 12));
  ASSERT_TRUE(d.image);
  const ImageRecord& i = d.doc->Image();
  EXPECT_EQ(i.kind, ImageKind::kRgb);
  EXPECT_EQ(i.bitsSize, 16);  // 6 bytes a row, padded to 8
  ASSERT_EQ(i.dib.size(), 40u + 16);
  // Fields of the bitmap header: its own size at 0, width at 4, height at 8 and bits a pixel at
  // 14. The positive height marks the rows as stored bottom-up.
  EXPECT_EQ(Le32(i.dib, 0), 40u);
  EXPECT_EQ(Le32(i.dib, 4), 2u);
  EXPECT_EQ(Le32(i.dib, 8), 2u);
  EXPECT_EQ(i.dib[14], 24);
  const unsigned char* bits = &i.dib[40];
  // The last sample row comes first.
  EXPECT_EQ(std::vector<unsigned char>(bits, bits + 6),
            (std::vector<unsigned char>{9, 8, 7, 12, 11, 10}));
  // The second stored row starts at 8, not 6, because of the two padding bytes after the first
  // row.
  EXPECT_EQ(std::vector<unsigned char>(bits + 8, bits + 14),
            (std::vector<unsigned char>{3, 2, 1, 6, 5, 4}));
}

TEST(Images, GreyRampFollowsDecode) {
  Drawn d =
      DrawImage("/Width 3 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 /Decode [1 0]",
                "\x00\x80\xFF");
  ASSERT_TRUE(d.image);
  const ImageRecord& i = d.doc->Image();
  EXPECT_EQ(i.kind, ImageKind::kIndexed256);
  // Decode [1 0] turns the ramp round, so sample 0 is white and sample 255 is black.
  EXPECT_EQ(PaletteEntry(i.dib, 0), 0xFFFFFFu);
  EXPECT_EQ(PaletteEntry(i.dib, 255), 0u);
}

TEST(Images, IndexedLookupIsNeverReadPastItsEnd) {
  // The lookup has 5 bytes where 256 entries would need 768. Entry 0 is whole, entry 1 has red and
  // green only, and the entries from 2 on have nothing, so missing bytes must count as 0. The
  // strings carry explicit lengths because they hold zero bytes, at which a plain literal would
  // end.
  Drawn d = DrawImage(
      "/Width 4 /Height 1 /BitsPerComponent 8 /ColorSpace [/Indexed /DeviceRGB 255 6 0 R]",
      std::string("\x00\x01\x02\xFF", 4), std::string("\xFF\x00\x00\x00\xFF", 5));
  ASSERT_TRUE(d.image);
  const ImageRecord& i = d.doc->Image();
  EXPECT_EQ(i.kind, ImageKind::kIndexed256);
  EXPECT_EQ(PaletteEntry(i.dib, 0), 0xFF0000u);
  EXPECT_EQ(PaletteEntry(i.dib, 1), 0x00FF00u);  // its blue byte is missing: 0
  EXPECT_EQ(PaletteEntry(i.dib, 2), 0u);
  EXPECT_EQ(PaletteEntry(i.dib, 255), 0u);
  // Four bits a sample: a 16-entry palette.
  Drawn four =
      DrawImage("/Width 4 /Height 1 /BitsPerComponent 4 /ColorSpace [/Indexed /DeviceRGB 15 6 0 R]",
                "\x01\x23", std::string(48, '\x10'));
  ASSERT_TRUE(four.image);
  EXPECT_EQ(four.doc->Image().kind, ImageKind::kIndexed16);
  // 40 bytes of header, 16 entries of 4 bytes, and one row: 4 samples of 4 bits are 2 bytes,
  // padded to 4.
  EXPECT_EQ(four.doc->Image().dib.size(), 40u + 64 + 4);
}

TEST(Images, CmykBecomesRgb) {
  Drawn d = DrawImage("/Width 2 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 8",
                      std::string("\x00\xFF\xFF\x00\x00\x00\x00\xFF", 8));
  ASSERT_TRUE(d.image);
  // A 24-bit bitmap has no palette, so the pixels follow the header at once. CMYK 0, 255, 255, 0
  // becomes red, stored as 0, 0, 255; full black ink alone becomes 0, 0, 0.
  const unsigned char* bits = &d.doc->Image().dib[40];
  EXPECT_EQ(std::vector<unsigned char>(bits, bits + 6),
            (std::vector<unsigned char>{0, 0, 255, 0, 0, 0}));
}

TEST(Images, BilevelPalettesAndMasks) {
  Drawn plain = DrawImage("/Width 8 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 1", "\x0F");
  ASSERT_TRUE(plain.image);
  EXPECT_EQ(PaletteEntry(plain.doc->Image().dib, 0), 0u);
  EXPECT_EQ(PaletteEntry(plain.doc->Image().dib, 1), 0xFFFFFFu);
  // No ColorSpace is given here, and a one-bit image still gets its two-entry palette, turned
  // round by Decode.
  Drawn inverted = DrawImage("/Width 8 /Height 1 /BitsPerComponent 1 /Decode [1 0]", "\x0F");
  ASSERT_TRUE(inverted.image);
  EXPECT_EQ(PaletteEntry(inverted.doc->Image().dib, 0), 0xFFFFFFu);

  // A mask paints its 0 samples in the fill colour (51, 102, 153).
  Drawn mask = DrawImage("/Width 8 /Height 1 /ImageMask true", "\x0F");
  ASSERT_TRUE(mask.image);
  const ImageRecord& m = mask.doc->Image();
  EXPECT_TRUE(m.imageMask);
  EXPECT_EQ(PaletteEntry(m.dib, 0), 0x336699u);
  EXPECT_EQ(PaletteEntry(m.dib, 1), 0u);
  // A 40-byte header and two palette entries, without pixels. Its colours pair with those of the
  // dib: ANDing maskInfo onto a background and then ORing the dib leaves 0x336699 where the sample
  // is 0 and the background unchanged where it is 1.
  ASSERT_EQ(m.maskInfo.size(), 48u);
  EXPECT_EQ(PaletteEntry(m.maskInfo, 0), 0u);
  EXPECT_EQ(PaletteEntry(m.maskInfo, 1), 0xFFFFFFu);
}

// In the "too large" case each side still fits a 32-bit int, but a row of 2000000000 pixels at 24
// bits does not, so sizes must be checked before they are multiplied out in a narrow type.
TEST(Images, ImagesThatAreNotDrawn) {
  struct Case {
    std::string what;
    std::string dictionary;
    int code;
  } cases[] = {
      {"four-bit RGB", "/Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 4", 0},
      {"zero height", "/Width 2 /Height 0 /ColorSpace /DeviceGray /BitsPerComponent 8", 0},
      {"negative width", "/Width -2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", 0},
      {"too large",
       "/Width 2000000000 /Height 2000000000 /ColorSpace /DeviceRGB "
       "/BitsPerComponent 8",
       0},
      {"unknown filter", "/Width 2 /Height 2 /Filter /JBIG2Decode", 0},
  };
  for (const Case& c : cases) {
    Drawn d = DrawImage(c.dictionary, "\x01\x02\x03\x04", "\x01\x02\x03");
    EXPECT_FALSE(d.image) << c.what;
  }
  // A form XObject and a name the resources do not hold.
  contentfix::OnePage p;
  // The form's own stream is also "0 0 m", so a single "m 0 0" in the result shows that the form
  // was not run. The unknown name is passed over, and the path after it still arrives.
  p.content = "/Fm Do /Nothing Do 0 0 m";
  p.resources = "<< /XObject << /Fm 5 0 R >> >>";
  p.objects[5] = PdfWriter::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 m");
  int ok = 0;
  auto doc = contentfix::Open(p.Bytes(), &ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(contentfix::Commands(*doc), (std::vector<std::string>{"m 0 0"}));
  EXPECT_EQ(doc->ErrorCode(), pvx::kErrUnsupportedType);
}

TEST(Images, ShortDataLeavesTheLastRowsEmpty) {
  Drawn d = DrawImage("/Width 4 /Height 3 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /AHx",
                      "0102030405>");
  ASSERT_TRUE(d.image);
  const ImageRecord& i = d.doc->Image();
  // Eight-bit grey has 256 palette entries of 4 bytes, 1024 in all, between header and pixels.
  // Rows are 4 bytes and stored bottom-up, so the first sample row is at 8, the half-filled second
  // at 4 and the third, which got no data, at 0. Missing samples must be 0, not left-over memory.
  const unsigned char* bits = &i.dib[40 + 1024];
  EXPECT_EQ(std::vector<unsigned char>(bits + 8, bits + 12),
            (std::vector<unsigned char>{1, 2, 3, 4}));
  EXPECT_EQ(std::vector<unsigned char>(bits + 4, bits + 8),
            (std::vector<unsigned char>{5, 0, 0, 0}));
  EXPECT_EQ(std::vector<unsigned char>(bits, bits + 4), (std::vector<unsigned char>{0, 0, 0, 0}));
}

}  // namespace
