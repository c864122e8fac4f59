// Painting into a 32-bit DIB section, pixels read back; the shared DIB
// functions are compiled in to be tested directly.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "DibCanvas.h"
#include "DibUtil.h"
#include "Fixtures.h"
#include "HiTiff.h"
#include "Image.h"

namespace {

// Copies one level into all three colour bytes, so Grey(192) is 0xC0C0C0. The level must stay
// within 0 to 255, since a larger one would carry into the next byte.
uint32_t Grey(int g) { return uint32_t(g) * 0x010101; }

TEST(Show, ShrinkPaintsCachedGreyReduction) {
  // 600 lines into 300: 2 x 2 boxes, box column j holding j mod 5 black pixels.
  CImage image(600, 400);
  // Row and column offsets inside a 2 x 2 box, in the order the box is blackened: j % 5 = 3 sets
  // the first three and leaves the lower right pixel white, 4 sets all of them.
  const int order[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (int y = 0; y < 300; ++y)
    for (int j = 0; j < 200; ++j)
      for (int k = 0; k < j % 5; ++k) image.SetBit(2 * y + order[k][0], 2 * j + order[k][1]);
  DibCanvas canvas(200, 300);
  RECT rect = {0, 0, 200, 300};
  image.Show(canvas.dc(), rect);
  ASSERT_NE(image.hZoom, nullptr);
  EXPECT_EQ(image.zoomRatio, 2.0);
  // Each black pixel in a box lowers the level by 63: 255, 192, 129, 66, 3. A fully black box
  // therefore comes out as 3, not 0.
  for (int x = 0; x < 10; ++x)
    for (int y : {0, 150, 299}) EXPECT_EQ(canvas.At(x, y), Grey(255 - 63 * (x % 5))) << x;
  // Painting the same size again must leave the same handle in place, which shows that the
  // reduction was kept and not built anew.
  HGLOBAL cached = image.hZoom;
  image.Show(canvas.dc(), rect);
  EXPECT_EQ(image.hZoom, cached);
  // Here the two directions disagree: 600 / 200 = 3 for the lines but 400 / 100 = 4 for the
  // columns. The expected 3 is the line ratio.
  RECT other = {0, 0, 100, 200};
  image.Show(canvas.dc(), other);
  EXPECT_EQ(image.zoomRatio, 3.0);
}

TEST(Show, StretchedReductionIsAndedOntoBackground) {
  // 600 lines into 300 but half the reduction's width: stretched with SRCAND.
  CImage image(600, 400);
  // SetBit takes the row first. The black left half, columns 0 to 199 of 400, lands on canvas
  // columns 0 to 49, so x = 10 probes ink and x = 90 probes paper.
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 200; ++x) image.SetBit(y, x);
  DibCanvas canvas(100, 300, RGB(0, 0, 255));
  RECT rect = {0, 0, 100, 300};
  image.Show(canvas.dc(), rect);
  ASSERT_NE(image.hZoom, nullptr);
  // The black boxes reduce to 0x030303, and ANDing that with the blue background 0x0000FF leaves
  // 0x000003.
  EXPECT_EQ(canvas.At(10, 150), Grey(3) & 0x0000FF);  // dark grey AND blue
  EXPECT_EQ(canvas.At(90, 150), 0x0000FFu);           // white leaves the background
}

TEST(Show, EnlargementIsAndedOntoBackground) {
  CImage image(10, 10);
  // At 40 / 10 = 4 times the size, this one black pixel covers canvas columns and rows 0 to 3; (1,
  // 1) lies inside it, the other two probes outside.
  image.SetBit(0, 0);
  DibCanvas canvas(40, 40, RGB(255, 0, 0));
  RECT rect = {0, 0, 40, 40};
  image.Show(canvas.dc(), rect);
  // An enlargement builds no reduction, so the ratio stays 0 and there is no cached block.
  EXPECT_EQ(image.zoomRatio, 0.0);
  EXPECT_EQ(image.hZoom, nullptr);
  EXPECT_EQ(canvas.At(1, 1), 0u);
  // RGB() puts red in the low byte of a COLORREF, while the canvas gives pixels back with red in
  // bits 16 to 23, hence 0xFF0000 for RGB(255, 0, 0).
  EXPECT_EQ(canvas.At(20, 20), 0xFF0000u);
  EXPECT_EQ(canvas.At(39, 39), 0xFF0000u);
}

TEST(Show, EmptyRectanglePaintsNothing) {
  CImage image(600, 40);
  for (int y = 0; y < 600; ++y) image.SetByte(y, 0, 0xFF);
  DibCanvas canvas(20, 20);
  // One rectangle has no height and the other no width. The probe at (5, 5) lies on both, and the
  // image has black in its left eight columns on all 600 lines.
  RECT flat = {0, 5, 20, 5}, thin = {5, 0, 5, 20};
  image.Show(canvas.dc(), flat);
  image.Show(canvas.dc(), thin);
  EXPECT_EQ(image.hZoom, nullptr);
  EXPECT_EQ(canvas.At(5, 5), 0xFFFFFFu);
  // A default-constructed image has no picture, so even a proper rectangle must leave the canvas
  // white.
  CImage empty;
  RECT rect = {0, 0, 20, 20};
  empty.Show(canvas.dc(), rect);
  EXPECT_EQ(canvas.At(0, 0), 0xFFFFFFu);
}

TEST(Show, ColourAndGreyImagesAtTheirSize) {
  for (const char* name : {"rgb3_be.tif", "grey8_pm1_le.tif", "pal8_le_tcB.tif"}) {
    SCOPED_TRACE(name);
    CImage image(FixturePath(name).c_str());
    ASSERT_EQ(image.Load(), 1);
    // The canvas has the picture's own size, so no scaling can blur the comparison with the
    // expected pixels.
    DibCanvas canvas(image.width, image.height);
    RECT rect = {0, 0, image.width, image.height};
    image.Show(canvas.dc(), rect);
    std::vector<uint8_t> expected = ReadFixture(std::string(name) + ".rgb");
    int worst = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const uint8_t* p = &expected[(y * image.width + x) * 3];
        uint32_t want = uint32_t(p[0]) << 16 | p[1] << 8 | p[2];
        uint32_t got = canvas.At(x, y);
        // Channels are compared one by one, because subtracting whole pixel values would let a
        // difference in one channel borrow from the next.
        for (int shift : {0, 8, 16}) {
          int d = abs(int((want >> shift) & 255) - int((got >> shift) & 255));
          if (d > worst) worst = d;
        }
      }
    EXPECT_LE(worst, 1);  // colour maps keep the high byte
  }
}

TEST(Show, TiffReaderPaintsWholePicture) {
  HiTiff reader;
  reader.Read(FixturePath("bi_pm0_le.tif").c_str());
  ASSERT_NE(reader.hDib, nullptr);
  DibCanvas canvas(37, 11);
  RECT rect = {0, 0, 37, 11};
  reader.Show(canvas.dc(), rect);
  // The expected bytes are R, G, B triples without row padding. The picture is bilevel, so the red
  // byte alone gives the grey level.
  std::vector<uint8_t> expected = ReadFixture("bi_pm0_le.tif.rgb");
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 37; ++x)
      ASSERT_EQ(canvas.At(x, y), Grey(expected[(y * 37 + x) * 3])) << x << "," << y;
}

TEST(PaintDib, SourceRectangleAtSameSize) {
  // Two unpadded rows of three R, G, B pixels in which only red is set, so each pixel can be told
  // by its value: 10, 20, 30 above 40, 50, 60.
  unsigned char rows[2 * 9] = {10, 0, 0, 20, 0, 0, 30, 0, 0, 40, 0, 0, 50, 0, 0, 60, 0, 0};
  CImage image;
  image.RGBtoDIB(rows, 3, 2);
  DibCanvas canvas(4, 4);
  // Columns 1 and 2 of the source go to canvas pixels (1, 1) to (2, 2). The upper left one must be
  // 20 and the lower right one 60; (0, 0) lies outside and stays white.
  RECT dest = {1, 1, 3, 3}, source = {1, 0, 3, 2};
  ASSERT_TRUE(bitonal::PaintDib(canvas.dc(), &dest, image.hDib, &source));
  EXPECT_EQ(canvas.At(1, 1), 20u << 16);
  EXPECT_EQ(canvas.At(2, 2), 60u << 16);
  EXPECT_EQ(canvas.At(0, 0), 0xFFFFFFu);
  EXPECT_FALSE(bitonal::PaintDib(canvas.dc(), &dest, NULL, &source));
}

TEST(DibUtil, HeaderHelpers) {
  // Room for the header and 16 palette entries of 4 bytes, with none for pixels. DibBitsPtr only
  // computes an address, here the end of the block.
  std::vector<BYTE> block(40 + 64);
  BITMAPINFOHEADER* header = reinterpret_cast<BITMAPINFOHEADER*>(block.data());
  // The 2 passed last becomes a depth of 4: 10 pixels take 40 bits, padded to 8 bytes, and 3 rows
  // make 24.
  EXPECT_EQ(bitonal::InitDibHeader(header, 10, 3, 2), 24u);  // 4 bits: 8-byte rows
  EXPECT_EQ(header->biBitCount, 4);
  EXPECT_EQ(header->biSizeImage, 24u);
  EXPECT_EQ(bitonal::DibWidthOf(header), 10u);
  EXPECT_EQ(bitonal::DibHeightOf(header), 3u);
  EXPECT_EQ(bitonal::DibColorCount(header), 16);
  EXPECT_EQ(bitonal::DibPaletteBytes(header), 64);
  EXPECT_EQ(bitonal::DibBitsPtr(header), block.data() + block.size());
  // The older 12-byte header has 16-bit sizes and 3-byte palette entries, so 8 bits give 256 * 3 =
  // 768 bytes.
  BITMAPCOREHEADER core = {12, 7, 5, 1, 8};
  EXPECT_EQ(bitonal::DibWidthOf(&core), 7u);
  EXPECT_EQ(bitonal::DibHeightOf(&core), 5u);
  EXPECT_EQ(bitonal::DibPaletteBytes(&core), 768);
}

TEST(DibUtil, LoadFromOpenFile) {
  std::vector<uint8_t> bytes = ReadFixture("four.bmp");
  HANDLE file = CreateFileA(FixturePath("four.bmp").c_str(), GENERIC_READ, FILE_SHARE_READ, NULL,
                            OPEN_EXISTING, 0, NULL);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  BITMAPFILEHEADER header;
  HGLOBAL block = bitonal::LoadDibFromFile(file, &header);
  CloseHandle(file);
  ASSERT_NE(block, nullptr);
  // The 14-byte file header goes to the caller's struct, and the block holds the rest of the file
  // unchanged.
  EXPECT_EQ(GlobalSize(block), bytes.size() - 14);
  EXPECT_EQ(memcmp(GlobalLock(block), bytes.data() + 14, bytes.size() - 14), 0);
  GlobalUnlock(block);
  GlobalFree(block);
  for (const char* bad : {"bad_type.bmp", "bad_short.bmp", "bad_empty.tif"}) {
    file = CreateFileA(FixturePath(bad).c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                       0, NULL);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << bad;
    // These files open normally, so the null result comes from the loader itself. The handle stays
    // the caller's to close in either case.
    EXPECT_EQ(bitonal::LoadDibFromFile(file, &header), nullptr) << bad;
    CloseHandle(file);
  }
  file = CreateFileA(FixturePath("four.bmp").c_str(), GENERIC_READ, FILE_SHARE_READ, NULL,
                     OPEN_EXISTING, 0, NULL);
  // One byte more than the file holds: a read that comes up short must be reported as a failure.
  std::vector<uint8_t> buffer(bytes.size() + 1);
  EXPECT_FALSE(bitonal::ReadChunked(file, buffer.data(), DWORD(buffer.size())));
  // The failed read has moved the file pointer, so the full read needs it back at the start.
  SetFilePointer(file, 0, NULL, FILE_BEGIN);
  EXPECT_TRUE(bitonal::ReadChunked(file, buffer.data(), DWORD(bytes.size())));
  CloseHandle(file);
}

TEST(DibUtil, PalettesAndDeviceBitmaps) {
  CImage image(2, 2);
  HPALETTE palette = bitonal::DibMakePalette(image.hDib);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(bitonal::PaletteEntryCount(palette), 2);
  EXPECT_EQ(bitonal::DibMakePalette(NULL), nullptr);
  bitonal::BrightenPalette(palette);
  DeleteObject(palette);
  EXPECT_EQ(bitonal::PaletteEntryCount(NULL), 0);

  unsigned char rows[2 * 6] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
  CImage rgb;
  rgb.RGBtoDIB(rows, 2, 2);
  HBITMAP ddb = bitonal::DibToDdb(rgb.hDib, NULL);
  ASSERT_NE(ddb, nullptr);
  HGLOBAL back = bitonal::DdbToDib(ddb, 24, NULL);
  DeleteObject(ddb);
  ASSERT_NE(back, nullptr);
  BYTE* dib = static_cast<BYTE*>(GlobalLock(back));
  // Two pixels take 6 bytes, padded to 8 per row, so this comparison of 16 bytes covers the
  // padding too.
  EXPECT_EQ(memcmp(bitonal::DibBitsPtr(dib), rgb.bits, 2 * 8), 0);
  GlobalUnlock(back);
  GlobalFree(back);
}

}  // namespace
