// The image object itself: construction, layout, bit access, saving.
#include "Image.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <sys/stat.h>

#include <cstring>

#include "Fixtures.h"

namespace {

// The arguments are height, then width. Entry 0 of the table is white and entry 1 black, so the
// cleared rows are a white page and a set bit is a black pixel.
TEST(Image, BilevelConstructor) {
  CImage image(3, 10);
  EXPECT_EQ(image.GetWidth(), 10);
  EXPECT_EQ(image.GetHeight(), 3);
  EXPECT_EQ(image.bytesPerLine, 4);
  // 40 for the header, 8 for the table and 3 rows of 4 bytes. The file size adds 14, and the rows
  // start at 14 + 48 = 62.
  EXPECT_EQ(GlobalSize(image.hDib), 60u);
  EXPECT_EQ(image.fileHeader.bfType, 0x4D42);
  EXPECT_EQ(image.fileHeader.bfSize, 74u);
  EXPECT_EQ(image.fileHeader.bfOffBits, 62u);
  EXPECT_EQ(image.bih->biSize, 40u);
  EXPECT_EQ(image.bih->biBitCount, 1);
  EXPECT_EQ(image.bih->biXPelsPerMeter, 300);
  EXPECT_EQ(image.bih->biYPelsPerMeter, 300);
  // Zero is allowed here for uncompressed rows, so code must not take the data size from this
  // field.
  EXPECT_EQ(image.bih->biSizeImage, 0u);
  EXPECT_EQ(image.GetPalSize(), 8);
  EXPECT_EQ(image.bits, reinterpret_cast<BYTE*>(image.bih) + 48);
  const BYTE table[8] = {255, 255, 255, 0, 0, 0, 0, 0};
  EXPECT_EQ(memcmp(image.bih + 1, table, 8), 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(image.GetBit(y, x), 0);
  EXPECT_EQ(image.fileName, nullptr);
  EXPECT_EQ(image.hZoom, nullptr);
  EXPECT_EQ(image.hPalette, nullptr);
}

TEST(Image, EmptyConstructors) {
  CImage empty;
  EXPECT_EQ(empty.hDib, nullptr);
  EXPECT_EQ(empty.fileName, nullptr);
  CImage named("page.tif");
  EXPECT_STREQ(named.fileName, "page.tif");
  EXPECT_EQ(named.hDib, nullptr);
  // The cast selects the constructor that takes a name. Loading without a name must return 0.
  CImage unnamed(static_cast<const char*>(nullptr));
  EXPECT_EQ(unnamed.fileName, nullptr);
  EXPECT_EQ(unnamed.Load(), 0);
  EXPECT_EQ(unnamed.LoadBMP(), 0);
  EXPECT_EQ(unnamed.LoadTIFF(), 0);
}

// The copy constructor does not copy the picture: it takes the file header, info header and colour
// table and allocates cleared rows of the same size. Passing an image by value therefore loses its
// pixels.
TEST(Image, BlankTwinCopiesHeaderNotPixels) {
  CImage source(5, 20);
  source.SetBit(2, 7);
  source.bih->biXPelsPerMeter = 1234;
  CImage twin(source);
  EXPECT_NE(twin.hDib, source.hDib);
  EXPECT_EQ(twin.width, 20);
  EXPECT_EQ(twin.height, 5);
  EXPECT_EQ(twin.bytesPerLine, 4);
  EXPECT_EQ(GlobalSize(twin.hDib), 5u * 4 + 8 + 40);
  EXPECT_EQ(memcmp(twin.bih, source.bih, 48), 0);
  EXPECT_EQ(memcmp(&twin.fileHeader, &source.fileHeader, sizeof twin.fileHeader), 0);
  EXPECT_EQ(twin.GetBit(2, 7), 0);
  EXPECT_EQ(twin.bits, reinterpret_cast<BYTE*>(twin.bih) + 48);
}

// Assignment, unlike copy construction, shares the block between both objects.
TEST(Image, AssignmentIsShallow) {
  CImage* a = new CImage(4, 4);
  CImage b;
  b = *a;
  EXPECT_EQ(b.hDib, a->hDib);
  EXPECT_EQ(b.bits, a->bits);
  // Only one of the two may free the handles.
  memset(static_cast<void*>(&b), 0, sizeof b);
  delete a;
}

TEST(Image, GetBitEdges) {
  CImage image(3, 10);
  image.SetBit(2, 0);
  struct Case {
    int line, column, bit;
  } cases[] = {{-1, 5, 0}, {2, 10, 0}, {2, -1, 0}, {2, 0, 1}, {3 + 5, 0, 1}, {0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(image.GetBit(c.line, c.column), c.bit) << c.line << "," << c.column;
}

TEST(Image, SetAndClearBitStayInside) {
  CImage image(3, 10);
  image.SetBit(0, 9);
  // Column 9 is byte 1, bit 1 from the left, hence mask 0x40.
  EXPECT_EQ(image.bits[2 * 4 + 1], 0x40);  // line 0 is the last memory row
  image.ClearBit(0, 9);
  EXPECT_EQ(image.bits[2 * 4 + 1], 0);
  // Outside: nothing happens, and nothing beyond the rows is touched.
  for (auto p :
       {std::make_pair(-1, 0), std::make_pair(3, 0), std::make_pair(0, -1), std::make_pair(0, 10)})
    image.SetBit(p.first, p.second);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(image.bits[i], 0) << i;
  image.SetByte(1, 3, 0xAB);
  EXPECT_EQ(image.bits[4 + 3], 0xAB);
  image.SetByte(1, 4, 0xFF);
  image.SetByte(1, -1, 0xFF);
  image.SetByte(3, 0, 0xFF);
  image.SetByte(-1, 0, 0xFF);
  EXPECT_EQ(image.bits[4 + 4 + 0], 0);
  EXPECT_EQ(image.bits[4 - 1], 0);
  // This overload takes a byte offset into the rows and a bit count from there, with no line flip:
  // 10 bits are one byte and 2 bits more.
  image.SetBit(1ul, 10);  // byte 1 + 1, mask 0x20
  EXPECT_EQ(image.bits[2], 0x20);
}

TEST(Image, TypicalLines) {
  CImage image(4, 16);
  EXPECT_EQ(image.IsLineTypical(0), 0);
  EXPECT_EQ(image.IsLineTypical(1), 1);
  EXPECT_EQ(image.IsLineTypical(3), 1);
  EXPECT_EQ(image.IsLineTypical(4), 0);
  image.SetBit(0, 3);
  image.MakeTypicalLine(0);
  EXPECT_EQ(image.GetBit(0, 3), 1);
  EXPECT_EQ(image.IsLineTypical(1), 0);
  image.MakeTypicalLine(1);
  EXPECT_EQ(image.GetBit(1, 3), 1);
  EXPECT_EQ(image.IsLineTypical(1), 1);
  // Padding bits count.
  image.bits[0] = 0;
  image.bits[3] = 1;
  EXPECT_EQ(image.IsLineTypical(3), 0);
}

TEST(Image, LineXorUsesOriginalLineAbove) {
  CImage image(3, 8);
  image.SetBit(0, 0);
  image.SetBit(1, 0);
  image.SetBit(2, 0);
  image.LineXor();
  EXPECT_EQ(image.GetBit(0, 0), 1);
  EXPECT_EQ(image.GetBit(1, 0), 0);
  EXPECT_EQ(image.GetBit(2, 0), 0);
}

// The context packs ten neighbours into one number: two to the left on the same line in bits 9 and
// 8, five on the line above in bits 7 to 3, and three from two lines above in bits 2 to 0. Setting
// one neighbour at a time proves its position.
TEST(Image, ContextTemplate) {
  struct Case {
    int dy, dx, bit;
  } cases[] = {{0, -1, 9},  {0, -2, 8},  {-1, 2, 7}, {-1, 1, 6}, {-1, 0, 5},
               {-1, -1, 4}, {-1, -2, 3}, {-2, 1, 2}, {-2, 0, 1}, {-2, -1, 0}};
  for (const Case& c : cases) {
    CImage image(8, 16);
    image.SetBit(4 + c.dy, 6 + c.dx);
    EXPECT_EQ(image.GetCX(4, 6), 1 << c.bit) << c.bit;
  }
  CImage edge(8, 16);
  edge.SetBit(0, 15);
  // Neighbours outside the image count as 0, and the end of a line must not leak into the start of
  // another.
  EXPECT_EQ(edge.GetCX(0, 0), 0);
  EXPECT_EQ(edge.GetCX(1, 13), 1 << 7);
}

TEST(Image, PaletteSizes) {
  struct Case {
    WORD bits;
    DWORD clrUsed;
    WORD bytes;
  } cases[] = {{1, 0, 8}, {2, 0, 64}, {4, 0, 64}, {8, 0, 1024}, {8, 3, 12}, {24, 0, 0}};
  for (const Case& c : cases) {
    // Room for the largest table, 1024 bytes, and for the two rows of any case. The image takes
    // the block over, so the test does not free it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 40 + 1024 + 64);
    BITMAPINFOHEADER* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    h->biSize = 40;
    h->biWidth = 4;
    h->biHeight = 2;
    h->biPlanes = 1;
    h->biBitCount = c.bits;
    h->biClrUsed = c.clrUsed;
    GlobalUnlock(block);
    CImage image;
    ASSERT_EQ(image.LoadFromMem(block), 1);
    EXPECT_EQ(image.GetPalSize(), c.bytes) << c.bits;
    EXPECT_EQ(image.bits, reinterpret_cast<BYTE*>(image.bih) + 40 + c.bytes);
    EXPECT_EQ(image.width, 4);
    // Four pixels fit in 4 bytes up to 8 bits each; at 24 bits they take 12.
    EXPECT_EQ(image.bytesPerLine, 4 * c.bits <= 32 ? 4 : 12);
    EXPECT_EQ(image.dataSize, DWORD(image.bytesPerLine) * 2);
  }
}

// The palette is built from the block's colour table. A 24-bit image has no table, so it gets no
// palette.
TEST(Image, PaletteFromColourTable) {
  CImage image(2, 2);
  image.CreatePalette();
  ASSERT_NE(image.GetPalette(), nullptr);
  PALETTEENTRY entries[2];
  ASSERT_EQ(GetPaletteEntries(image.GetPalette(), 0, 2, entries), 2u);
  EXPECT_EQ(entries[0].peRed, 255);
  EXPECT_EQ(entries[0].peFlags, PC_RESERVED);
  EXPECT_EQ(entries[1].peBlue, 0);
  CImage rgb;
  unsigned char px[3] = {1, 2, 3};
  rgb.RGBtoDIB(px, 1, 1);
  rgb.CreatePalette();
  EXPECT_EQ(rgb.GetPalette(), nullptr);
}

TEST(Image, CalibrateAndClear) {
  CImage image(2, 8);
  RGBQUAD* table = reinterpret_cast<RGBQUAD*>(image.bih + 1);
  // Entry 0 must be black here, otherwise calibration has nothing to do.
  std::swap(table[0], table[1]);  // entry 0 black
  image.bits[0] = 0x0F;
  // Calibrating and clearing work on dataSize bytes; 8 covers both 4-byte rows.
  image.dataSize = 8;
  image.CalibrateColor();
  EXPECT_EQ(table[0].rgbBlue, 255);
  EXPECT_EQ(table[1].rgbBlue, 0);
  EXPECT_EQ(image.bits[0], 0xF0);
  EXPECT_EQ(image.bits[7], 0xFF);
  image.CalibrateColor();  // already calibrated: nothing
  EXPECT_EQ(image.bits[0], 0xF0);
  // Only the first memory row is cleared now, so byte 4 keeps its 0xFF.
  image.dataSize = 4;
  image.ClearData();
  EXPECT_EQ(image.bits[0], 0);
  EXPECT_EQ(image.bits[4], 0xFF);
  // A data size beyond the block acts on the rows only.
  image.dataSize = 1u << 30;
  image.ClearData();
  EXPECT_EQ(image.bits[7], 0);
  std::swap(table[0], table[1]);
  image.CalibrateColor();
  EXPECT_EQ(image.bits[7], 0xFF);
}

TEST(Image, SaveToOpenFile) {
  CImage image(4, 16);
  image.SetBit(0, 0);
  const char* name = "bitonal-saveas-fd.bin";
  // Binary mode matters, as text mode would expand line feed bytes and change the sizes.
  int fd = _open(name, _O_CREAT | _O_TRUNC | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
  ASSERT_GE(fd, 0);
  _write(fd, "xy", 2);
  // This overload writes the 48 bytes of header and table plus the rows asked for, without a file
  // header, and returns the total. It continues at the current position, so the two bytes written
  // before stay in front.
  EXPECT_EQ(image.SaveAs(fd, 5), 5u + 48u);
  // The rows are 4 * 4 = 16 bytes, which caps the request for 1000.
  EXPECT_EQ(image.SaveAs(fd, 1000), 16u + 48u);  // no more than the rows
  _close(fd);
  std::ifstream in(name, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 2u + 48u + 5u + 48u + 16u);
  EXPECT_EQ(memcmp(bytes.data() + 2, image.bih, 48), 0);
  EXPECT_EQ(memcmp(bytes.data() + 50, image.bits, 5), 0);
  in.close();
  DeleteFileA(name);
}

TEST(Image, SaveWritesFileHeaderInfoAndRows) {
  CImage image(3, 10);
  image.SetBit(0, 0);
  const char* name = "bitonal-saveas.bmp";
  image.SaveAs(name);
  std::ifstream in(name, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  in.close();
  // 14 + 40 + 8 bytes before the rows, then three rows of 4.
  ASSERT_EQ(bytes.size(), 74u);
  EXPECT_EQ(memcmp(bytes.data(), &image.fileHeader, 14), 0);
  EXPECT_EQ(memcmp(bytes.data() + 14, image.bih, 48), 0);
  EXPECT_EQ(bytes[62 + 8], 0x80);
  // The second argument is the number of row bytes wanted: 2 gives 62 + 2 = 64. The old file has
  // 74 bytes, so the smaller size also shows that it is replaced, not overwritten in place.
  for (auto c : {std::make_pair(2ul, 64u), std::make_pair(5000ul, 74u)}) {
    image.SaveAs(name, c.first);
    in.open(name, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.size(), c.second) << c.first;  // never more than the rows
    in.close();
  }
  // This image has no file name, so neither call has a target; both must simply return.
  image.Save();
  image.SaveAs(static_cast<const char*>(nullptr));
  DeleteFileA(name);
}

// The sizes in an adopted header come from outside and are tested against the block's real size.
// 200 colours need 800 bytes in a block of 200. With 0x10000 colours the table would fit in the
// block, so there the count itself must be refused.
TEST(Image, AdoptedBlockWithUnsoundHeaderHasNoRows) {
  struct Case {
    const char* what;
    DWORD headerSize, clrUsed;
    SIZE_T blockSize;
  } cases[] = {{"header size 0", 0, 0, 200},
               {"header size 12", 12, 0, 200},
               {"header size huge", 0x7FFFFFF0, 0, 200},
               {"colour table beyond block", 40, 200, 200},
               {"too many colours", 40, 0x10000, 0x50000},
               {"block shorter than header", 40, 0, 20}};
  for (const Case& c : cases) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, c.blockSize);
    BYTE* p = static_cast<BYTE*>(GlobalLock(block));
    // The 20-byte block cannot hold a header, so it stays zeroed.
    if (c.blockSize >= 40) {
      BITMAPINFOHEADER* h = reinterpret_cast<BITMAPINFOHEADER*>(p);
      h->biSize = c.headerSize;
      h->biWidth = 8;
      h->biHeight = 8;
      h->biBitCount = 8;
      h->biClrUsed = c.clrUsed;
    }
    GlobalUnlock(block);
    CImage image;
    EXPECT_EQ(image.LoadFromMem(block), 0) << c.what;
    EXPECT_EQ(image.hDib, block) << c.what;  // owned: freed with the image
    EXPECT_EQ(image.bits, nullptr) << c.what;
    EXPECT_EQ(image.bih, nullptr) << c.what;
    // Without row and header pointers every method below must answer 0 or do nothing instead of
    // following a null pointer.
    EXPECT_EQ(image.GetBit(0, 0), 0) << c.what;
    EXPECT_EQ(image.GetPalSize(), 0) << c.what;
    image.ClearData();
    image.CalibrateColor();
    EXPECT_EQ(image.ChangeBiTo256G(), 0) << c.what;
    image.DIBtoRGB();
    CImage twin(image);
    EXPECT_EQ(twin.hDib, nullptr) << c.what;
  }
}

// Painting 64 lines of 8 bytes would read 512 bytes where 10 exist, so Show has to compare the
// rows with the block before it draws.
TEST(Image, StreamBlockIsNotPainted) {
  // A picture block whose rows hold a short coded stream: the header says
  // 64 x 64 but only 10 bytes follow the colour table.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 40 + 8 + 10);
  BITMAPINFOHEADER* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
  h->biSize = 40;
  h->biWidth = 64;
  h->biHeight = 64;
  h->biPlanes = 1;
  h->biBitCount = 1;
  GlobalUnlock(block);
  CImage image;
  ASSERT_EQ(image.LoadFromMem(block), 1);
  image.dataSize = 10;
  HDC dc = CreateCompatibleDC(NULL);
  RECT rect = {0, 0, 64, 64};
  image.Show(dc, rect);
  // A smaller target needs a zoomed copy; the refusal must come before that copy is made.
  RECT small = {0, 0, 8, 8};
  image.Show(dc, small);
  EXPECT_EQ(image.hZoom, nullptr);
  DeleteDC(dc);
  // Rows converted to R, G, B (no padding) are not painted either.
  CImage rgb(3, 3);
  // Rows are now 9 bytes long, but GDI would step by 12 and read 36 bytes where 27 belong to the
  // picture.
  rgb.DIBtoRGB();
  dc = CreateCompatibleDC(NULL);
  RECT three = {0, 0, 3, 3};
  rgb.Show(dc, three);
  DeleteDC(dc);
}

// Refused are a null block, a factor of 0.5, a factor far too large, a top-down picture and one
// that is not bilevel.
TEST(Image, ZoomRefusals) {
  RECT r = {0, 0, 10, 10};
  CImage bilevel(20, 20);
  EXPECT_EQ(bilevel.ZoomBMP(r, NULL, r, 2.0), nullptr);
  EXPECT_EQ(bilevel.ZoomBMP(r, bilevel.hDib, r, 0.5), nullptr);
  EXPECT_EQ(bilevel.ZoomBMP(r, bilevel.hDib, r, 1e300), nullptr);
  bilevel.bih->biHeight = -20;  // top-down
  EXPECT_EQ(bilevel.ZoomBMP(r, bilevel.hDib, r, 2.0), nullptr);
  // The height is put back so that the next call starts from a sound header.
  bilevel.bih->biHeight = 20;
  HGLOBAL zoom = static_cast<HGLOBAL>(bilevel.ZoomBMP(r, bilevel.hDib, r, 2.0));
  ASSERT_NE(zoom, nullptr);
  // The result is an 8-bit picture with 256 table entries: 20 pixels at factor 2 give 10, rounded
  // up to 12 bytes, for 10 rows. The caller has to free it.
  EXPECT_EQ(GlobalSize(zoom), 40u + 1024 + 10 * 12);
  GlobalFree(zoom);
  CImage grey(20, 20);
  grey.ChangeBiTo256G();
  EXPECT_EQ(grey.ZoomBMP(r, grey.hDib, r, 2.0), nullptr);
}

}  // namespace
