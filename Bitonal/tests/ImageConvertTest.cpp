// Conversions as the image object applies them: the block is replaced and
// the members describe the new one.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Fixtures.h"
#include "Image.h"

namespace {

// The caller owns the image. EXPECT is used because ASSERT cannot stand in a function that returns
// a value, so a failed load still hands back an image without a block.
CImage* LoadFixture(const char* name) {
  CImage* image = new CImage(FixturePath(name).c_str());
  EXPECT_EQ(image->Load(), 1) << name;
  return image;
}

// The three conversions differ in the number of grey levels they keep: 8, 16 or 4. Each inverts
// the scale, so grey 0 becomes the highest nibble and 255 becomes 0.
TEST(ImageConvert, GreyToFourBitVariants) {
  struct Case {
    int (CImage::*op)();
    int blackNibble;
  } cases[] = {
      {&CImage::Change256GTo8G, 7}, {&CImage::Change256GTo16G, 15}, {&CImage::Change256GTo4G, 3}};
  for (const Case& c : cases) {
    std::unique_ptr<CImage> image(LoadFixture("grey8_pm1_le.tif"));
    // Rows are stored bottom-up, so the top line is the last in memory. The value is taken before
    // the conversion replaces the block.
    BYTE top = image->bits[(image->height - 1) * image->bytesPerLine];
    EXPECT_EQ((image.get()->*c.op)(), 1);
    EXPECT_EQ(image->bih->biBitCount, 4);
    EXPECT_EQ(image->width, 13);
    EXPECT_EQ(image->height, 6);
    // 13 pixels of 4 bits need 7 bytes, rounded up to 8; six rows make the 48 bytes below, and 118
    // is 14 + 40 + 64.
    EXPECT_EQ(image->bytesPerLine, 8);
    EXPECT_EQ(image->GetPalSize(), 64);
    EXPECT_EQ(image->bits, reinterpret_cast<BYTE*>(image->bih) + 40 + 64);
    EXPECT_EQ(image->fileHeader.bfSize, 48u + 118);
    EXPECT_EQ(image->fileHeader.bfOffBits, 118u);
    // The shift keeps the top 3, 4 or 2 bits. Grey 200 with 8 levels gives 200 >> 5 = 6, stored as
    // 7 - 6 = 1.
    int shift = c.blackNibble == 7 ? 5 : c.blackNibble == 15 ? 4 : 6;
    EXPECT_EQ(image->bits[(image->height - 1) * 8] >> 4, c.blackNibble - (top >> shift));
    // Not 8 bits: refused, unchanged.
    HGLOBAL block = image->hDib;
    EXPECT_EQ((image.get()->*c.op)(), 0);
    EXPECT_EQ(image->hDib, block);
  }
}

TEST(ImageConvert, BilevelToGreyAndPlanes) {
  CImage image(4, 6);
  image.SetBit(2, 4);
  // Splitting into planes needs 4 bits per pixel, so a bilevel image is refused.
  EXPECT_EQ(image.Change16GToStream(), 0);
  EXPECT_EQ(image.ChangeBiTo256G(), 1);
  EXPECT_EQ(image.bih->biBitCount, 8);
  EXPECT_EQ(image.bytesPerLine, 8);
  EXPECT_EQ(image.GetPalSize(), 1024);
  EXPECT_EQ(image.fileHeader.bfSize, 32u + 1078);
  EXPECT_EQ(image.fileHeader.bfOffBits, 1078u);
  EXPECT_EQ(image.bits[(4 - 1 - 1) * 8 + 2], 255);
  EXPECT_EQ(image.ChangeBiTo256G(), 0);

  EXPECT_EQ(image.Change256GTo16G(), 1);
  int stride = image.bytesPerLine;
  EXPECT_EQ(image.Change16GToStream(), 1);
  // The four bit planes are stacked as bilevel pictures of 4 lines each, so the height becomes 16
  // and the stride stays 4.
  EXPECT_EQ(image.height, 16);
  EXPECT_EQ(image.bih->biHeight, 16);
  EXPECT_EQ(image.bytesPerLine, stride);
  // Grey values 0 become nibble 15, the one 255 (line 1, column 2) nibble 0.
  for (int plane = 0; plane < 4; ++plane) EXPECT_EQ(image.bits[plane * 16 + 2 * 4], 0xDC) << plane;
}

// The new image starts with 300 in its resolution fields, which counts here as dots per inch: 3000
// * 200 / 300 = 2000. The result stores dots per metre, 7874 for 200 dpi. A row needs 250 bytes
// and takes 252.
TEST(ImageConvert, ReduceBilevelTo200Dpi) {
  CImage image(3000, 3000);
  image.SetBit(2999, 2999);
  image.ReduceBiResTo(200);
  EXPECT_EQ(image.width, 2000);
  EXPECT_EQ(image.height, 2000);
  EXPECT_EQ(image.bytesPerLine, 252);
  EXPECT_EQ(image.bih->biXPelsPerMeter, 7874);
  EXPECT_EQ(image.bih->biYPelsPerMeter, 7874);
  EXPECT_EQ(image.fileHeader.bfSize, GlobalSize(image.hDib) + 14);
  EXPECT_EQ(image.GetBit(1999, 1999), 1);
  EXPECT_EQ(image.dataSize, 252u * 2000);
}

// Zero, negative, equal and higher targets must not even replace the block, hence the comparison
// of handles.
TEST(ImageConvert, ReduceBilevelLeavesImageAlone) {
  for (int dpi : {0, -3, 300, 1200}) {
    CImage image(60, 60);
    HGLOBAL block = image.hDib;
    image.ReduceBiResTo(dpi);
    EXPECT_EQ(image.hDib, block) << dpi;
    EXPECT_EQ(image.width, 60);
  }
  // With a resolution of 0 there is no ratio to scale by, so nothing may change.
  CImage noResolution(60, 60);
  noResolution.bih->biXPelsPerMeter = 0;
  noResolution.ReduceBiResTo(100);
  EXPECT_EQ(noResolution.width, 60);
}

TEST(ImageConvert, ReduceGreyAndRgb) {
  std::unique_ptr<CImage> grey(LoadFixture("grey8_pm1_le.tif"));  // 11811 per metre
  grey->Reduc256GResTo(100);
  // 100 dpi is 3937 per metre, so the width is 51181 / 11811 = 4, fraction dropped.
  EXPECT_EQ(grey->width, 13 * 3937 / 11811);
  EXPECT_EQ(grey->bih->biBitCount, 8);
  EXPECT_EQ(grey->bytesPerLine, 4);
  EXPECT_EQ(grey->fileHeader.bfSize, GlobalSize(grey->hDib) + 14);
  grey->Reduc256GResTo(600);  // enlargement: nothing
  EXPECT_EQ(grey->width, 4);

  unsigned char rows[4 * 6 * 3];
  for (int i = 0; i < int(sizeof rows); ++i) rows[i] = static_cast<unsigned char>(i * 3);
  CImage rgb;
  rgb.RGBtoDIB(rows, 6, 4);
  rgb.ReducRGBResTo(100);
  // Both sides shrink to a third with the fraction dropped: 6 gives 2 and 4 gives 1. Unlike the
  // bilevel case, the resolution field receives the 100 as passed.
  EXPECT_EQ(rgb.width, 2);
  EXPECT_EQ(rgb.height, 1);
  EXPECT_EQ(rgb.bytesPerLine, 8);
  EXPECT_EQ(rgb.bih->biXPelsPerMeter, 100);
}

TEST(ImageConvert, RgbRowsBothWays) {
  CImage bilevel(2, 3);
  bilevel.SetBit(0, 1);
  // The result is top-down R, G, B without a colour table or row padding, so 3 pixels take 9 bytes
  // and the block no longer has the usual DIB row layout.
  bilevel.DIBtoRGB();
  EXPECT_EQ(bilevel.bytesPerLine, 9);
  EXPECT_EQ(bilevel.bih->biBitCount, 24);
  const unsigned char top[9] = {255, 255, 255, 0, 0, 0, 255, 255, 255};
  EXPECT_EQ(memcmp(bilevel.bits, top, 9), 0);
  EXPECT_EQ(bilevel.bits, reinterpret_cast<BYTE*>(bilevel.bih) + 40);

  unsigned char rows[2 * 9];
  for (int i = 0; i < 18; ++i) rows[i] = static_cast<unsigned char>(i + 1);
  CImage image;
  image.RGBtoDIB(rows, 3, 2);
  EXPECT_EQ(image.bytesPerLine, 12);
  // The second input row starts 10, 11, 12; its blue value 12 comes first.
  EXPECT_EQ(image.bits[0], 12);  // bottom line first, blue first
  EXPECT_EQ(image.fileHeader.bfOffBits, 54u);
  EXPECT_EQ(image.fileHeader.bfSize, 24u + 54);
  const char* name = "bitonal-rgb.bmp";
  image.SaveAs(name);
  std::ifstream in(name, std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Closed before the delete below, since Windows can refuse to delete an open file.
  in.close();
  ASSERT_EQ(file.size(), 78u);
  EXPECT_EQ(file[10], 54);
  EXPECT_EQ(file[54], 12);
  // The top line is the second row in the file, and its first pixel (1, 2, 3) begins with blue 3.
  EXPECT_EQ(file[54 + 12], 3);
  DeleteFileA(name);

  CImage nothing;
  nothing.RGBtoDIB(nullptr, 3, 2);
  EXPECT_EQ(nothing.hDib, nullptr);
}

// A lone black pixel goes, while two side by side support each other and stay.
TEST(ImageConvert, DespeckleInPlace) {
  CImage image(8, 16);
  image.SetBit(3, 3);
  image.SetBit(5, 5);
  image.SetBit(5, 6);
  image.Despeckle();
  EXPECT_EQ(image.GetBit(3, 3), 0);
  EXPECT_EQ(image.GetBit(5, 5), 1);
  EXPECT_EQ(image.GetBit(5, 6), 1);
}

}  // namespace
