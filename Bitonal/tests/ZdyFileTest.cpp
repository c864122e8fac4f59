// Page-image containers: packing BMP and TIFF pages written by ImageMagick
// and libtiff, reading them back pixel for pixel, damaged containers, and
// drawing pages scaled (recorded in an enhanced metafile).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DibCanvas.h"
#include "Fixtures.h"
#include "Image.h"
#include "ImageCompare.h"
#include "JbigPicture.h"
#include "TestFiles.h"
#include "ZdyFile.h"

namespace {

// TempDir() ends with a path separator, so the name can be appended directly.
std::string Temp(const std::string& name) { return ::testing::TempDir() + name; }

// Packs the named fixtures into a container in the temporary folder.
std::string Pack(const std::string& name, const std::vector<std::string>& pages) {
  // All paths are collected before any pointer is taken: a push_back may move the strings and
  // leave earlier c_str() pointers dangling.
  std::vector<std::string> paths;
  for (const std::string& p : pages) paths.push_back(FixturePath(p));
  std::vector<const char*> names;
  for (const std::string& p : paths) names.push_back(p.c_str());
  const std::string out = Temp(name);
  ZDYFile packer;
  // ASSERT macros need a void function, so a failed pack is only recorded here and the path is
  // returned all the same.
  EXPECT_EQ(packer.Pack(names.data(), int(names.size()), out.c_str()), 1) << name;
  return out;
}

// The order matters, because tests address these pages by index: 0 to 2 are bilevel, 3 and 4 are
// grey. The name endings also decide the page numbers.
const std::vector<std::string> kPages = {"zdy_text.001.bmp", "zdy_text.A01.tif", "zdy_short.5",
                                         "zdy_grey.003.tif", "zdy_grey.004.bmp"};

// Packed once, on the first call, and then shared by the tests. A test that changes or deletes a
// container must work on a file of its own.
const std::string& Mixed() {
  static const std::string path = Pack("mixed.zdy", kPages);
  return path;
}

// ImageMagick's reading of a fixture: top-down R, G, B bytes.
std::vector<uint8_t> Expected(const std::string& name) { return ReadFixture(name + ".rgb"); }

// The despeckled page as this library loads it.
struct Source {
  // A constructor cannot use ASSERT either, so a failed load is recorded and the test carries on
  // with what the image holds.
  explicit Source(const std::string& name) : image(FixturePath(name).c_str()) {
    EXPECT_EQ(image.Load(), 1) << name;
    image.Despeckle();
  }
  CImage image;
};

// Rows are stored bottom-up, so y, counted from the top, is flipped first. The even pixel is the
// high half of its byte: x = 5 is the low half of byte 2.
int Nibble(CImage& image, int y, int x) {
  const BYTE b = image.bits[(image.height - 1 - y) * image.bytesPerLine + x / 2];
  return x % 2 ? b & 15 : b >> 4;
}

TEST(ZdyFile, PackWritesTheLayoutAndNumbersPagesByTheirNames) {
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(ReadFileBytes(Mixed(), &bytes));
  // Six header bytes and five 12-byte entries make 66, which is also where the first record has to
  // begin.
  ASSERT_GT(bytes.size(), 66u);
  EXPECT_EQ(bytes[0], 'H');
  EXPECT_EQ(bytes[1], 'Z');
  EXPECT_EQ(bytes[2] | bytes[3] << 8, 1);
  EXPECT_EQ(bytes[4] | bytes[5] << 8, 5);
  uint32_t expectedOffset = 6 + 12 * 5;
  for (int i = 0; i < 5; ++i) {
    zdy::PageEntry e;
    // Entries sit at offsets such as 6 and 18, so each is copied into an aligned struct before its
    // fields are read.
    memcpy(&e, &bytes[6 + 12 * i], sizeof e);
    EXPECT_EQ(e.offset, expectedOffset) << i;  // records without gaps
    EXPECT_EQ(e.kind, 1);
    expectedOffset += e.size;
  }
  // The last record must end exactly at the end of the file, with no bytes left over.
  EXPECT_EQ(expectedOffset, bytes.size());

  ZDYFile doc;
  ASSERT_EQ(doc.Open(Mixed().c_str()), 1);
  EXPECT_EQ(doc.GetPageCount(), 5);
  // The ending of the file name sets the number: .001 gives 1, .A01 gives 1001 and .5 gives 10005.
  // Numbers therefore need not rise with the index.
  const int numbers[] = {1, 1001, 10005, 3, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(doc.GetPrintPageNo(i), numbers[i]) << i;
  // An index outside the table gives number 0, while an unknown number gives index -1, because 0
  // is a valid index.
  EXPECT_EQ(doc.GetPrintPageNo(5), 0);
  EXPECT_EQ(doc.GetPrintPageNo(-1), 0);
  EXPECT_EQ(doc.GetPageIndex(1001), 1);
  EXPECT_EQ(doc.GetPageIndex(7), -1);
  EXPECT_EQ(doc.GetCurPage(), 0);
  EXPECT_EQ(doc.GetImage(), nullptr);
  EXPECT_FLOAT_EQ(doc.GetDisplayRatio(), 1.0f);
}

TEST(ZdyFile, BilevelPagesComeBackPixelForPixel) {
  ZDYFile doc;
  ASSERT_EQ(doc.Open(Mixed().c_str()), 1);
  for (int index : {0, 1, 2}) {
    const std::string& name = kPages[index];
    // The second argument chooses the layer: 1 loads the full page, 0 the half-size preview where
    // the page has one.
    ASSERT_EQ(doc.LoadPage(index, 1), 1) << name;
    CImage* page = doc.GetImage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->bih->biBitCount, 1);
    Source source(name);
    EXPECT_TRUE(SamePixels(*page, source.image)) << name;
    const std::vector<uint8_t> rgb = Expected(name);
    ASSERT_EQ(rgb.size(), size_t(page->width) * page->height * 3) << name;
    int differing = 0;
    for (int y = 0; y < page->height; ++y)
      for (int x = 0; x < page->width; ++x)
        differing += page->GetBit(y, x) != (rgb[(y * page->width + x) * 3] < 128);
    // This compares with the picture before despeckling, so it holds only for fixtures in which
    // Despeckle finds nothing to remove. One with specks could pass the check above and still fail
    // here.
    EXPECT_EQ(differing, 0) << name;
    EXPECT_EQ(doc.GetCurPage(), index);
  }
}

TEST(ZdyFile, PreviewIsTheHalfSizeLayerInALightTint) {
  ZDYFile doc;
  ASSERT_EQ(doc.Open(Mixed().c_str()), 1);
  ASSERT_EQ(doc.LoadPage(0, 0), 1);
  CImage* preview = doc.GetImage();
  // Odd sizes are rounded up: the full page is 301 wide, and its preview 151.
  EXPECT_EQ(preview->width, 151);
  EXPECT_EQ(preview->height, 106);
  // The colour table follows the info header directly, so bih + 1 is entry 0, the paper colour,
  // and entry 1 is the ink.
  const RGBQUAD* colours = reinterpret_cast<RGBQUAD*>(preview->bih + 1);
  EXPECT_EQ(colours[0].rgbRed, 255);
  EXPECT_EQ(colours[0].rgbGreen, 255);
  EXPECT_EQ(colours[0].rgbBlue, 200);
  EXPECT_EQ(colours[1].rgbRed, 32);
  Source source(kPages[0]);
  CImage half;
  // The reference is despeckled first and reduced afterwards; the reverse order could give other
  // pixels.
  half.Reduction(source.image);
  EXPECT_TRUE(SamePixels(*preview, half));
  EXPECT_NE(preview->GetPalette(), nullptr);
}

TEST(ZdyFile, GreyPagesKeepEightLevels) {
  ZDYFile doc;
  ASSERT_EQ(doc.Open(Mixed().c_str()), 1);
  for (int index : {3, 4}) {
    const std::string& name = kPages[index];
    ASSERT_EQ(doc.LoadPage(index, 0), 1) << name;  // grey pages have no preview layer
    CImage* page = doc.GetImage();
    EXPECT_EQ(page->bih->biBitCount, 4);
    // The palette has room for 16 entries of 4 bytes, although only the first eight carry levels.
    EXPECT_EQ(page->GetPalSize(), 64);
    const RGBQUAD* colours = reinterpret_cast<RGBQUAD*>(page->bih + 1);
    // The levels run from 255 for index 0 down to 31 for index 7, so a higher index is darker.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(colours[i].rgbRed, 255 - 32 * i);
    const std::vector<uint8_t> rgb = Expected(name);
    ASSERT_EQ(rgb.size(), size_t(page->width) * page->height * 3) << name;
    int differing = 0;
    for (int y = 0; y < page->height; ++y)
      for (int x = 0; x < page->width; ++x)
        differing += Nibble(*page, y, x) != 7 - (rgb[(y * page->width + x) * 3] >> 5);
    EXPECT_EQ(differing, 0) << name;
  }
}

TEST(ZdyFile, ScannedA4Pages) {
  const std::string path = Pack("a4.zdy", {"zdy_a4.002.tif", "zdy_a4.002.tif"});
  ZDYFile doc;
  ASSERT_EQ(doc.Open(path.c_str()), 1);
  // The preview of the second page is loaded first and then the full first page, so the second
  // load must replace both the page and the layer. The image is fetched anew each time, because a
  // load may replace it.
  ASSERT_EQ(doc.LoadPage(1, 0), 1);
  EXPECT_EQ(doc.GetImage()->width, 1240);
  EXPECT_EQ(doc.GetImage()->height, 1754);
  // The blue value of 200 belongs to the preview's tint and shows that the half-size layer was
  // loaded.
  EXPECT_EQ(reinterpret_cast<RGBQUAD*>(doc.GetImage()->bih + 1)->rgbBlue, 200);
  ASSERT_EQ(doc.LoadPage(0, 1), 1);
  Source source("zdy_a4.002.tif");
  EXPECT_TRUE(SamePixels(*doc.GetImage(), source.image));
}

TEST(ZdyFile, GotoPageLoadsUnlessThePageIsLoaded) {
  const std::string path = Pack("goto.zdy", {"zdy_text.001.bmp", "zdy_short.5"});
  ZDYFile doc;
  ASSERT_EQ(doc.Open(path.c_str()), 1);
  // Page index 0 is current after opening, but nothing is loaded yet.
  EXPECT_TRUE(doc.GotoPage(1, 1));
  ASSERT_NE(doc.GetImage(), nullptr);
  CImage* loaded = doc.GetImage();
  // No page in this container has the number 2. The call fails and leaves the loaded image alone.
  EXPECT_FALSE(doc.GotoPage(2, 1));
  EXPECT_EQ(doc.GetImage(), loaded);
  // The loaded page is not read again: the file may be gone by now.
  ASSERT_TRUE(DeleteFileA(path.c_str()));
  EXPECT_TRUE(doc.GotoPage(1, 1));
  EXPECT_EQ(doc.GetImage(), loaded);
  // Another page cannot be read: the number exists, the page is gone.
  EXPECT_TRUE(doc.GotoPage(10005, 1));
  EXPECT_EQ(doc.GetImage(), nullptr);
  // Without a page nothing is drawn, sized or handed out.
  EXPECT_EQ(doc.GetPageWidth(), 0);
  EXPECT_EQ(doc.GetPageHeight(), 0);
  char block[256];
  EXPECT_EQ(doc.GetPageData(block, sizeof block), 0);
  // A metafile context accepts drawing without a window or printer. These calls only have to
  // return without an image to draw.
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  doc.ShowPage(dc, RECT{0, 0, 50, 50});
  doc.PrintPage(dc, 0, RECT{0, 0, 50, 50}, 1.0f);
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
}

TEST(ZdyFile, DisplayRatioScalesTheSize) {
  ZDYFile doc;
  ASSERT_EQ(doc.Open(Mixed().c_str()), 1);
  ASSERT_EQ(doc.LoadPage(0, 1), 1);
  EXPECT_EQ(doc.GetPageWidth(), 301);
  doc.SetDisplayRatio(0.5f);
  // Scaled sizes are cut, not rounded: 301 * 0.5 = 150.5 gives 150, one less than the width of the
  // preview layer.
  EXPECT_EQ(doc.GetPageWidth(), 150);
  EXPECT_EQ(doc.GetPageHeight(), 105);
}

TEST(ZdyFile, PageDataIsAPictureBlockOfTheDisplayedImage) {
  ZDYFile doc;
  ASSERT_EQ(doc.Open(Mixed().c_str()), 1);
  // One bilevel page and one grey page, so both pixel depths pass through the coder and back.
  for (int index : {0, 3}) {
    ASSERT_EQ(doc.LoadPage(index, 1), 1);
    std::vector<char> block(1 << 20);
    const int size = doc.GetPageData(block.data(), int(block.size()));
    ASSERT_GT(size, 0);
    CImage decoded;
    ASSERT_EQ(JBIGDecodePicture(reinterpret_cast<unsigned char*>(block.data()), size, decoded), 1);
    CImage* page = doc.GetImage();
    ASSERT_EQ(decoded.width, page->width);
    ASSERT_EQ(decoded.height, page->height);
    // Compares whole stored rows, so the unused bits and padding bytes at the row ends must match
    // too.
    EXPECT_EQ(memcmp(decoded.bits, page->bits, size_t(page->height) * page->bytesPerLine), 0);
    // A smaller maximum gives that many bytes of the same block.
    std::vector<char> part(100, 0x55);
    EXPECT_EQ(doc.GetPageData(part.data(), 60), 60);
    EXPECT_EQ(memcmp(part.data(), block.data(), 60), 0);
    EXPECT_EQ(part[60], 0x55);
  }
}

// A container whose one page is replaced by noise, so that the page's
// stream no longer fits its own rows when it is coded again.
TEST(ZdyFile, PageDataThatOutgrowsItsRowsIsRefused) {
  ZDYFile doc;
  ASSERT_EQ(doc.Open(Mixed().c_str()), 1);
  ASSERT_EQ(doc.LoadPage(0, 1), 1);
  CImage* page = doc.GetImage();
  // The fixed seed gives the same noise on every run. Bits 16 to 23 of the state are used because
  // the low bits of such a generator repeat after short periods.
  uint32_t state = 12345;
  for (DWORD i = 0; i < DWORD(page->height) * page->bytesPerLine; ++i) {
    state = state * 1103515245 + 12345;
    page->bits[i] = BYTE(state >> 16);
  }
  char block[64];
  // The small buffer is not what makes this 0, since a maximum that is too small only shortens the
  // copy. Here 0 means that the page could not be coded.
  EXPECT_EQ(doc.GetPageData(block, sizeof block), 0);
}

TEST(ZdyFile, PackRefusesWhatItCannotStoreAndWritesNothing) {
  const std::string out = Temp("refused.zdy");
  // The target already exists with known content, so a failed pack that truncated, replaced or
  // deleted it would be noticed.
  ASSERT_TRUE(WriteFileBytes(out, {'o', 'l', 'd'}));
  // Two of the cases put a good page before the bad one: a page that has already been accepted
  // must not reach the file either.
  const std::vector<std::vector<std::string>> cases = {
      {"zdy_text.001.bmp", "zdy_noise.007.bmp"},  // the noise outgrows its rows
      {"zdy_rgb.008.bmp"},                        // colour
      {"zdy_text.001.bmp", "missing.001.bmp"},
  };
  for (const auto& pages : cases) {
    std::vector<std::string> paths;
    for (const std::string& p : pages) paths.push_back(FixturePath(p));
    std::vector<const char*> names;
    for (const std::string& p : paths) names.push_back(p.c_str());
    ZDYFile packer;
    EXPECT_EQ(packer.Pack(names.data(), int(names.size()), out.c_str()), 0) << pages.back();
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(ReadFileBytes(out, &bytes));
    EXPECT_EQ(bytes, std::vector<unsigned char>({'o', 'l', 'd'}));
  }
  ZDYFile packer;
  // A missing name list and a count of zero are refused as well.
  EXPECT_EQ(packer.Pack(nullptr, 1, out.c_str()), 0);
  const char* one[] = {"x"};
  EXPECT_EQ(packer.Pack(one, 0, out.c_str()), 0);
}

// Damaged copies of a good container.
TEST(ZdyFile, DamagedContainersAreRefused) {
  std::vector<unsigned char> good;
  ASSERT_TRUE(ReadFileBytes(Mixed(), &good));
  // Gives access to table entry i inside the byte vector. The pointer must not be kept across a
  // resize, which may move the bytes.
  auto entry = [&](std::vector<unsigned char>& b, int i) {
    return reinterpret_cast<zdy::PageEntry*>(&b[6 + 12 * i]);
  };
  struct Case {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> damage;
    // Expected results of Open and LoadPage. Most damage sits in an entry or a record and is found
    // only when the page is loaded, so Open still gives 1. Open itself fails when the header is
    // cut or the table cannot fit: a count of 0x7FFF would need 6 + 12 * 32767 = 393210 bytes.
    int opens, loads;
  } cases[] = {
      {"size0", [&](auto& b) { entry(b, 0)->size = 0; }, 1, 0},
      {"outside", [&](auto& b) { entry(b, 0)->offset = uint32_t(b.size()) - 10; }, 1, 0},
      {"huge", [&](auto& b) { entry(b, 0)->size = 0x200001; }, 1, 0},
      {"far", [&](auto& b) { entry(b, 0)->offset = 0x1E00001; }, 1, 0},
      {"header", [&](auto& b) { b[entry(b, 0)->offset] = 41; }, 1, 0},
      {"eightbit", [&](auto& b) { b[entry(b, 0)->offset + 14] = 8; }, 1, 0},
      {"table", [&](auto& b) { b[4] = 0xFF, b[5] = 0x7F; }, 0, 0},
      {"short", [&](auto& b) { b.resize(4); }, 0, 0},
      {"cut", [&](auto& b) { b.resize(b.size() - 1); }, 1, 1},  // the first page is intact
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = good;
    c.damage(bytes);
    const std::string path = Temp(std::string("damaged_") + c.name + ".zdy");
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    ZDYFile doc;
    EXPECT_EQ(doc.Open(path.c_str()), c.opens) << c.name;
    // Called even where Open has failed, since loading from an unopened document must give 0 and
    // no image.
    EXPECT_EQ(doc.LoadPage(0, 1), c.loads) << c.name;
    EXPECT_EQ(doc.GetImage() != nullptr, c.loads == 1) << c.name;
  }
  ZDYFile doc;
  EXPECT_EQ(doc.Open(Temp("missing.zdy").c_str()), 0);
  EXPECT_EQ(doc.Open(nullptr), 0);
  EXPECT_EQ(doc.LoadPage(0, 1), 0);
}

TEST(ZdyFile, CopiesOwnTheirTables) {
  ZDYFile doc;
  ASSERT_EQ(doc.Open(Mixed().c_str()), 1);
  ASSERT_EQ(doc.LoadPage(1, 1), 1);
  // A copy takes over the page table and the current index but not the image, so it has to load
  // its page itself.
  ZDYFile copy(doc);
  EXPECT_EQ(copy.GetPageCount(), 5);
  EXPECT_EQ(copy.GetImage(), nullptr);
  EXPECT_TRUE(copy.GotoPage(1001, 1));  // the current index, loaded in the copy
  ASSERT_NE(copy.GetImage(), nullptr);
  EXPECT_NE(copy.GetImage(), doc.GetImage());
  ZDYFile assigned;
  assigned = doc;
  // Closing the source first proves that the assigned object has its own table; a shared one would
  // be gone by the next line.
  doc.Close();
  EXPECT_EQ(assigned.LoadPage(2, 1), 1);
  EXPECT_EQ(assigned.GetPrintPageNo(2), 10005);
}

// StretchDIBits calls as recorded in an enhanced metafile.
struct Stretch {
  RECT dest;
  int xSrc, ySrc, cxSrc, cySrc;
};

// Enumeration passes the vector through as the last argument. Returning 1 keeps it going; 0 would
// stop it before later records are seen.
int CALLBACK CollectStretch(HDC, HANDLETABLE*, const ENHMETARECORD* r, int, LPARAM data) {
  if (r->iType == EMR_STRETCHDIBITS) {
    const auto* s = reinterpret_cast<const EMRSTRETCHDIBITS*>(r);
    reinterpret_cast<std::vector<Stretch>*>(data)->push_back(
        {RECT{s->xDest, s->yDest, s->xDest + s->cxDest, s->yDest + s->cyDest}, s->xSrc, s->ySrc,
         s->cxSrc, s->cySrc});
  }
  return 1;
}

// Runs the drawing code against a metafile and returns its StretchDIBits calls in order. Closing
// the metafile ends the recording and uses up the context, so it must come before the enumeration.
template <class Draw>
std::vector<Stretch> Record(Draw draw) {
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  draw(dc);
  HENHMETAFILE file = CloseEnhMetaFile(dc);
  std::vector<Stretch> out;
  EnumEnhMetaFile(nullptr, file, CollectStretch, &out, nullptr);
  DeleteEnhMetaFile(file);
  return out;
}

TEST(ZdyFile, ShowPageCopiesTheScaledPartOfThePage) {
  const std::string path = Pack("a4show.zdy", {"zdy_a4.002.tif"});
  ZDYFile doc;
  ASSERT_EQ(doc.Open(path.c_str()), 1);
  // The file name ends in .002, so the container's only page has number 2 although its index is 0.
  ASSERT_TRUE(doc.GotoPage(2, 1));
  doc.SetDisplayRatio(0.5f);
  auto shown = Record([&](HDC dc) { doc.ShowPage(dc, RECT{0, 0, 100, 100}); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].dest.right, 100);
  EXPECT_EQ(shown[0].dest.bottom, 100);
  EXPECT_EQ(shown[0].xSrc, 0);
  // 100 screen pixels at ratio 0.5 cover 100 / 0.5 = 200 page pixels.
  EXPECT_EQ(shown[0].cxSrc, 200);
  EXPECT_EQ(shown[0].ySrc, 3508 - 200);  // counted from the picture's bottom
  EXPECT_EQ(shown[0].cySrc, 200);
  // Limited to the scaled page; nothing beyond it.
  shown = Record([&](HDC dc) { doc.DisplayPage(dc, RECT{1200, 1700, 1300, 1800}); });
  // The scaled page is 1240 x 1754, so the rectangle is cut to those edges. The source begins at
  // 1200 / 0.5 = 2400, and ySrc is 0 because the part reaches the bottom of the page.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].dest.right, 1240);
  EXPECT_EQ(shown[0].dest.bottom, 1754);
  EXPECT_EQ(shown[0].xSrc, 2400);
  EXPECT_EQ(shown[0].ySrc, 0);
  // A rectangle that starts at 1250, right of the scaled page's edge at 1240, must cause no
  // drawing call at all.
  EXPECT_TRUE(Record([&](HDC dc) { doc.ShowPage(dc, RECT{1250, 0, 1300, 50}); }).empty());
  // Printing decodes another page at its own ratio and keeps the current one.
  CImage* current = doc.GetImage();
  // PrintPage takes an index, and its own ratio of 1 applies in place of the display ratio of 0.5,
  // so the whole 2480 x 3508 page is the source.
  shown = Record([&](HDC dc) { doc.PrintPage(dc, 0, RECT{0, 0, 2480, 3508}, 1.0f); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].cxSrc, 2480);
  EXPECT_EQ(shown[0].cySrc, 3508);
  EXPECT_EQ(doc.GetImage(), current);
  // Index 1 is past the only page, so nothing is drawn.
  EXPECT_TRUE(Record([&](HDC dc) { doc.PrintPage(dc, 1, RECT{0, 0, 10, 10}, 1.0f); }).empty());
}

// Drawn pixels: at ratio 2 every page pixel becomes a 2 x 2 block.
TEST(ZdyFile, ShownPixelsAreThePagesPixels) {
  ZDYFile doc;
  ASSERT_EQ(doc.Open(Mixed().c_str()), 1);
  ASSERT_EQ(doc.LoadPage(2, 1), 1);  // 64 x 40
  doc.SetDisplayRatio(2.0f);
  DibCanvas canvas(128, 80);
  doc.ShowPage(canvas.dc(), RECT{0, 0, 128, 80});
  CImage* page = doc.GetImage();
  int differing = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 128; ++x)
      differing += (canvas.At(x, y) == 0) != (page->GetBit(y / 2, x / 2) == 1);
  EXPECT_EQ(differing, 0);
}

}  // namespace
