// Drawing, pictures, glyph images and selection of WQB documents through
// Reader.dll, checked by the pixels of a 96-dpi DIB section.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ContainerFixture.h"
#include "DibCanvas.h"
#include "FlatApi.h"
#include "Image.h"
#include "JbigPicture.h"
#include "JpegFile.h"
#include "TestFiles.h"

namespace {

using fixture::Container;
using fixture::ContainerPage;

// 742 units come out as 96 pixels at zoom 100, so something placed at kInch starts at pixel 96, or
// 136 behind the 40-pixel margin.
const uint16_t kInch = 742;  // page units
// The GBK code of 中; selected text holds it as the bytes D6 D0, high byte first.
const uint16_t kZhong = 0xD6D0;

// The JBIG picture block of an image.
std::string JbigOf(CImage& image) {
  // The encoder is told the capacity, the raw pixel size and 4096 bytes to spare, and returns the
  // length it used; 0 counts as failure.
  std::vector<unsigned char> block(image.dataSize + 4096);
  unsigned long n =
      JBIGEncodePicture(image, block.data(), static_cast<unsigned long>(block.size()));
  EXPECT_GT(n, 0u);
  return std::string(reinterpret_cast<char*>(block.data()), n);
}

// A JBIG picture block of an all-black bilevel picture.
std::string BlackJbig(unsigned short width, unsigned short height) {
  // The constructor takes the height before the width.
  CImage image(height, width);
  memset(image.bits, 0xFF, image.dataSize);
  return JbigOf(image);
}

// A JPEG stream of a red square.
std::string RedJpeg() {
  std::vector<BYTE> rows(16 * 16 * 3);
  // Sets the first byte of each three, the red one; green and blue stay 0.
  for (size_t i = 0; i < rows.size(); i += 3) rows[i] = 255;
  std::string path = fixture::Path("red.jpg");
  EXPECT_TRUE(JpegFile::RGBToJpegFile(path.c_str(), rows.data(), 16, 16, TRUE, 90));
  std::vector<unsigned char> bytes;
  EXPECT_TRUE(ReadFileBytes(path, &bytes));
  return std::string(bytes.begin(), bytes.end());
}

// Builds a 14-word command: code, id, position, a size of one inch each way, then eight words of
// name. Three characters are read from `name`, one to a word, and the other five words are zero.
std::vector<uint16_t> PictureCommand(uint16_t id, uint16_t x, uint16_t y, const char* name) {
  std::vector<uint16_t> w = {0x800A, id, x, y, kInch, kInch};
  for (int i = 0; i < 8; ++i) w.push_back(static_cast<uint16_t>(i < 3 ? name[i] : 0));
  return w;
}

// Page 1: a JBIG picture at (1, 1) inch, a JPEG picture at (3, 1) inch,
// both one inch square, and 中 at (2, 5) inch, 100/289 inch high.
Container PictureDocument() {
  ContainerPage page;
  page.stream.Words(PictureCommand(1, kInch, kInch, "JBG"))
      .Words(PictureCommand(2, 3 * kInch, kInch, "JPG"))
      .Cmd(0x8070, {100})
      .Cmd(0x8071, {100})
      .Cmd(0x8001, {5 * kInch})
      .Char(2 * kInch, kZhong)
      .EndPage();
  page.pictures = {{0, BlackJbig(100, 100)}, {1, RedJpeg()}};
  Container c;
  // Two equal pages, so that a test can turn to page 2 and back.
  c.pages = {page, page};
  return c;
}

// Pictures shown reduced are drawn in dark grey.
bool Black(uint32_t pixel) {
  return (pixel >> 16 & 0xFF) < 64 && (pixel >> 8 & 0xFF) < 64 && (pixel & 0xFF) < 64;
}
// Pixels are 0xRRGGBB. The limits are loose because JPEG coding does not keep pure red exactly.
bool Red(uint32_t pixel) {
  return (pixel >> 16 & 0xFF) > 200 && (pixel >> 8 & 0xFF) < 60 && (pixel & 0xFF) < 60;
}

// A test opens a document into `doc`, draws it on `canvas` and reads single pixels back. Open does
// not close the document before it, so a test that opens several must close each one and set `doc`
// to null, or TearDown would close the last one a second time.
class ReaderDllDraw : public ::testing::Test {
 protected:
  void Open(const Container& c, const char* name = "draw.wqb") {
    doc = Flat().Open(fixture::Write(name, fixture::Bytes(c)).c_str());
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(Flat().GetPage(doc, 1), 1);
  }
  void TearDown() override {
    Flat().SetBig5(doc, 0);
    Flat().Close(doc);
  }
  void Draw(int printing = 0) {
    // Wipes the drawing before, so that old pixels cannot pass for new ones.
    canvas.Fill(RGB(255, 255, 255));
    Flat().Draw(doc, nullptr, canvas.dc(), printing);
  }
  std::string Select(RECT r, unsigned int mode) {
    // The preset text shows whether the library wrote to the buffer at all. Modes 0 and 1 must
    // return the length of the text, other modes 0.
    char buffer[64] = "untouched";
    int n = Flat().SelectText(doc, &r, mode, buffer, sizeof buffer);
    std::string text = buffer;
    EXPECT_EQ(n, mode <= 1 ? static_cast<int>(text.size()) : 0);
    return text;
  }

  CReader* doc = nullptr;
  DibCanvas canvas{873, 1201};  // the page at 96 dpi, zoom 100
};

TEST_F(ReaderDllDraw, PicturesLandAtTheirDevicePixelsBehindTheMargin) {
  Open(PictureDocument());
  Draw();
  // Margin 40 pixels; the JBIG picture covers 136..232, the JPEG 328..424.
  EXPECT_TRUE(Black(canvas.At(184, 184)));
  // This point and the next lie one or two pixels inside opposite corners, and (133, 184) three
  // pixels outside the left edge, so a small shift or a wrong size fails.
  EXPECT_TRUE(Black(canvas.At(137, 137)));
  EXPECT_TRUE(Black(canvas.At(230, 230)));
  EXPECT_FALSE(Black(canvas.At(133, 184)));
  EXPECT_FALSE(Black(canvas.At(20, 20)));
  EXPECT_TRUE(Red(canvas.At(376, 184)));
  EXPECT_FALSE(Red(canvas.At(376, 240)));
  EXPECT_NE(Flat().GetBitmapHandle(doc), nullptr);
}

TEST_F(ReaderDllDraw, ViewOffsetZoomAndTheCachedBitmap) {
  Open(PictureDocument());
  EXPECT_EQ(Flat().GetBitmapHandle(doc), nullptr);  // nothing drawn yet
  POINT offset = {30, 50};
  Flat().SetViewOffset(doc, &offset);
  Draw();
  // The offset moves the picture to 166..262 across and 186..282 down: its middle goes from (184,
  // 184) to here, and (160, 180), inside it before, is now clear.
  EXPECT_TRUE(Black(canvas.At(214, 234)));
  EXPECT_FALSE(Black(canvas.At(160, 180)));
  // A new zoom shows only after ReDraw; a zoom of 0 is ignored.
  Flat().SetScale(doc, 50);
  Flat().SetScale(doc, 0);
  offset = {0, 0};
  Flat().SetViewOffset(doc, &offset);
  // ReDraw drops the cached bitmap, and the next Draw makes a new one at the new zoom. Turning the
  // page, below, drops it too.
  Flat().ReDraw(doc, 0);
  EXPECT_EQ(Flat().GetBitmapHandle(doc), nullptr);
  Draw();
  // Margin 20; the JBIG picture covers 68..116.
  EXPECT_TRUE(Black(canvas.At(92, 92)));
  EXPECT_FALSE(Black(canvas.At(130, 130)));
  Flat().GetPage(doc, 2);
  EXPECT_EQ(Flat().GetBitmapHandle(doc), nullptr);
}

TEST_F(ReaderDllDraw, PrintingDrawsWithoutTheMarginAtTheOrigin) {
  Open(PictureDocument());
  POINT offset = {30, 50};
  Flat().SetViewOffset(doc, &offset);
  Draw(1);
  // The picture covers 96..192 both ways. (200, 200) would be black if either the margin or the
  // margin and the view offset were applied.
  EXPECT_TRUE(Black(canvas.At(144, 144)));
  EXPECT_TRUE(Black(canvas.At(97, 97)));
  EXPECT_FALSE(Black(canvas.At(200, 200)));
  EXPECT_EQ(Flat().GetBitmapHandle(doc), nullptr);
}

TEST_F(ReaderDllDraw, PicturesSwitchedOffDrawLabelledOutlines) {
  Open(PictureDocument());
  Flat().ShowPicture(doc, 0);
  // The page is fetched again after each switch, before it is drawn, so that the setting is in
  // force for the page's contents.
  Flat().GetPage(doc, 1);
  Draw();
  EXPECT_TRUE(Black(canvas.At(184, 136)));  // top edge of the outline
  EXPECT_TRUE(Black(canvas.At(232, 200)));  // right edge
  EXPECT_FALSE(Black(canvas.At(200, 200)));
  EXPECT_FALSE(Red(canvas.At(376, 184)));
  Flat().ShowPicture(doc, 1);
  Flat().GetPage(doc, 1);
  Draw();
  EXPECT_TRUE(Black(canvas.At(200, 200)));
}

TEST_F(ReaderDllDraw, BothSelectionModesPickTheSameCharactersAfterAnyRender) {
  Open(PictureDocument());
  POINT offset = {30, 50};
  Flat().SetViewOffset(doc, &offset);
  // 中 at page pixels (192, 480), 33 high: view (262, 570) behind the margin.
  const RECT around = {255, 560, 300, 610};
  // The second screen rendering comes after a printing one, to show that printing does not upset
  // the positions selection uses.
  for (int printing : {0, 1, 0}) {
    Draw(printing);
    if (printing) continue;  // selection follows a screen rendering
    EXPECT_EQ(Select(around, 1), "\xD6\xD0");
    EXPECT_EQ(Select(around, 0), "\xD6\xD0");
    // A rectangle at the same height but to the right of the character finds nothing, which is an
    // empty string and not an untouched buffer.
    EXPECT_EQ(Select(RECT{400, 560, 450, 610}, 1), "");
    EXPECT_EQ(Select(around, 2), "untouched");
  }
  // The switch takes effect on the next selection without a new Draw; A4 A4 is 中 in Big5.
  Flat().SetBig5(doc, 1);
  EXPECT_EQ(Select(around, 1), "\xA4\xA4");
  EXPECT_EQ(Select(around, 0), "\xA4\xA4");
}

TEST_F(ReaderDllDraw, DamagedPicturesLeaveTheirSlotEmpty) {
  Container c = PictureDocument();
  c.pages[0].pictures[0].data.resize(30);    // shorter than an info header
  c.pages[0].pictures[1].data[200] ^= 0x5A;  // damaged JPEG data
  c.pages[0].pictures[1].data.resize(120);
  Open(c);
  Draw();
  EXPECT_FALSE(Black(canvas.At(184, 184)));
  EXPECT_FALSE(Red(canvas.At(376, 184)));
  // Without a view offset the character starts at (192 + 40, 480 + 40) = (232, 520), inside this
  // rectangle.
  RECT around = {220, 510, 280, 570};
  EXPECT_EQ(Select(around, 1), "\xD6\xD0");  // the rest of the page is there
}

// A grey-palette picture of `bits` per pixel whose pixels are all index
// 0, black.
void BlackPalettePicture(CImage& image, int bits, int size) {
  int colours = 1 << bits;
  // Rows are padded to whole 32-bit words: 100 pixels of 4 bits are 400 bits, 13 words, 52 bytes.
  // The block is a 40-byte header, the palette and the rows; zeroed memory already makes every
  // pixel index 0.
  DWORD stride = (size * bits + 31) / 32 * 4;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 40 + 4 * colours + stride * size);
  auto* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
  *h = BITMAPINFOHEADER{40, size, size, 1, static_cast<WORD>(bits), BI_RGB};
  auto* palette = reinterpret_cast<RGBQUAD*>(h + 1);
  for (int i = 0; i < colours; ++i) {
    // Spreads the greys evenly from 0 to 255, in steps of 17 for 16 colours, so index 0 is black.
    BYTE v = static_cast<BYTE>(i * 255 / (colours - 1));
    palette[i] = RGBQUAD{v, v, v, 0};
  }
  GlobalUnlock(block);
  ASSERT_TRUE(image.LoadFromMem(block));
}

TEST_F(ReaderDllDraw, MultiBitJbigPicturesDrawInTheirColours) {
  CImage grey, sixteen, colour;
  BlackPalettePicture(grey, 8, 100);
  BlackPalettePicture(sixteen, 4, 100);
  std::vector<unsigned char> rows(100 * 100 * 3);
  for (size_t i = 0; i < rows.size(); i += 3) rows[i] = 255;
  colour.RGBtoDIB(rows.data(), 100, 100);
  struct Case {
    CImage* image;
    int bits;
    bool (*expected)(uint32_t);
  } cases[] = {{&sixteen, 4, Black}, {&grey, 8, Black}, {&colour, 24, Red}};
  for (const Case& k : cases) {
    // Makes sure the picture has the depth the case is named for before it is encoded.
    ASSERT_EQ(k.image->bih->biBitCount, k.bits);
    Container c = PictureDocument();
    c.pages[0].pictures[0].data = JbigOf(*k.image);
    Open(c, "multibit.wqb");
    Draw();
    EXPECT_TRUE(k.expected(canvas.At(184, 184)))
        << k.bits << " " << std::hex << canvas.At(184, 184);
    // The same colour three pixels left of the picture would mean the whole canvas was filled, not
    // the picture drawn.
    EXPECT_FALSE(k.expected(canvas.At(133, 184))) << k.bits;
    Flat().Close(doc);
    doc = nullptr;
  }
}

// One page with the single character 0xFDA1 at (2, 5) inch; the version and the glyph images are
// the caller's, so a black cell can come from them.
Container GlyphDocument(uint32_t version, std::vector<fixture::GlyphData> glyphs) {
  ContainerPage page;
  page.stream.Cmd(0x8070, {100})
      .Cmd(0x8071, {100})
      .Cmd(0x8001, {5 * kInch})
      .Char(2 * kInch, 0xFDA1);
  page.stream.EndPage();
  page.glyphs = glyphs;
  Container c;
  c.version = version;
  c.pages = {page};
  return c;
}

TEST_F(ReaderDllDraw, GlyphImagesDrawUserDefinedCharactersInVersion200Only) {
  const std::string black = fixture::BlackGlyphRows(16, 16);
  const std::string white(black.size(), '\0');
  // Besides the version, the cases fix two rules: of two images for one code the first counts,
  // whether black or white, and an image for another code, 0xFDA2, is not used.
  struct Case {
    uint32_t version;
    std::vector<fixture::GlyphData> glyphs;
    bool drawn;
  } cases[] = {{200, {{0xFDA1, 16, 16, black}}, true},
               {400, {{0xFDA1, 16, 16, black}}, false},
               {200, {{0xFDA1, 16, 16, black}, {0xFDA1, 16, 16, white}}, true},
               {200, {{0xFDA1, 16, 16, white}, {0xFDA1, 16, 16, black}}, false},
               {200, {{0xFDA2, 16, 16, black}}, false}};
  for (const Case& k : cases) {
    Open(GlyphDocument(k.version, k.glyphs), "glyph.wqb");
    Draw();
    // The cell: page pixels (192, 478), 33 square, behind the margin.
    EXPECT_EQ(Black(canvas.At(232 + 16, 518 + 16)), k.drawn) << k.version;
    Flat().Close(doc);
    doc = nullptr;
  }
}

TEST_F(ReaderDllDraw, ScannedPagesTakeTheSizeOfTheirFirstPicture) {
  Container c;
  c.docType = 0x5A48;
  c.width = c.height = 4 * kInch;
  ContainerPage scanned;
  scanned.flag = 0;
  scanned.pictures = {{0, BlackJbig(2480, 3508)}};
  scanned.stream.EndPage();
  // The same picture and stream with only the flag changed, so the flag alone decides which size
  // the page takes.
  ContainerPage plain = scanned;
  plain.flag = 1;
  c.pages = {scanned, plain, scanned};
  Open(c, "scanned.wqb");
  // The sizes fit 72 units to the inch with 30 added on each side: 4 inches give 288 + 60 = 348,
  // and 2480 by 3508 pixels at 300 to the inch give 595 + 60 and 841 + 60. Page 2 is visited after
  // each scanned page, so a picture's size that stuck to the document would show.
  struct Step {
    unsigned int page;
    LONG cx, cy;
  } steps[] = {{1, 655, 901}, {2, 348, 348}, {3, 655, 901}, {2, 348, 348}};
  for (const Step& s : steps) {
    ASSERT_EQ(Flat().GetPage(doc, s.page), 1);
    SIZE size = Flat().GetCurPageSize(doc);
    EXPECT_EQ(size.cx, s.cx) << s.page;
    EXPECT_EQ(size.cy, s.cy) << s.page;
  }
}

}  // namespace
