// The container writer: documents written again with their bilevel
// pictures recompressed, read back by the document class.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "CWQBFile.h"
#include "ContainerFixture.h"
#include "DibCanvas.h"
#include "Image.h"
#include "ImageCompare.h"
#include "JbigPicture.h"
#include "JpegFile.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace {

using fixture::Container;
using fixture::ContainerPage;

// Page units per inch, used to place and size the pictures.
const uint16_t kInch = 742;

// A 300 dpi bilevel picture of 600 x 450 pixels with some structure.
std::unique_ptr<CImage> Scan() {
  // The constructor takes the height first, and SetBit the row before the column.
  std::unique_ptr<CImage> image(new CImage(450, 600));
  for (int y = 0; y < 450; ++y)
    for (int x = 0; x < 600; ++x)
      if ((x / 7 + y / 5) % 3 == 0 || (x > 100 && x < 130)) image->SetBit(y, x);
  // 11811 pixels per metre is 300 dpi (300 / 0.0254). The recompression tests depend on this
  // value, since the reduction to 200 dpi starts from it.
  image->bih->biXPelsPerMeter = image->bih->biYPelsPerMeter = 11811;
  return image;
}

std::string Block(CImage& image) {
  // The extra 4096 bytes leave room for a coded picture that comes out larger than its raw bits.
  // Only the n bytes actually written are kept.
  std::vector<unsigned char> block(image.dataSize + 4096);
  const unsigned long n = JBIGEncodePicture(image, block.data(), block.size());
  return std::string(reinterpret_cast<char*>(block.data()), n);
}

// The encoder writes to a file, so the picture goes through a temporary one and is read back as
// bytes. Its 16 x 8 pixels take 3 bytes each, and the values wrap at 256 to give a varied pattern.
std::string Jpeg() {
  std::vector<BYTE> rows(16 * 8 * 3);
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<BYTE>(i * 5);
  const std::string path = fixture::Path("writer.jpg");
  JpegFile::RGBToJpegFile(path.c_str(), rows.data(), 16, 8, TRUE, 90);
  std::vector<unsigned char> bytes;
  ReadFileBytes(path, &bytes);
  return std::string(bytes.begin(), bytes.end());
}

// Picture commands for pictures at (1, 1) and (3, 1) inches, 2 x 1.5 and
// 1 x 0.5 inches; the text 中文 above them.
fixture::PageStream PicturePage() {
  fixture::PageStream s;
  s.Cmd(0x8070, {100}).Cmd(0x8071, {100}).Cmd(0x8001, {400}).Char(742, 0xD6D0).Char(1000, 0xCEC4);
  // At 2 x 1.5 inches the scan's 600 x 450 pixels come out at exactly 300 dpi. The name fills
  // eight words, padded with zeros.
  s.Words({0x800A, 1, kInch, kInch, 2 * kInch, kInch * 3 / 2, 'S', 'C', 'A', 'N', 0, 0, 0, 0});
  s.Words({0x800A, 2, 3 * kInch, kInch, kInch, kInch / 2, 'P', 'H', 'O', 'T', 'O', 0, 0, 0});
  return s.EndPage();
}

// A two-page document: text and both pictures on the first page, one character on the second. The
// document type decides whether the first page carries a flag.
Container Document(uint32_t docType) {
  std::unique_ptr<CImage> scan = Scan();
  ContainerPage first;
  first.stream = PicturePage();
  first.pictures = {{0, Block(*scan)}, {1, Jpeg()}};
  first.flag = docType == 0x5A48 ? 0 : 1;
  ContainerPage second;
  second.stream.Cmd(0x8070, {100}).Cmd(0x8071, {100}).Cmd(0x8001, {400}).Char(742, 0xB0A1);
  second.stream.EndPage();
  Container c;
  c.docType = docType;
  c.catalog = {{"\xB5\xDA\xD2\xBB", "1", 1}, {"B", "2", 2}};
  c.pages = {first, second};
  return c;
}

std::string Text(CWQBFile& doc) {
  char buffer[64] = {};
  // At 742 dots per inch a device unit equals a page unit, so the rectangle below covers the page
  // in page units.
  doc.SetResolution(742, 742);
  doc.GetText(RECT{0, 0, 9000, 9000}, buffer, sizeof buffer);
  return buffer;
}

// Picture i of the loaded page: the page is rendered once so that its
// picture commands fill the page's picture table.
CImage* Picture(CWQBFile& doc, int i) {
  DibCanvas canvas(100, 100);
  doc.ShowPage(canvas.dc(), RECT{0, 0, 100, 100}, 0, 0, 0);
  const PictureRecord* record = doc.GetPicture(i);
  // Null both when the page has no such picture and when its image is not found, so callers check
  // the pointer before using it.
  return record ? doc.FindPicture(*record) : nullptr;
}

// Saves a copy and compares it with its source: the catalog, the text and size of each page, then
// the two pictures, of which only the bilevel one may change.
TEST(SaveAsRecompressed, BilevelPicturesComeBackAt200Dpi) {
  CWQBFile source;
  ASSERT_TRUE(source.Open(fixture::Write("writer_src.wqb", fixture::Bytes(Document(2))).c_str()));
  ASSERT_TRUE(source.LoadPageData(0, "", nullptr));
  const std::string out = fixture::Path("writer_out.wqb");
  ASSERT_EQ(source.SaveAsRecompressed(out.c_str(), 0), 0);
  // Saving goes through the document's pages but must leave the page that was loaded as the
  // current one.
  EXPECT_EQ(source.CurPage(), 0);

  CWQBFile copy;
  ASSERT_TRUE(copy.Open(out.c_str()));
  EXPECT_EQ(copy.GetPageCount(), 2);
  tagTZ_CONTENT_HEADER header = {};
  ASSERT_TRUE(copy.ReadCatalogHeader(&header));
  EXPECT_EQ(header.nCount, 2);
  std::vector<tagTZ_CONTENT_ITEM> items(2);
  ASSERT_TRUE(copy.ReadCatalogItems(2, items.data()));
  EXPECT_STREQ(items[0].szTitle, "\xB5\xDA\xD2\xBB");
  for (int page : {0, 1}) {
    ASSERT_TRUE(source.LoadPageData(page, "", nullptr));
    ASSERT_TRUE(copy.LoadPageData(page, "", nullptr));
    EXPECT_EQ(Text(copy), Text(source)) << page;
    EXPECT_EQ(copy.GetPageSizePoints().cx, source.GetPageSizePoints().cx);
  }
  // The loop above ended on the second page, and the pictures are on the first, so both documents
  // load it again.
  ASSERT_TRUE(source.LoadPageData(0, "", nullptr));
  ASSERT_TRUE(copy.LoadPageData(0, "", nullptr));
  CImage* scan = Picture(copy, 0);
  ASSERT_NE(scan, nullptr);
  // 600 x 450 pixels at 300 dpi become 600 * 200 / 300 = 400 by 450 * 200 / 300 = 300.
  EXPECT_EQ(scan->GetWidth(), 400);
  EXPECT_EQ(scan->GetHeight(), 300);
  std::unique_ptr<CImage> expected = Scan();
  // JBIG coding loses nothing, so the copy must match, pixel for pixel, the same picture reduced
  // directly in memory.
  expected->ReduceBiResTo(200);
  EXPECT_TRUE(SamePixels(*scan, *expected));
  CImage* photo = Picture(copy, 1);
  CImage* original = Picture(source, 1);
  ASSERT_NE(photo, nullptr);
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(photo->GetWidth(), 16);
  // JPEG coding does lose detail, so equal pixels show that the photo was not encoded a second
  // time.
  EXPECT_EQ(memcmp(photo->bits, original->bits, photo->dataSize), 0) << "stored unchanged";
}

// For this document type the bilevel picture must not be reduced.
TEST(SaveAsRecompressed, ScannedPagesKeep300Dpi) {
  CWQBFile source;
  ASSERT_TRUE(
      source.Open(fixture::Write("writer_scan.wqb", fixture::Bytes(Document(0x5A48))).c_str()));
  ASSERT_TRUE(source.LoadPageData(0, "", nullptr));
  const std::string out = fixture::Path("writer_scan_out.wqb");
  ASSERT_EQ(source.SaveAsRecompressed(out.c_str(), 0), 0);
  CWQBFile copy;
  ASSERT_TRUE(copy.Open(out.c_str()));
  ASSERT_TRUE(copy.LoadPageData(0, "", nullptr));
  // The page takes its size from its first picture at 300 dpi.
  EXPECT_EQ(copy.GetPageSizePoints().cx, source.GetPageSizePoints().cx);
  EXPECT_EQ(copy.GetPageSizePoints().cy, source.GetPageSizePoints().cy);
  std::unique_ptr<CImage> scan = Scan();
  CImage* kept = Picture(copy, 0);
  ASSERT_NE(kept, nullptr);
  // Compared with the scan as first made, without any reduction.
  EXPECT_TRUE(SamePixels(*kept, *scan));
}

// Checks the other head version, a document without a catalog, and a page whose character is drawn
// from a glyph image stored with it.
TEST(SaveAsRecompressed, GlyphImagesAndTzHeadsAreWritten) {
  Container c = Document(2);
  c.version = 200;
  c.catalog.clear();
  c.pages[1].stream = fixture::PageStream();
  c.pages[1].stream.Cmd(0x8070, {100}).Cmd(0x8071, {100}).Cmd(0x8001, {400});
  c.pages[1].stream.Char(742, 0xFDA1).EndPage();
  c.pages[1].glyphs = {{0xFDA1, 16, 16, fixture::BlackGlyphRows(16, 16)}};
  CWQBFile source;
  ASSERT_TRUE(source.Open(fixture::Write("writer_glyph.wqb", fixture::Bytes(c)).c_str()));
  const std::string out = fixture::Path("writer_glyph_out.tz");
  ASSERT_EQ(source.SaveAsRecompressed(out.c_str(), 0), 0);
  CWQBFile copy;
  ASSERT_TRUE(copy.Open(out.c_str()));
  ASSERT_TRUE(copy.LoadPageData(1, "", nullptr));
  // The glyph is looked up by the two bytes of its code, high byte first.
  CImage* glyph = copy.FindGlyphImage("\xFD\xA1");
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->GetWidth(), 16);
  // Every pixel of the glyph is black, so one from the middle shows that the rows came back and
  // not an empty image.
  EXPECT_EQ(glyph->GetBit(8, 8), 1);
}

TEST(SaveAsRecompressed, FailuresLeaveNothingUnderTheTargetName) {
  const std::string target = fixture::Path("writer_kept.wqb");
  // The target already holds three bytes, which shows whether a failed save touches a file that
  // was there before.
  ASSERT_TRUE(WriteFileBytes(target, {'o', 'l', 'd'}));
  CWQBFile closed;
  EXPECT_EQ(closed.SaveAsRecompressed(target.c_str(), 0), -2);

  // A picture whose data lies past the end of the file.
  Container c = Document(2);
  std::string bytes = fixture::Bytes(c);
  const uint32_t table = fixture::PageTableOffset(c);
  // The first page's table entry begins with the offset and the size of its data, two 32-bit
  // values.
  uint32_t dataOffset, dataSize;
  memcpy(&dataOffset, &bytes[table], 4);
  memcpy(&dataSize, &bytes[table + 4], 4);
  // Steps past the page's data, counted in whole words, then 12 and 8 bytes and the first
  // picture's data, and writes 1 << 30 there, a position far beyond the end of this small file.
  fixture::PutU32(
      bytes, dataOffset + dataSize / 2 * 2 + 12 + 8 + c.pages[0].pictures[0].data.size(), 1u << 30);
  CWQBFile damaged;
  ASSERT_TRUE(damaged.Open(fixture::Write("writer_damaged.wqb", bytes).c_str()));
  // The file still opens, so the damage only comes to light while saving, after the output may
  // have been started.
  EXPECT_EQ(damaged.SaveAsRecompressed(target.c_str(), 0), -2);
  std::vector<unsigned char> kept;
  ASSERT_TRUE(ReadFileBytes(target, &kept));
  EXPECT_EQ(kept, std::vector<unsigned char>({'o', 'l', 'd'}));
  const std::string folder = fixture::Path("");
  // A failed save must also remove its temporary file from the folder.
  EXPECT_EQ(CountFiles(folder + "wqb*.tmp"), 0);

  CWQBFile good;
  ASSERT_TRUE(good.Open(fixture::Write("writer_good.wqb", fixture::Bytes(Document(2))).c_str()));
  // An output that cannot be created gives -1, as does a null name, unlike the -2 for a source
  // that cannot be read.
  EXPECT_EQ(good.SaveAsRecompressed(fixture::Path("no such folder\\out.wqb").c_str(), 0), -1);
  EXPECT_EQ(good.SaveAsRecompressed(nullptr, 0), -1);
  EXPECT_EQ(good.SaveAsRecompressed(target.c_str(), 0), 0);  // replaces the old file
  ASSERT_TRUE(ReadFileBytes(target, &kept));
  // The old content was 3 bytes long, so a larger size shows that the target was really replaced.
  EXPECT_GT(kept.size(), 100u);
}

}  // namespace
