// PDF and PVX documents through Reader.dll: files from real producers and
// from the fixture writer, their page counts and sizes, page ranges and
// the documents that do not open.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "FlatApi.h"
#include "PdfFixture.h"

namespace {

// A page size as the index of the producer files writes it.
std::string SizeText(SIZE s) { return std::to_string(s.cx) + "x" + std::to_string(s.cy); }

TEST(ReaderDllPdf, ProducerFilesOpenWithTheirPagesAndSizes) {
  std::vector<pdffix::ProducerFile> files = pdffix::ProducerFiles();
  ASSERT_GE(files.size(), 7u);
  for (const pdffix::ProducerFile& e : files) {
    std::string bytes = pdffix::ReadFile(pdffix::ProducerFolder() + e.name);
    for (const char* name : {"producer.pdf", "producer.pvx"}) {
      bool pvx = name[10] == 'v';
      std::string path = pdffix::WriteFile(name, pvx ? pdffix::PvxFile(bytes) : bytes);
      CReader* doc = Flat().Open(path.c_str());
      ASSERT_EQ(doc != nullptr, e.error == 0) << e.name << " as " << name;
      if (!doc) continue;
      ASSERT_EQ(Flat().GetPageCount(doc), static_cast<int>(e.sizes.size())) << e.name;
      for (size_t i = 0; i < e.sizes.size(); ++i) {
        ASSERT_EQ(Flat().GetPage(doc, static_cast<unsigned>(i + 1)), 1) << e.name << " " << i;
        EXPECT_EQ(SizeText(Flat().GetCurPageSize(doc)), e.sizes[i]) << e.name << " page " << i + 1;
      }
      EXPECT_EQ(Flat().GetPage(doc, 0), 0);
      EXPECT_EQ(Flat().GetPage(doc, static_cast<unsigned>(e.sizes.size() + 1)), 0);
      EXPECT_EQ(Flat().GetPage(doc, 0xFFFFFFFFu), 0);
      // The current page stays usable after a refused one.
      EXPECT_EQ(Flat().GetPage(doc, 1), 1);
      EXPECT_EQ(SizeText(Flat().GetCurPageSize(doc)), e.sizes[0]);
      Flat().Close(doc);
    }
  }
}

TEST(ReaderDllPdf, DamagedDocumentsDoNotOpen) {
  pdffix::FixtureDocument d;
  d.pages = {pdffix::FixturePage()};
  const std::string good = d.Bytes();
  const std::string cases[] = {
      "",
      "%PDF-1.4\n",
      good.substr(0, good.size() / 2),
      pdffix::Replace(good, "/Root 1 0 R", "/Root 1 0 R /Encrypt 2 0 R"),
      pdffix::Replace(good, "/Size 5", "/Size 2"),
      pdffix::PvxFile(good).substr(0, 254),
  };
  for (const std::string& bytes : cases) {
    EXPECT_EQ(Flat().Open(pdffix::WriteFile("damaged.pdf", bytes).c_str()), nullptr);
    EXPECT_EQ(Flat().Open(pdffix::WriteFile("damaged.pvx", bytes).c_str()), nullptr);
  }
  CReader* doc = Flat().Open(pdffix::WriteFile("good.pvx", good).c_str());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Flat().GetPageCount(doc), 1);
  Flat().Close(doc);
}

}  // namespace

namespace {

// The viewer's way: the header, then as many items as it lists in one call.
TEST(ReaderDllPdf, PvxCatalogue) {
  pdffix::FixtureDocument d;
  d.pages = {pdffix::FixturePage(), pdffix::FixturePage()};
  pdffix::PvxOptions o;
  o.catalogue = pdffix::PvxCatalogue(
      {{"\xB5\xDA\xD2\xBB\xD5\xC2", "1", 1}, {"\xB5\xDA\xB6\xFE\xBD\xDA", "2", 2}});
  CReader* doc =
      Flat().Open(pdffix::WriteFile("flatcat.pvx", pdffix::PvxFile(d.Bytes(), o)).c_str());
  ASSERT_NE(doc, nullptr);
  tagTZ_CONTENT_HEADER header = {};
  ASSERT_EQ(Flat().GetCatalogHeader(doc, &header), 1);
  ASSERT_EQ(header.nCount, 2);
  std::vector<tagTZ_CONTENT_ITEM> items(header.nCount);
  ASSERT_EQ(Flat().GetCatalogItem(doc, header.nCount, items.data()), 1);
  EXPECT_STREQ(items[1].szTitle, "\xB5\xDA\xB6\xFE\xBD\xDA");
  EXPECT_STREQ(items[1].szPage, "2");
  EXPECT_EQ(items[1].nLevel, 2);
  Flat().Close(doc);
}

}  // namespace
