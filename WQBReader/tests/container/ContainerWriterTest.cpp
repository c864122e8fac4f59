// Copies of containers read back by the container reader: every part at
// its new place, pictures rewritten on request, damaged sources refused.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "ContainerFixture.h"
#include "OpenedContainer.h"
#include "container/ContainerWriter.h"

namespace {

// Fields of the packed records are compared as values (+field), never
// through references to unaligned members.
using fixture::Container;
using fixture::ContainerPage;
using fixture::OpenFile;
using Opened = fixture::OpenedContainer;

// Steps of 7 wrap through all 256 byte values before the pattern repeats, so within that distance
// a block copied from a shifted place differs from the one expected. Data(33, 9) starts 9, 16, 23.
std::string Data(size_t n, char seed) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i * 7);
  return s;
}

// A document with the uneven cases a copy has to keep: the first page has a picture of size 0
// between two with data, and the second has no pictures, no glyphs and a cleared flag.
Container Sample(uint32_t version) {
  Container c;
  c.version = version;
  c.docType = 2;
  c.catalog = {{"A", "1", 1}, {"B", "2", 2}};
  ContainerPage first;
  first.stream.Cmd(0x8001, {300}).Char(200, 0xD6D0).EndPage();
  first.pictures = {{0, Data(500, 1)}, {1, ""}, {1, Data(33, 9)}};
  first.glyphs = {{0xFDA1, 20, 2, std::string(8, '\xFF')}, {0xFDA2, 8, 1, "\x81\0\0\0"}};
  ContainerPage second;
  second.stream.Char(100, 0xB0A1).EndPage();
  second.flag = 0;
  c.pages = {first, second};
  return c;
}

// Copies the fixture's bytes through the writer; returns the copy's path.
std::string Copy(const std::string& name, const std::string& bytes, bool sourceTz, bool tz,
                 const wqb::PictureRewrite& rewrite = nullptr, bool* ok = nullptr) {
  Opened source;
  OpenFile(source, fixture::Write(name + ".src", bytes), sourceTz);
  EXPECT_TRUE(source.ok);
  const std::string path = fixture::Path(name);
  FILE* out = fopen(path.c_str(), "wb");
  const bool copied = wqb::CopyContainer(source.container, source.head, tz, rewrite, out);
  // The copy is closed before its path goes back, since callers open it at once and buffered bytes
  // would still be missing from the file.
  fclose(out);
  // Without ok a refused copy fails the calling test. With ok the caller judges the result, which
  // is how refusals are tested.
  if (ok) {
    *ok = copied;
  } else {
    EXPECT_TRUE(copied) << name;
  }
  return path;
}

// A failed read is recorded as a test failure but does not stop the test; a string of n bytes is
// returned in any case. A length of 0 skips the read, so empty pictures compare as equal empty
// strings.
std::string Read(const wqb::ContainerFile& c, uint64_t at, size_t n) {
  std::string s(n, '\0');
  EXPECT_TRUE(n == 0 || c.ReadAt(at, &s[0], n));
  return s;
}

// Runs four versions, each without and with a TZ head, and reads source and copy through the same
// reader class. Sizes, types and contents must agree; offsets are never compared with each other,
// because a part may lie elsewhere in the copy.
TEST(ContainerWriter, EveryPartComesBackAtItsNewPlace) {
  for (uint32_t version : {100u, 200u, 300u, 400u}) {
    for (bool tz : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (tz ? " TZ" : ""));
      Container c = Sample(version);
      c.tz = tz;
      Opened original;
      OpenFile(original, fixture::Write("writer_in.bin", fixture::Bytes(c)), tz);
      ASSERT_TRUE(original.ok);
      Opened copy;
      OpenFile(copy, Copy("writer_out.bin", fixture::Bytes(c), tz, tz), tz);
      ASSERT_TRUE(copy.ok);
      const wqb::ContainerFile& a = original.container;
      const wqb::ContainerFile& b = copy.container;
      // The header must survive byte for byte, and so must the 64 bytes of head that are passed to
      // the writer separately.
      EXPECT_EQ(memcmp(&a.Header(), &b.Header(), sizeof a.Header()), 0);
      EXPECT_EQ(memcmp(original.head, copy.head, 64), 0);
      // A TZ file copied to a TZ file also keeps its first 136 bytes unchanged.
      if (tz) {
        EXPECT_EQ(Read(a, 0, 136), Read(b, 0, 136));
      }
      // The catalog is compared from version 400 on. Its header takes 132 bytes, and the two items
      // of the sample take 616, which is 308 for one.
      if (version >= 400) {
        std::string ha(132, '\0'), hb(132, '\0'), ia(616, '\0'), ib(616, '\0');
        ASSERT_TRUE(b.ReadCatalogHeader(&hb[0]));
        ASSERT_TRUE(a.ReadCatalogHeader(&ha[0]));
        EXPECT_EQ(ha, hb);
        ASSERT_TRUE(b.ReadCatalogItems(2, &ib[0]));
        ASSERT_TRUE(a.ReadCatalogItems(2, &ia[0]));
        EXPECT_EQ(ia, ib);
      }
      // The loop below indexes both pages, so a wrong count has to stop the test here.
      ASSERT_EQ(b.PageCount(), 2);
      for (int i = 0; i < 2; ++i) {
        const wqb::PageEntry &pa = a.Page(i), &pb = b.Page(i);
        EXPECT_EQ(+pa.dataSize, +pb.dataSize);
        EXPECT_EQ(+pa.pictureCount, +pb.pictureCount);
        EXPECT_EQ(+pa.pageFlag, +pb.pageFlag);
        // Both sides are read through their own offset, so this holds wherever the writer has put
        // the page data.
        EXPECT_EQ(Read(a, pa.dataOffset, pa.dataSize), Read(b, pb.dataOffset, pb.dataSize));
        const auto picturesA = a.PictureRecords(i), picturesB = b.PictureRecords(i);
        ASSERT_EQ(picturesA.size(), picturesB.size());
        for (size_t k = 0; k < picturesA.size(); ++k) {
          const wqb::PictureBlockRecord &ra = picturesA[k].record, &rb = picturesB[k].record;
          EXPECT_EQ(+ra.type, +rb.type);
          EXPECT_EQ(+ra.size, +rb.size);
          EXPECT_EQ(Read(a, ra.offset, ra.size), Read(b, rb.offset, rb.size));
        }
        const auto glyphsA = a.GlyphRecords(i), glyphsB = b.GlyphRecords(i);
        ASSERT_EQ(glyphsA.size(), glyphsB.size());
        // Comparing the two lists alone would also pass if both were empty. The expected count
        // pins it down: two glyphs on the first page of version 200, none elsewhere.
        EXPECT_EQ(glyphsB.size(), version == 200 && i == 0 ? 2u : 0u);
        for (size_t k = 0; k < glyphsA.size(); ++k) {
          EXPECT_EQ(+glyphsA[k].code, +glyphsB[k].code);
          EXPECT_EQ(+glyphsA[k].width, +glyphsB[k].width);
          EXPECT_EQ(Read(a, glyphsA[k].offset, glyphsA[k].size),
                    Read(b, glyphsB[k].offset, glyphsB[k].size));
        }
      }
    }
  }
}

// Here sourceTz and tz differ: the source is opened as a plain file, while the copy is written,
// and then opened, as TZ.
TEST(ContainerWriter, WqbSourceGetsATzHeadWithItsMagic) {
  Opened copy;
  OpenFile(copy, Copy("writer_tz.bin", fixture::Bytes(Sample(400)), false, true), true);
  EXPECT_TRUE(copy.ok);
  EXPECT_EQ(copy.container.PageCount(), 2);
}

TEST(ContainerWriter, RewrittenPicturesKeepTheirType) {
  int seen = 0;
  // Returning true makes the writer store *out in place of the picture; returning false keeps the
  // stored bytes. Type 0 is replaced here, and type 1 is declined and stays at 33 bytes.
  auto rewrite = [&](const wqb::PictureBlockRecord& record,
                     const std::vector<unsigned char>& stored, std::vector<unsigned char>* out) {
    ++seen;
    EXPECT_EQ(stored.size(), +record.size);
    if (record.type != 0) return false;
    *out = {'X', 'Y', 'Z'};
    return true;
  };
  Opened copy;
  OpenFile(copy, Copy("writer_rewrite.bin", fixture::Bytes(Sample(300)), false, false, rewrite),
           false);
  ASSERT_TRUE(copy.ok);
  EXPECT_EQ(seen, 2);  // the record of size 0 has nothing to rewrite
  const auto pictures = copy.container.PictureRecords(0);
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(+pictures[0].record.type, 0u);
  // The record's size must follow the new data: 3 bytes now, where the source had 500.
  EXPECT_EQ(Read(copy.container, pictures[0].record.offset, pictures[0].record.size), "XYZ");
  EXPECT_EQ(+pictures[1].record.size, 0u);
  EXPECT_EQ(+pictures[2].record.size, 33u);
}

// Three ways for a copy to fail: a picture that cannot be read, an output that cannot be written,
// and no output at all. CopyContainer has to return false for each.
TEST(ContainerWriter, SourcesThatCannotBeReadInFullAreRefused) {
  std::string bytes = fixture::Bytes(Sample(300));
  // The first picture's data runs past the end of the file.
  const uint32_t table = fixture::PageTableOffset(Sample(300));
  // An entry of the page table begins with the offset and the size of the page's data, four bytes
  // each.
  uint32_t dataOffset, dataSize;
  memcpy(&dataOffset, &bytes[table], 4);
  memcpy(&dataSize, &bytes[table + 4], 4);
  std::string cut = bytes;
  // The picture records follow the page data, whose size is rounded down to an even number, so 401
  // would count as 400. The size field, 8 bytes into the first record, becomes 1 GiB. Copy still
  // expects the source to open, so the damage must be noticed while copying.
  fixture::PutU32(cut, dataOffset + dataSize / 2 * 2 + 8, 1u << 30);
  // Starts as true, so the check below passes only if the writer's refusal was stored.
  bool ok = true;
  Copy("writer_cut.bin", cut, false, false, nullptr, &ok);
  EXPECT_FALSE(ok);
  // A failing write.
  Opened source;
  OpenFile(source, fixture::Write("writer_ro.src", bytes), false);
  // A stream opened for reading rejects writes, which stands for a failing disk without needing
  // one.
  FILE* readOnly = fopen(fixture::Path("writer_ro.src").c_str(), "rb");
  EXPECT_FALSE(wqb::CopyContainer(source.container, source.head, false, nullptr, readOnly));
  fclose(readOnly);
  EXPECT_FALSE(wqb::CopyContainer(source.container, source.head, false, nullptr, nullptr));
}

}  // namespace
