// The image-page adapter over a page-image container packed from the image
// library's fixture pages, and the container shown as a WQB document of
// scanned pages assembled from what the adapter gives.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "CWQBFile.h"
#include "CWQBReader.h"
#include "ContainerFixture.h"
#include "DibCanvas.h"
#include "Image.h"
#include "JbigPicture.h"
#include "ZdyDocFile.h"
#include "ZdyFile.h"

namespace {

// Fixture pages and the page numbers their names give.
const char* const kPages[] = {"bitonal-fixtures/zdy_text.001.bmp",
                              "bitonal-fixtures/zdy_text.A01.tif", "bitonal-fixtures/zdy_short.5"};
// Runs parallel to kPages and kSizes: extension 001 gives 1, A01 gives 1001 and the single digit 5
// gives 10005. A page added to one array needs an entry in the others too.
const int kNumbers[] = {1, 1001, 10005};
const SIZE kSizes[] = {{301, 211}, {256, 177}, {64, 40}};

// Packs the three pages on the first call and hands out the same path afterwards. The lambda
// returns a value, so it can use EXPECT but not ASSERT, and a failed pack shows up again when a
// test opens the file.
const std::string& Container() {
  static const std::string path = [] {
    const std::string p = fixture::Path("adapter.zdy");
    ZDYFile packer;
    EXPECT_EQ(packer.Pack(const_cast<const char**>(kPages), 3, p.c_str()), 1);
    return p;
  }();
  return path;
}

// Turns pixels at 300 dpi into page units of 742 to the inch, cutting off the fraction: 301 pixels
// give 744 and 211 give 521.
uint16_t Units(int pixels) { return static_cast<uint16_t>(pixels * 742 / 300); }

TEST(ZdyAdapter, PresentsTheContainerAsScannedPages) {
  CZDYDocFile doc;
  ASSERT_EQ(doc.Open(Container().c_str()), 1);
  EXPECT_EQ(doc.GetDocType(), 0x5A48);
  EXPECT_EQ(doc.GetPageCount(), 3);
  EXPECT_EQ(doc.GetPictureCount(), 1);
  _SB_FILE_HEAD_ head = doc.GetFileHeader();
  // The literal is split because a hex escape takes in every hex digit that follows, so the 1
  // would become part of \xA8. The 12 bytes compared are eight, then "1.0" and its terminating
  // zero.
  EXPECT_EQ(memcmp(head.magic,
                   "\xB1\xB1\xB4\xF3\xB6\xFE\xC9\xA8"
                   "1.0",
                   12),
            0);
  EXPECT_EQ(head.originX, 0);
  EXPECT_EQ(head.width, 5936);
  EXPECT_EQ(head.height, 8409);
  EXPECT_EQ(memcmp(head.reserved, "\x00\x01\x02\xE6", 4), 0);
  char name[16];
  doc.GetPictureName(2, name);
  EXPECT_STREQ(name, "ZH2");
  // The first page is loaded at opening.
  EXPECT_EQ(doc.GetPageSize().cx, 301);
  EXPECT_EQ(doc.GetPageSize().cy, 211);
  // 16 words or 32 bytes for each of the three pages, then a closing command of two words: 100
  // bytes, or 50 words.
  ASSERT_EQ(doc.GetStreamLength(), 3 * 32 + 4);
  std::vector<uint16_t> words(50);
  memcpy(words.data(), doc.GetStream(), 100);
  for (int p = 0; p < 3; ++p) {
    const uint16_t* w = &words[16 * p];
    EXPECT_EQ(w[0], 0x800A);
    // All three records carry the size of the page that is loaded, here the first, and not each
    // page's own size. ScannedDocument therefore loads a page before it takes that page's record.
    EXPECT_EQ(w[4], Units(301));
    EXPECT_EQ(w[5], Units(211));
    EXPECT_EQ(w[6], 'Z');
    EXPECT_EQ(w[7], 'H');
    // Words 6 to 8 spell the picture's name, Z, H and the page index, in line with the "ZH2"
    // returned for index 2.
    EXPECT_EQ(w[8], p);
    EXPECT_EQ(w[14], 0x8004);
    EXPECT_EQ(w[15], p);
  }
  EXPECT_EQ(words[48], 0x8005);
  EXPECT_EQ(words[49], 0);
  // Takes the page number from the file name, not an index: 1001 is the second page, 256 pixels
  // wide.
  doc.GotoPage(1001);
  EXPECT_EQ(doc.GetPageSize().cx, 256);
  std::vector<char> block(1 << 16);
  const int size = doc.GetPageData(block.data(), int(block.size()));
  ASSERT_GT(size, 0);
  CImage page;
  ASSERT_EQ(JBIGDecodePicture(reinterpret_cast<unsigned char*>(block.data()), size, page), 1);
  EXPECT_EQ(page.GetWidth(), 256);
  doc.Close();
  EXPECT_EQ(doc.GetPageCount(), 0);
  EXPECT_EQ(doc.GetStreamLength(), 0);
  EXPECT_EQ(doc.GetPageData(block.data(), 10), 0);
  EXPECT_EQ(doc.Open(fixture::Path("missing.zdy").c_str()), 0);
}

// Each page's stream and picture as the adapter gives them, in a WQB
// document of scanned pages.
std::string ScannedDocument(CZDYDocFile& doc) {
  fixture::Container c;
  c.docType = doc.GetDocType();
  // Version 300 has neither a catalogue nor glyph records, so the document consists of pages and
  // pictures alone.
  c.version = 300;
  const _SB_FILE_HEAD_ head = doc.GetFileHeader();
  c.width = head.width, c.height = head.height;
  for (int p = 0; p < doc.GetPageCount(); ++p) {
    // Loading the page comes first, because both the stream's size words and GetPageData depend on
    // the loaded page.
    doc.GotoPage(kNumbers[p]);
    const int length = doc.GetStreamLength();
    EXPECT_GT(length, 0);
    std::vector<uint16_t> words(length / 2);
    memcpy(words.data(), doc.GetStream(), length);
    fixture::ContainerPage page;
    // Keeps only this page's 16-word record, which ends with its own end-of-page command; page
    // index 2 takes words 32 to 47. The records of the other pages and the closing command are
    // left out.
    page.stream.Words(std::vector<uint16_t>(words.begin() + 16 * p, words.begin() + 16 * p + 16));
    std::vector<char> block(1 << 16);
    const int size = doc.GetPageData(block.data(), int(block.size()));
    page.pictures = {{0, std::string(block.data(), size)}};
    page.flag = 0;
    c.pages.push_back(page);
  }
  return fixture::Write("adapter.wqb", fixture::Bytes(c));
}

TEST(ZdyAdapter, ShownAsAWqbDocumentOfScannedPages) {
  CZDYDocFile doc;
  ASSERT_EQ(doc.Open(Container().c_str()), 1);
  const std::string path = ScannedDocument(doc);
  ZDYFile pages;
  ASSERT_EQ(pages.Open(Container().c_str()), 1);
  CWQBFile file;
  ASSERT_TRUE(file.Open(path.c_str()));
  CWQBReader reader;
  ASSERT_TRUE(reader.Open(path.c_str()));
  ASSERT_EQ(reader.GetPageCount(), 3);
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(kPages[p]);
    // The picture is the container's page, pixel for pixel.
    ASSERT_TRUE(file.LoadPageData(p, "", nullptr));
    DibCanvas drawn(100, 100);
    file.ShowPage(drawn.dc(), RECT{0, 0, 100, 100}, 0, 0, 0);  // fills the page's picture table
    CImage* picture = file.FindPicture(*file.GetPicture(0));
    ASSERT_NE(picture, nullptr);
    // This index counts from 0, whereas the adapter's GotoPage wants the number from the file name
    // and the reader's GetPage counts from 1.
    ASSERT_EQ(pages.LoadPage(p, 1), 1);
    CImage* expected = pages.GetImage();
    // Both sizes are fatal checks, so the loops below can't ask either picture for a bit outside
    // it.
    ASSERT_EQ(picture->GetWidth(), kSizes[p].cx);
    ASSERT_EQ(picture->GetHeight(), kSizes[p].cy);
    int differing = 0;
    for (int y = 0; y < expected->height; ++y)
      for (int x = 0; x < expected->width; ++x)
        differing += picture->GetBit(y, x) != expected->GetBit(y, x);
    EXPECT_EQ(differing, 0);
    // The page is the picture's size at 300 dpi, with the 30-point margin.
    ASSERT_EQ(reader.GetPage(p + 1), 1);
    const SIZE size = reader.GetCurPageSize();
    // Units become points with the fraction cut off, and a 30-point margin is added on both sides:
    // 301 pixels are 744 units, 744 * 72 / 742 = 72 points, and 132 with the margins.
    EXPECT_EQ(size.cx, Units(kSizes[p].cx) * 72 / 742 + 60);
    EXPECT_EQ(size.cy, Units(kSizes[p].cy) * 72 / 742 + 60);
    // Drawn at 100 % on 96 dpi: ink inside the page, none in the margin.
    DibCanvas canvas(size.cx * 96 / 72, size.cy * 96 / 72);
    reader.Draw(nullptr, canvas.dc(), 0);
    // The 30-point margin is 40 pixels at 96 dpi, hence the 40 in the test below. The first page
    // is 132 points or 176 pixels wide, so its inside runs from x = 40 to 135.
    int inside = 0, margin = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) {
        if (canvas.At(x, y) == 0xFFFFFF) continue;
        (x >= 40 && y >= 40 && x < canvas.width() - 40 && y < canvas.height() - 40) ? ++inside
                                                                                    : ++margin;
      }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(margin, 0);
  }
  reader.Close();
}

}  // namespace
