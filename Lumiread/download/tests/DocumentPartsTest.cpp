// The header parts and pages copied from a document into a copy of zeros,
// checked against what the reader's container code reads from the copy.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>

#include "ContainerFixture.h"
#include "DocumentParts.h"
#include "container/ContainerFile.h"

namespace {

using fixture::Container;
using fixture::ContainerPage;
using fixture::GlyphData;
using fixture::PictureData;

// The remote document in memory; copies go into `local` (zeros at first).
struct MemorySource : download::RangeSource {
  explicit MemorySource(const std::string& bytes) : remote(bytes), local(bytes.size(), '\0') {}
  bool Copy(uint64_t offset, uint64_t length, void* keep) override {
    if (!wqb::InsideFile(offset, length, remote.size())) return false;
    if (failFrom && offset + length > failFrom) return false;
    ++copies;
    local.replace(offset, length, remote, offset, length);
    if (keep) memcpy(keep, remote.data() + offset, length);
    return true;
  }
  std::string remote, local;
  uint64_t failFrom = 0;  // a copy that reaches this byte fails
  int copies = 0;
};

// The reader's view of a document.
struct Reading {
  Reading(const std::string& name, const std::string& bytes, bool tz) {
    file.reset(fopen(fixture::Write(name, bytes).c_str(), "rb"));
    unsigned char head[64];
    ok = file && container.Read(file.get(), tz, head);
  }
  // Everything the reader reads of page `index`, as bytes.
  std::string Page(int index) {
    std::string out;
    const wqb::PageEntry& page = container.Page(index);
    if (!container.PageFits(index, SIZE_MAX)) return "unreadable";
    out += Bytes(page.dataOffset, wqb::PageStreamBytes(page));
    for (const wqb::PagePicture& p : container.PictureRecords(index)) {
      out += std::string(reinterpret_cast<const char*>(&p.record), sizeof p.record);
      if (p.readable) out += Bytes(p.record.offset, p.record.size);
    }
    for (const wqb::GlyphRecord& g : container.GlyphRecords(index)) {
      out += std::string(reinterpret_cast<const char*>(&g), sizeof g);
      if (g.width) out += Bytes(g.offset, g.size);
    }
    return out;
  }
  std::string Bytes(uint64_t offset, size_t size) {
    std::string data(size, '\0');
    if (size && !container.ReadAt(offset, &data[0], size)) return "<missing>";
    return data;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file{nullptr, fclose};
  wqb::ContainerFile container;
  bool ok = false;
};

ContainerPage TextPage(uint16_t x) {
  ContainerPage p;
  p.stream.Cmd(0x8001, {300}).Char(x, 0xD6D0).Char(x + 300, 0xCEC4).EndPage();
  return p;
}

Container ThreePages(uint32_t version, bool tz) {
  Container c;
  c.version = version;
  c.tz = tz;
  c.catalog = {{"A", "1", 1}, {"B", "3", 2}};
  c.pages = {TextPage(100), TextPage(200), TextPage(300)};
  c.pages[1].pictures = {PictureData{1, ""}, PictureData{0, std::string(500, 'J')},
                         PictureData{1, ""}, PictureData{1, std::string(70, 'P')}};
  c.pages[2].glyphs = {GlyphData{0xFEA1, 20, 10, fixture::BlackGlyphRows(20, 10)},
                       GlyphData{0xFEA2, 33, 4, fixture::BlackGlyphRows(33, 4)}};
  return c;
}

// The copy holds exactly what the reader reads of each fetched page, and
// nothing of the others.
TEST(DocumentParts, CopiedPagesReadAsTheOriginalInEveryLayout) {
  struct Layout {
    uint32_t version;
    bool tz;
  } layouts[] = {{100, false}, {200, false}, {300, false}, {400, false}, {400, true}, {200, true}};
  for (const Layout& l : layouts) {
    SCOPED_TRACE(testing::Message() << "version " << l.version << (l.tz ? " TZ" : " WQB"));
    const std::string bytes = fixture::Bytes(ThreePages(l.version, l.tz));
    MemorySource source(bytes);
    download::DocumentTables tables;
    std::string error;
    ASSERT_TRUE(download::CopyHeaderParts(source, l.tz, bytes.size(), &tables, &error)) << error;
    EXPECT_EQ(3u, tables.header.pageCount);
    ASSERT_EQ(3u, tables.pages.size());
    // The header parts end where the first page's stream starts.
    EXPECT_EQ(source.local.substr(0, tables.pages[0].dataOffset),
              bytes.substr(0, tables.pages[0].dataOffset));
    ASSERT_TRUE(download::CopyPageParts(source, tables, 1));
    ASSERT_TRUE(download::CopyPageParts(source, tables, 2));
    Reading original("parts-original.wqb", bytes, l.tz), copy("parts-copy.wqb", source.local, l.tz);
    ASSERT_TRUE(original.ok);
    ASSERT_TRUE(copy.ok);
    EXPECT_EQ(original.Page(1), copy.Page(1));
    EXPECT_EQ(original.Page(2), copy.Page(2));
    EXPECT_NE(original.Page(0), copy.Page(0));
    // Every byte is read by the reader, except the glyph images of
    // versions other than 200 (which the fixture writes from version 200 on).
    ASSERT_TRUE(download::CopyPageParts(source, tables, 0));
    if (l.version <= 200) {
      EXPECT_EQ(bytes, source.local);
    } else {
      size_t glyphs = tables.pages[2].glyphOffset;
      EXPECT_EQ(bytes.substr(0, glyphs), source.local.substr(0, glyphs));
      EXPECT_EQ(std::string(bytes.size() - glyphs, '\0'), source.local.substr(glyphs));
    }
  }
}

// Picture data is taken from where its record says, and the next record
// from behind that data, as the reader does; the bytes right behind a
// record are not fetched unless a record points there.
TEST(DocumentParts, PictureChainFollowsTheRecordsOffsets) {
  Container c;
  c.version = 300;
  c.pages = {TextPage(100)};
  c.pages[0].pictures = {PictureData{0, std::string(100, 'A')},
                         PictureData{1, std::string(50, 'B')}};
  std::string bytes = fixture::Bytes(c);
  const size_t first = bytes.size() - 12 - 100 - 12 - 50;  // record 0 as the fixture placed it
  const uint32_t moved = static_cast<uint32_t>(bytes.size());
  bytes += std::string(100, 'a');
  bytes += std::string(12, '\0');  // the next record, behind the moved data
  fixture::PutU32(bytes, moved + 100, 1);
  fixture::PutU32(bytes, moved + 104, moved + 112);
  fixture::PutU32(bytes, moved + 108, 30);
  bytes += std::string(30, 'b');
  fixture::PutU32(bytes, first + 4, moved);
  MemorySource source(bytes);
  download::DocumentTables tables;
  std::string error;
  ASSERT_TRUE(download::CopyHeaderParts(source, false, bytes.size(), &tables, &error));
  ASSERT_TRUE(download::CopyPageParts(source, tables, 0));
  Reading original("chain-original.wqb", bytes, false), copy("chain-copy.wqb", source.local, false);
  ASSERT_TRUE(copy.ok);
  EXPECT_EQ(original.Page(0), copy.Page(0));
  EXPECT_NE(std::string::npos, original.Page(0).find(std::string(30, 'b')));
  // The data behind record 0 and the old record 1 were never asked for.
  EXPECT_EQ(std::string(100 + 12 + 50, '\0'), source.local.substr(first + 12, 100 + 12 + 50));
}

TEST(DocumentParts, DamagedHeadersAreRefusedWithAReason) {
  const Container good = ThreePages(400, false);
  const std::string bytes = fixture::Bytes(good);
  Container tz = good;
  tz.tz = true;
  tz.tzMagic = 0x4157;
  std::string manyPages = bytes;
  fixture::PutU32(manyPages, 8, 0x10000000);
  std::string manyItems = bytes;
  fixture::PutU32(manyItems, fixture::CatalogHeaderOffset(good) + 128, 1000000);
  struct Case {
    const char* name;
    std::string bytes;
    bool tz;
    uint64_t length;
    const char* reason;
  } cases[] = {
      {"wrong TZ magic", fixture::Bytes(tz), true, fixture::Bytes(tz).size(), "TZ head"},
      {"short for TZ", bytes.substr(0, 100), true, 100, "too short"},
      {"short for header", bytes.substr(0, 70), false, 70, "too short"},
      {"short for catalogue", bytes.substr(0, 150), false, 150, "catalogue"},
      {"page count", manyPages, false, manyPages.size(), "page table"},
      {"catalogue count", manyItems, false, manyItems.size(), "catalogue"},
  };
  for (const Case& c : cases) {
    MemorySource source(c.bytes);
    download::DocumentTables tables;
    std::string error;
    EXPECT_FALSE(download::CopyHeaderParts(source, c.tz, c.length, &tables, &error)) << c.name;
    EXPECT_NE(std::string::npos, error.find(c.reason)) << c.name << ": " << error;
  }
}

// A length the server claims does not make room for a page table that
// never arrives.
TEST(DocumentParts, PageCountsAreTakenAsFarAsTheTableArrives) {
  Container c = ThreePages(300, false);
  std::string bytes = fixture::Bytes(c);
  const uint64_t claimed = 1ULL << 40;
  for (uint32_t count : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
    fixture::PutU32(bytes, 8, count);
    MemorySource source(bytes);
    download::DocumentTables tables;
    std::string error;
    EXPECT_FALSE(download::CopyHeaderParts(source, false, claimed, &tables, &error)) << count;
    EXPECT_EQ(count > 0x7FFFFFFF ? "the document has too many pages" : "", error) << count;
    EXPECT_LE(tables.pages.size(), 4096u);
  }
}

TEST(DocumentParts, ANegativeCatalogueCountHasNoItems) {
  Container c = ThreePages(400, false);
  c.catalog.clear();
  std::string bytes = fixture::Bytes(c);
  fixture::PutU32(bytes, fixture::CatalogHeaderOffset(c) + 128, 0xFFFFFFFF);
  MemorySource source(bytes);
  download::DocumentTables tables;
  std::string error;
  ASSERT_TRUE(download::CopyHeaderParts(source, false, bytes.size(), &tables, &error)) << error;
  EXPECT_EQ(fixture::PageTableOffset(c) + 3 * 20, tables.pages[0].dataOffset);
}

// Parts the reader never reads are not asked for, and the rest of the page
// still is.
TEST(DocumentParts, PartsOutsideTheDocumentAreNotFetched) {
  Container c = ThreePages(200, false);
  std::string bytes = fixture::Bytes(c);
  const uint32_t table = fixture::PageTableOffset(c);
  // Page 1's stream ends beyond the document; page 2's second picture has
  // its data there, so its chain ends with it.
  fixture::PutU32(bytes, table + 4, static_cast<uint32_t>(bytes.size()));
  MemorySource source(bytes);
  download::DocumentTables tables;
  std::string error;
  ASSERT_TRUE(download::CopyHeaderParts(source, false, bytes.size(), &tables, &error));
  const uint64_t secondRecord = wqb::FirstPictureRecordAt(tables.pages[1]) + 12;
  fixture::PutU32(bytes, secondRecord + 4, static_cast<uint32_t>(bytes.size() - 10));
  source.remote = bytes;
  int copies = source.copies;
  EXPECT_TRUE(download::CopyPageParts(source, tables, 0));
  EXPECT_EQ(copies, source.copies);
  EXPECT_TRUE(download::CopyPageParts(source, tables, 1));
  Reading original("outside-original.wqb", bytes, false),
      copy("outside-copy.wqb", source.local, false);
  ASSERT_TRUE(copy.ok);
  EXPECT_EQ(original.Page(1), copy.Page(1));
  // Neither the unreadable data nor the record behind it were asked for.
  EXPECT_EQ(std::string(500 + 12, '\0'), source.local.substr(secondRecord + 12, 500 + 12));
}

TEST(DocumentParts, AFailedCopyFailsThePart) {
  const std::string bytes = fixture::Bytes(ThreePages(200, false));
  MemorySource source(bytes);
  download::DocumentTables tables;
  std::string error;
  source.failFrom = 90;
  EXPECT_FALSE(download::CopyHeaderParts(source, false, bytes.size(), &tables, &error));
  EXPECT_EQ("", error);
  source.failFrom = 0;
  ASSERT_TRUE(download::CopyHeaderParts(source, false, bytes.size(), &tables, &error));
  for (uint64_t at :
       {uint64_t(tables.pages[1].dataOffset) + 2, wqb::FirstPictureRecordAt(tables.pages[1]) + 30,
        uint64_t(bytes.size() - 1)}) {
    source.failFrom = at;
    EXPECT_FALSE(download::CopyPageParts(source, tables, at == bytes.size() - 1 ? 2 : 1)) << at;
  }
  EXPECT_FALSE(download::CopyPageParts(source, tables, 3));
  EXPECT_FALSE(download::CopyPageParts(source, tables, -1));
}

}  // namespace
