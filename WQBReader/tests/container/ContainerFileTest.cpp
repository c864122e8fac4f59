// The container's tables read and checked against the file.
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>

#include "ContainerFixture.h"
#include "OpenedContainer.h"

namespace {

using fixture::Container;
using Opened = fixture::OpenedContainer;
using fixture::ContainerPage;
using fixture::PageStream;

// Tests read the outcome from o.ok. The file is written anew under the given name, so loops can
// reuse one name for all their cases.
void OpenBytes(Opened& o, const std::string& name, const std::string& bytes, bool tz) {
  fixture::OpenFile(o, fixture::Write(name, bytes), tz);
}

ContainerPage TextPage() {
  ContainerPage p;
  p.stream.Cmd(0x8001, {300}).Char(200, 0xD6D0).EndPage();
  return p;
}

// Two pages with the same content, so a difference between them in a test comes from what that
// test changed.
Container TwoPages(uint32_t version) {
  Container c;
  c.version = version;
  c.pages = {TextPage(), TextPage()};
  return c;
}

TEST(ContainerFile, CatalogueSitsBehindThePageFileHeadInWqbAndTz) {
  for (bool tz : {false, true}) {
    Container c = TwoPages(400);
    c.tz = tz;
    c.catalog = {{"A", "1", 1}, {"B", "2", 2}};
    Opened o;
    OpenBytes(o, "catalog.bin", fixture::Bytes(c), tz);
    ASSERT_TRUE(o.ok);
    // The catalogue header starts at 80 in a WQB file and at 216 in a TZ file, 136 bytes further
    // on.
    EXPECT_EQ(fixture::CatalogHeaderOffset(c), tz ? 216u : 80u);
    unsigned char header[132];
    ASSERT_TRUE(o.container.ReadCatalogHeader(header));
    EXPECT_EQ(header[0], 'R');
    // The item count sits in the last four bytes of the 132-byte header; looking at its low byte
    // is enough for a count of 2.
    EXPECT_EQ(header[128], 2);
    char items[2 * 308];
    ASSERT_TRUE(o.container.ReadCatalogItems(2, items));
    EXPECT_STREQ(items, "A");
    // Items are 308 bytes long and hold their second string at offset 280, so the second item's is
    // at 588.
    EXPECT_STREQ(items + 308 + 280, "2");
    EXPECT_EQ(o.container.PageCount(), 2);
    // Two bytes read low byte first; the shift binds tighter than the OR. 6133 is 0x17F5, so the
    // bytes are F5 and 17.
    EXPECT_EQ(o.head[16] | o.head[17] << 8, 6133);
    EXPECT_FALSE(o.container.ReadCatalogItems(0, items));
    EXPECT_FALSE(o.container.ReadCatalogItems(-1, items));
    // 1000 items would take 308000 bytes, more than the file has. The refusal must come before
    // anything is written, since the buffer is null.
    EXPECT_FALSE(o.container.ReadCatalogItems(1000, nullptr));  // past the file
  }
}

// Glyph records belong to version 200 alone among these cases, and the catalogue to 400 and above.
// The last case has its top bit set, so a signed comparison would take it for a negative number
// and miss the catalogue.
TEST(ContainerFile, VersionRules) {
  struct Case {
    uint32_t version;
    bool catalog, glyphs;
  } cases[] = {{150, false, false},
               {200, false, true},
               {300, false, false},
               {400, true, false},
               {0x80000000u, true, false}};
  for (const Case& k : cases) {
    Container c = TwoPages(k.version);
    // The glyph is given to the fixture for every version, so its absence when read back follows
    // from the version and not from a different page.
    c.pages[1].glyphs = {{0xFDA1, 8, 8, fixture::BlackGlyphRows(8, 8)}};
    Opened o;
    OpenBytes(o, "version.bin", fixture::Bytes(c), false);
    ASSERT_TRUE(o.ok) << k.version;
    EXPECT_EQ(o.container.HasCatalog(), k.catalog) << k.version;
    EXPECT_EQ(o.container.GlyphRecords(1).size(), k.glyphs ? 1u : 0u) << k.version;
    EXPECT_TRUE(o.container.PageFits(1, 409600)) << k.version;
  }
}

TEST(ContainerFile, TzHeadNeedsItsMagic) {
  Container c = TwoPages(400);
  c.tz = true;
  c.tzMagic = 0x1234;
  Opened o;
  OpenBytes(o, "magic.bin", fixture::Bytes(c), true);
  EXPECT_FALSE(o.ok);
}

TEST(ContainerFile, EmptyCatalogueLeavesThePageTableRightBehindItsHeader) {
  Container c = TwoPages(400);
  std::string bytes = fixture::Bytes(c);
  EXPECT_EQ(fixture::PageTableOffset(c), 80u + 132u);
  Opened o;
  OpenBytes(o, "nocatalog.bin", bytes, false);
  ASSERT_TRUE(o.ok);
  // With no items the page table starts at 80 + 132 = 212, and its two 20-byte entries put the
  // first page's data at 252.
  EXPECT_EQ(o.container.Page(0).dataOffset, fixture::PageTableOffset(c) + 2 * 20);
}

TEST(ContainerFile, TablesThatDoNotFitTheFileAreRefused) {
  Container c = TwoPages(400);
  c.catalog = {{"A", "1", 1}};
  const std::string good = fixture::Bytes(c);
  // Each case pairs a count that merely exceeds the file with one that strains the arithmetic:
  // 0x10000000 pages of 20 bytes are 5368709120 bytes, which no longer fits in 32 bits. A check on
  // a wrapped product could let it through.
  struct Damage {
    const char* what;
    size_t offset;
    uint32_t value;
  } damages[] = {{"page count", 8, 0x10000000},
                 {"page count past the file", 8, 1000},
                 {"catalogue count", 80 + 128, 0x7FFFFFFF},
                 {"catalogue count past the file", 80 + 128, 40}};
  for (const Damage& d : damages) {
    std::string bytes = good;
    fixture::PutU32(bytes, d.offset, d.value);
    Opened o;
    OpenBytes(o, "damaged.bin", bytes, false);
    EXPECT_FALSE(o.ok) << d.what;
  }
  // The cuts leave an empty file, a broken file head, 10 bytes of the catalogue header at 80, and
  // a page table that ends halfway through its second 20-byte entry.
  for (uint32_t cut : {0u, 10u, 70u, 90u, fixture::PageTableOffset(c) + 30}) {
    Opened o;
    OpenBytes(o, "short.bin", good.substr(0, cut), false);
    EXPECT_FALSE(o.ok) << cut;
  }
}

TEST(ContainerFile, PagesOutsideTheFileOrTheirBoundsDoNotFit) {
  Container c = TwoPages(200);
  const std::string good = fixture::Bytes(c);
  // Skips the first 20-byte entry, so the damage hits page index 1 and page 0 has to stay usable.
  const size_t entry = fixture::PageTableOffset(c) + 20;  // page 2
  struct Damage {
    const char* what;
    size_t offset;
    uint32_t value;
    bool u16;
  } damages[] = {{"data offset", entry, 0xFFFFFF00, false},
                 {"data size", entry + 4, 0x7FFFFFFF, false},
                 {"data size above the buffer", entry + 4, 409602, false},
                 {"pictures", entry + 8, 129, true},
                 {"glyphs", entry + 12, 129, false},
                 {"glyph records past the file", entry + 16, 0xFFFFFFF0, false}};
  for (const Damage& d : damages) {
    std::string bytes = good;
    // The picture count is a 16-bit field; writing 32 bits would also overwrite the two bytes
    // after it.
    if (d.u16) {
      fixture::PutU16(bytes, d.offset, static_cast<uint16_t>(d.value));
    } else {
      fixture::PutU32(bytes, d.offset, d.value);
    }
    // Only the buffer case keeps the enlarged file. There the 409602 bytes of data lie within the
    // file, so the limit of 409600 is what refuses the page; the other cases are cut back to the
    // original length.
    bytes.resize(std::max<size_t>(bytes.size(), 409602 + 2000));
    if (std::string(d.what) != "data size above the buffer") bytes = bytes.substr(0, good.size());
    Opened o;
    OpenBytes(o, "page.bin", bytes, false);
    // Opening still succeeds, because a bad page entry is found by PageFits for that page and does
    // not condemn the whole container.
    ASSERT_TRUE(o.ok) << d.what;
    EXPECT_TRUE(o.container.PageFits(0, 409600)) << d.what;
    EXPECT_FALSE(o.container.PageFits(1, 409600)) << d.what;
  }
}

TEST(ContainerFile, PictureRecordsFollowTheirData) {
  Container c = TwoPages(400);
  c.pages[0].pictures = {{0, ""}, {1, std::string(500, 'x')}, {0, ""}};
  Opened o;
  OpenBytes(o, "pictures.bin", fixture::Bytes(c), false);
  ASSERT_TRUE(o.ok);
  std::vector<wqb::PagePicture> p = o.container.PictureRecords(0);
  // Empty pictures keep their place in the list and are marked unreadable, so a picture's index
  // still matches its position on the page.
  ASSERT_EQ(p.size(), 3u);
  EXPECT_FALSE(p[0].readable);
  EXPECT_TRUE(p[1].readable);
  // The unary plus passes a value instead of a reference to the record's field, which a packed
  // struct would not allow.
  EXPECT_EQ(+p[1].record.size, 500u);
  EXPECT_EQ(+p[1].record.type, 1u);
  EXPECT_FALSE(p[2].readable);
}

TEST(ContainerFile, PictureDataOutsideTheFileEndsTheChain) {
  Container c = TwoPages(400);
  c.pages[0].pictures = {{0, std::string(40, 'x')}, {0, std::string(40, 'y')}};
  std::string bytes = fixture::Bytes(c);
  {
    // The inner scope ends this container before chain.bin is written again; it is opened only to
    // learn where the page's data ends.
    Opened o;
    OpenBytes(o, "chain.bin", bytes, false);
    ASSERT_TRUE(o.ok);
    const wqb::PageEntry& entry = o.container.Page(0);
    // The first picture record follows the page's data directly, with its size field 8 bytes in.
    fixture::PutU32(bytes, entry.dataOffset + entry.dataSize + 8, 0x7FFFFFF0);  // first size
  }
  Opened o;
  OpenBytes(o, "chain.bin", bytes, false);
  ASSERT_TRUE(o.ok);
  std::vector<wqb::PagePicture> p = o.container.PictureRecords(0);
  // The second record is found by stepping over the first one's data, so a size that leads out of
  // the file ends the list there. The first record is still returned, but as unreadable.
  ASSERT_EQ(p.size(), 1u);
  EXPECT_FALSE(p[0].readable);
}

TEST(ContainerFile, GlyphRecordsLargerThanTheirBitmapAreDropped) {
  Container c = TwoPages(200);
  // Rows are padded to four bytes, so 8 x 8 takes 32 bytes and fits. The second glyph claims 8 x
  // 2, which has room for 8 bytes, yet brings 32; the third has no width at all.
  c.pages[0].glyphs = {{0xFDA1, 8, 8, fixture::BlackGlyphRows(8, 8)},
                       {0xFDA2, 8, 2, fixture::BlackGlyphRows(8, 8)},
                       {0xFDA3, 0, 8, ""}};
  Opened o;
  OpenBytes(o, "glyphs.bin", fixture::Bytes(c), false);
  ASSERT_TRUE(o.ok);
  std::vector<wqb::GlyphRecord> g = o.container.GlyphRecords(0);
  // Dropped glyphs stay in the list with a width of 0, so callers have to test the width before
  // using a record.
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(+g[0].width, 8);
  EXPECT_EQ(+g[0].size, 32u);
  EXPECT_EQ(+g[1].width, 0);  // 32 bytes for a bitmap of 8
  EXPECT_EQ(+g[2].width, 0);
}

}  // namespace
