// The exported reader class as Reader.dll drives it: open, pages, sizes,
// copies, and the results before and after a document is open.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "CPVXReader.h"
#include "PdfFixture.h"

namespace {

using pdffix::FixtureDocument;
using pdffix::FixturePage;

// The second page gets its own 300 by 400 box, so a width of 300 shows that page 2 is the current
// one.
std::string TwoPages() {
  FixtureDocument d;
  d.pages = {FixturePage(), FixturePage()};
  d.pages[1].mediaBox = "[0 0 300 400]";
  return d.Bytes();
}

TEST(CPVXReader, OpensPagesAndSizes) {
  std::unique_ptr<CReader> reader(new CPVXReader);
  EXPECT_STREQ(reader->GetClassNameA(), "CPVXReader");
  ASSERT_EQ(reader->Open(pdffix::WriteFile("two.pdf", TwoPages()).c_str()), 1);
  EXPECT_EQ(reader->GetPageCount(), 2);
  EXPECT_EQ(reader->GetCurPageSize().cx, 612);  // the tree's box before any page
  EXPECT_EQ(reader->GetPage(2), 1);
  EXPECT_EQ(reader->GetCurPageSize().cx, 300);
  EXPECT_EQ(reader->GetCurPageSize().cy, 400);
  // Page numbers start at 1. 0 and 3 lie just outside the two pages, and the two large values
  // would turn negative if taken as signed.
  for (unsigned int bad : {0u, 3u, 0x80000000u, 0xFFFFFFFFu}) EXPECT_EQ(reader->GetPage(bad), 0);
  EXPECT_EQ(reader->HasPageCache(), 0);
  EXPECT_EQ(reader->HasImageCache(), 0);
  EXPECT_EQ(reader->CoFindText(nullptr), nullptr);
  reader->Close();
  EXPECT_EQ(reader->GetPageCount(), 0);
  EXPECT_EQ(reader->GetCurPageSize().cx, 0);
  EXPECT_EQ(reader->GetPage(1), 0);
}

TEST(CPVXReader, PvxFilesOpenWhateverTheirName) {
  std::unique_ptr<CReader> reader(new CPVXReader);
  // The same bytes as above, wrapped by PvxFile but saved under a .pdf name, so the format has to
  // be found from the content.
  EXPECT_EQ(reader->Open(pdffix::WriteFile("scrambled.pdf", pdffix::PvxFile(TwoPages())).c_str()),
            1);
  EXPECT_EQ(reader->GetPageCount(), 2);
  // The reader still holds the two-page document here. A failed open must drop it too, hence the
  // page count of 0 afterwards.
  EXPECT_EQ(reader->Open(pdffix::WriteFile("garbage.pdf", "%PDF-1.4 nothing else").c_str()), 0);
  EXPECT_EQ(reader->GetPageCount(), 0);
  EXPECT_EQ(reader->Open(nullptr), 0);
}

TEST(CPVXReader, CopiesOwnTheirDocuments) {
  std::string path = pdffix::WriteFile("copied.pdf", TwoPages());
  std::unique_ptr<CPVXReader> original(new CPVXReader);
  ASSERT_EQ(original->Open(path.c_str()), 1);
  ASSERT_EQ(original->GetPage(2), 1);
  // Both copies are taken while page 2 is current, and they must carry that over: each reports a
  // width of 300 before any GetPage of its own.
  std::unique_ptr<CPVXReader> copy(new CPVXReader(*original));
  CPVXReader assigned;
  assigned = *original;
  original.reset();  // the copies keep working on their own documents
  for (CPVXReader* r : {copy.get(), &assigned}) {
    EXPECT_EQ(r->GetPageCount(), 2);
    EXPECT_EQ(r->GetCurPageSize().cx, 300);
    EXPECT_EQ(r->GetPage(1), 1);
  }
  // Self-assignment must not release the document before it has been copied.
  assigned = assigned;
  EXPECT_EQ(assigned.GetPageCount(), 2);
  CPVXReader empty;
  // Assigning from a reader with nothing open leaves the target without a document as well.
  assigned = empty;
  EXPECT_EQ(assigned.GetPageCount(), 0);
}

}  // namespace

namespace {

TEST(CPVXReader, CatalogueOfAPvx200File) {
  pdffix::PvxOptions o;
  o.catalogue = pdffix::PvxCatalogue({{"\xB5\xDA\xD2\xBB\xD5\xC2", "2", 1}, {"Two", "1", 2}});
  std::unique_ptr<CReader> reader(new CPVXReader);
  ASSERT_EQ(reader->Open(pdffix::WriteFile("cat.pvx", pdffix::PvxFile(TwoPages(), o)).c_str()), 1);
  tagTZ_CONTENT_HEADER header = {};
  ASSERT_EQ(reader->GetCatalogHeader(&header), 1);
  ASSERT_EQ(header.nCount, 2);
  tagTZ_CONTENT_ITEM items[2];
  // The first argument is the number of items to fill, not an index: 2 fills both entries, and 3,
  // more than the catalogue holds, is refused.
  ASSERT_EQ(reader->GetCatalogItem(2, items), 1);
  EXPECT_STREQ(items[0].szTitle, "\xB5\xDA\xD2\xBB\xD5\xC2");
  EXPECT_STREQ(items[0].szPage, "2");
  EXPECT_EQ(items[1].nLevel, 2);
  EXPECT_EQ(reader->GetCatalogItem(3, items), 0);
  // Opening a file without a catalogue must also forget the one read from the file before.
  ASSERT_EQ(reader->Open(pdffix::WriteFile("nocat.pdf", TwoPages()).c_str()), 1);
  EXPECT_EQ(reader->GetCatalogHeader(&header), 0);
}

}  // namespace
