// Documents written again by the container writer and by code replacement,
// then read as the viewer reads them: through Reader.dll.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CWQBFile.h"
#include "ContainerFixture.h"
#include "DibCanvas.h"
#include "FlatApi.h"
#include "Image.h"
#include "JbigPicture.h"
#include "SampleFile.h"

namespace {

// A copy of the sample document in the temporary folder.
std::string SampleCopy(const std::string& name) {
  const std::string path = fixture::Path(name);
  EXPECT_TRUE(CopyFileA(sample::kPath, path.c_str(), FALSE));
  return path;
}

// Everything the reader shows of a document: its catalogue, and per page
// its size, its text (column selection of the whole page) and its drawing.
struct Shown {
  std::vector<std::string> catalogue;
  std::vector<SIZE> sizes;
  std::vector<std::string> texts;
  std::vector<std::vector<uint32_t>> pixels;
};

Shown Show(const std::string& path) {
  Shown s;
  CReader* doc = Flat().Open(path.c_str());
  EXPECT_NE(doc, nullptr) << path;
  if (!doc) return s;
  tagTZ_CONTENT_HEADER header = {};
  if (Flat().GetCatalogHeader(doc, &header)) {
    std::vector<tagTZ_CONTENT_ITEM> items(header.nCount);
    EXPECT_EQ(Flat().GetCatalogItem(doc, header.nCount, items.data()), 1);
    for (const auto& item : items) s.catalogue.push_back(std::string(item.szTitle) + item.szPage);
  }
  Flat().SetScale(doc, 50);
  for (int page = 1; page <= Flat().GetPageCount(doc); ++page) {
    EXPECT_EQ(Flat().GetPage(doc, page), 1);
    const SIZE size = Flat().GetCurPageSize(doc);
    s.sizes.push_back(size);
    DibCanvas canvas(size.cx * 96 / 72 / 2, size.cy * 96 / 72 / 2);
    Flat().Draw(doc, nullptr, canvas.dc(), 0);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) pixels.push_back(canvas.At(x, y));
    s.pixels.push_back(pixels);
    std::vector<char> text(65536);
    RECT all = {0, 0, 10000, 10000};
    Flat().SelectText(doc, &all, 1, text.data(), static_cast<int>(text.size()));
    s.texts.push_back(text.data());
  }
  Flat().Close(doc);
  return s;
}

// Pixels that are dark in one drawing and light in the other.
int DarkDifferences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  auto dark = [](uint32_t p) { return ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 384; };
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += dark(a[i]) != dark(b[i]);
  return n;
}

void ExpectSameDocument(const Shown& a, const Shown& b) {
  EXPECT_EQ(a.catalogue, b.catalogue);
  ASSERT_EQ(a.sizes.size(), b.sizes.size());
  for (size_t p = 0; p < a.sizes.size(); ++p) {
    EXPECT_EQ(a.sizes[p].cx, b.sizes[p].cx) << p;
    EXPECT_EQ(a.sizes[p].cy, b.sizes[p].cy) << p;
    EXPECT_FALSE(a.texts[p].empty()) << p;
    EXPECT_EQ(a.texts[p], b.texts[p]) << p;
  }
}

TEST(SampleRewrite, RecompressedSampleShowsTheSameDocument) {
  const std::string copy = fixture::Path("sample_rewritten.wqb");
  CWQBFile file;
  ASSERT_TRUE(file.Open(sample::kPath));
  ASSERT_EQ(file.SaveAsRecompressed(copy.c_str(), 0), 0);
  file.CloseTypesetFile();
  const Shown original = Show(sample::kPath), rewritten = Show(copy);
  ASSERT_EQ(original.sizes.size(), 4u);
  ExpectSameDocument(original, rewritten);
  // The colour picture is stored unchanged, so every page draws the same.
  for (size_t p = 0; p < original.pixels.size(); ++p) {
    EXPECT_EQ(original.pixels[p], rewritten.pixels[p]) << p;
  }
}

// A document with a 300 dpi scan: after recompression at 200 dpi it shows
// the same text and sizes, and nearly the same drawing.
TEST(SampleRewrite, ScansRecompressedAt200DpiShowNearlyTheSame) {
  CImage scan(900, 1200);
  for (int y = 0; y < 900; ++y)
    for (int x = 0; x < 1200; ++x)
      if ((x / 40 + y / 30) % 2 == 0 || (y % 100) < 6) scan.SetBit(y, x);
  std::vector<unsigned char> block(scan.dataSize + 4096);
  const unsigned long n = JBIGEncodePicture(scan, block.data(), block.size());
  ASSERT_GT(n, 0u);
  fixture::ContainerPage page;
  page.stream.Cmd(0x8070, {200}).Cmd(0x8071, {200}).Cmd(0x8001, {742});
  page.stream.Char(742, 0xCDBC).Char(1400, 0xD2BB);  // 图一
  page.stream.Words({0x800A, 1, 742, 1484, 2968, 2226, 'S', 'C', 'A', 'N', 0, 0, 0, 0});
  page.stream.EndPage();
  page.pictures = {{0, std::string(reinterpret_cast<char*>(block.data()), n)}};
  fixture::Container c;
  c.catalog = {{"\xCD\xBC", "1", 1}};
  c.pages = {page, page};
  const std::string source = fixture::Write("scan_source.wqb", fixture::Bytes(c));
  const std::string copy = fixture::Path("scan_rewritten.wqb");
  CWQBFile file;
  ASSERT_TRUE(file.Open(source.c_str()));
  ASSERT_EQ(file.SaveAsRecompressed(copy.c_str(), 0), 0);
  file.CloseTypesetFile();
  const Shown original = Show(source), rewritten = Show(copy);
  ExpectSameDocument(original, rewritten);
  for (size_t p = 0; p < original.pixels.size(); ++p) {
    EXPECT_LT(DarkDifferences(original.pixels[p], rewritten.pixels[p]),
              static_cast<int>(original.pixels[p].size() / 100))
        << p;
  }
}

// The page's text with every `from` character (GB, two bytes) replaced.
std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t n = static_cast<unsigned char>(text[i]) >= 0x80 ? 2 : 1;
    const std::string ch = text.substr(i, n);
    out += ch == from ? to : ch;
    i += n;
  }
  return out;
}

TEST(SampleRewrite, ReplacedCodesShowInTheReopenedSelection) {
  const std::string path = SampleCopy("sample_replaced.wqb");
  const Shown before = Show(path);
  const std::string ben = "\xB1\xBE", zhong = "\xD6\xD0";  // 本, 中
  int expected = 0;
  for (const std::string& text : before.texts) {
    for (size_t i = 0; i + 1 < text.size();
         i += static_cast<unsigned char>(text[i]) >= 0x80 ? 2 : 1)
      expected += text.compare(i, 2, ben) == 0;
  }
  ASSERT_GT(expected, 1);
  CWQBFile file;
  ASSERT_TRUE(file.Open(path.c_str()));
  EXPECT_EQ(file.ReplaceCharCode("B1BE", 0xD6D0), expected);
  file.CloseTypesetFile();
  const Shown after = Show(path);
  ASSERT_EQ(after.texts.size(), before.texts.size());
  for (size_t p = 0; p < before.texts.size(); ++p) {
    EXPECT_EQ(after.texts[p], Replaced(before.texts[p], ben, zhong)) << p;
  }
}

}  // namespace
