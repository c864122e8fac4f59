// The PVX 2.00 catalogue read raw from the end of the file.
#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "PdfDocument.h"
#include "PdfFixture.h"
#include "TZContent.h"

namespace {

using pdffix::PvxOptions;

std::string Pdf() {
  pdffix::FixtureDocument d;
  d.pages = {pdffix::FixturePage(), pdffix::FixturePage(), pdffix::FixturePage()};
  return d.Bytes();
}

std::vector<pdffix::CatalogItem> Items() {
  // GB text: "第一章" and "附录".
  return {{"\xB5\xDA\xD2\xBB\xD5\xC2", "1", 1}, {"Section", "2", 2}, {"\xB8\xBD\xC2\xBC", "3", 1}};
}

struct Doc {
  std::unique_ptr<PdfDocument> doc{new PdfDocument};
  // A failed Open is reported but does not stop the test, so the checks that follow run on a
  // closed document.
  explicit Doc(const std::string& bytes) {
    EXPECT_EQ(doc->Open(pdffix::WriteFile("catalogue.pvx", bytes).c_str()), 1);
  }
};

// Compares the records with the bytes given to the writer, which shows that the catalogue is not
// put through the body XOR. Three items take 132 + 3 * 308 = 1056 bytes.
TEST(PvxCatalogue, HeaderAndItemsAsStored) {
  PvxOptions o;
  o.catalogue = pdffix::PvxCatalogue(Items());
  Doc d(pdffix::PvxFile(Pdf(), o));
  tagTZ_CONTENT_HEADER header = {};
  ASSERT_EQ(d.doc->GetCatalogHeader(reinterpret_cast<unsigned char*>(&header)), 1);
  EXPECT_EQ(memcmp(&header, o.catalogue.data(), sizeof header), 0);
  ASSERT_EQ(header.nCount, 3);
  std::vector<tagTZ_CONTENT_ITEM> items(3);
  ASSERT_EQ(d.doc->GetCatalogItem(3, reinterpret_cast<unsigned char*>(items.data())), 1);
  EXPECT_EQ(memcmp(items.data(), o.catalogue.data() + 132, 3 * 308), 0);
  EXPECT_STREQ(items[0].szTitle, "\xB5\xDA\xD2\xBB\xD5\xC2");
  EXPECT_STREQ(items[2].szPage, "3");
  EXPECT_EQ(items[1].nLevel, 2);
  // Fewer items than listed are read too; the document still works.
  ASSERT_EQ(d.doc->GetCatalogItem(1, reinterpret_cast<unsigned char*>(items.data())), 1);
  // Reading the catalogue moves the file position, so a page is fetched afterwards to show that
  // object reads set their own.
  EXPECT_EQ(d.doc->GetPage(3), 1);
}

TEST(PvxCatalogue, FilesWithoutOne) {
  const std::string pdf = Pdf();
  const std::string catalogue = pdffix::PvxCatalogue(Items());
  PvxOptions v1;
  v1.version = "PVX 1.00";
  v1.catalogSize = 500;  // not used in a 1.00 file
  PvxOptions flag0;
  flag0.catalogFlag = 0;
  flag0.catalogue = catalogue;
  PvxOptions none;  // 2.00 with flag 1 and size 0
  const std::string files[] = {pdf, pdffix::PvxFile(pdf, v1), pdffix::PvxFile(pdf, flag0),
                               pdffix::PvxFile(pdf, none)};
  for (const std::string& bytes : files) {
    Doc d(bytes);
    tagTZ_CONTENT_HEADER header;
    // The fill pattern makes a stray write visible: an untouched count reads as 0x55555555,
    // whereas a zeroed header could hide a written zero.
    memset(&header, 0x55, sizeof header);
    EXPECT_EQ(d.doc->GetCatalogHeader(reinterpret_cast<unsigned char*>(&header)), 0);
    EXPECT_EQ(header.nCount, 0x55555555);  // untouched
    tagTZ_CONTENT_ITEM item;
    EXPECT_EQ(d.doc->GetCatalogItem(1, reinterpret_cast<unsigned char*>(&item)), 0);
  }
  PdfDocument closed;
  tagTZ_CONTENT_HEADER header;
  EXPECT_EQ(closed.GetCatalogHeader(reinterpret_cast<unsigned char*>(&header)), 0);
}

// Counts and offsets are checked against the catalogue's size and the file.
TEST(PvxCatalogue, CountsBeyondItsSize) {
  const std::string pdf = Pdf();
  const std::string catalogue = pdffix::PvxCatalogue(Items());
  // The buffer has room for more records than the catalogue holds, so a wrongly accepted request
  // for four would fail the check without overrunning it.
  std::vector<tagTZ_CONTENT_ITEM> items(8);
  auto* itemBytes = reinterpret_cast<unsigned char*>(items.data());
  tagTZ_CONTENT_HEADER header;
  auto* headerBytes = reinterpret_cast<unsigned char*>(&header);
  {
    PvxOptions o;
    o.catalogue = catalogue;
    Doc d(pdffix::PvxFile(pdf, o));
    // Four items would need 132 + 4 * 308 = 1364 bytes, more than the 1056 stored. Zero items is a
    // valid request that copies nothing.
    EXPECT_EQ(d.doc->GetCatalogItem(4, itemBytes), 0);  // more than stored
    EXPECT_EQ(d.doc->GetCatalogItem(-1, itemBytes), 0);
    EXPECT_EQ(d.doc->GetCatalogItem(0, itemBytes), 1);
  }
  {
    // A header that lists more items than the catalogue holds.
    PvxOptions o;
    o.catalogue = catalogue;
    // The count is the last field of the 132-byte header, at offset 128. The header alone would
    // fit, yet it is refused because the items it lists do not.
    pdffix::PutInt32(o.catalogue, 128, 1000000);
    Doc d(pdffix::PvxFile(pdf, o));
    EXPECT_EQ(d.doc->GetCatalogHeader(headerBytes), 0);
    EXPECT_EQ(d.doc->GetCatalogItem(1000000, itemBytes), 0);
  }
  // The sizes are 100, less than the header, and 748, enough for two items while the stored header
  // still lists three. The request for two is refused in both cases.
  for (int size : {100, 132 + 2 * 308}) {
    // A size too small for the header, or for the listed items.
    PvxOptions o;
    o.catalogue = catalogue;
    std::string pvx = pdffix::PvxFile(pdf, o);
    pdffix::PutInt32(pvx, 44, size);
    // The file is cut to match the new size. GetTrailer subtracts that size from the body length,
    // so without the cut its window would end inside the catalogue instead of at the end of the
    // PDF.
    pvx.erase(pvx.size() - catalogue.size() + size);
    Doc d(pvx);
    EXPECT_EQ(d.doc->GetCatalogHeader(headerBytes), 0) << size;
    EXPECT_EQ(d.doc->GetCatalogItem(2, itemBytes), 0) << size;
  }
  // One offset is negative. The other is so close to the int limit that adding 132 in 32 bits
  // would overflow. The document itself still opens, because GetTrailer uses only the size.
  for (int offset : {-1, 0x7FFFFFF0}) {
    PvxOptions o;
    o.catalogue = catalogue;
    std::string pvx = pdffix::PvxFile(pdf, o);
    pdffix::PutInt32(pvx, 48, offset);
    Doc d(pvx);
    EXPECT_EQ(d.doc->GetCatalogHeader(headerBytes), 0) << offset;
  }
}

}  // namespace
