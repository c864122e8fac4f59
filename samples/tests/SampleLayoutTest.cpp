// The sample document's container: header, page-file head, catalogue at
// 80 and 212, page table behind it, streams and pictures inside the file
// and apart from each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "PageCommands.h"
#include "SampleFile.h"

namespace {

const int kDocType = 2;

class SampleLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sample::Load(sample::kPath, &doc, &error)) << error;
  }
  sample::Document doc;
};

// Command words of a stream, stepped element by element; false when an
// element runs past the stream.
bool Commands(const std::vector<uint16_t>& words, std::vector<uint16_t>* out) {
  for (size_t i = 0; i < words.size();) {
    long n = ElementLength(&words[i], words.size() - i, kDocType);
    if (n <= 0) return false;
    if (words[i] >= 0x8000) out->push_back(words[i]);
    i += static_cast<size_t>(n);
  }
  return true;
}

TEST_F(SampleLayout, HeaderAndPageFileHead) {
  EXPECT_EQ(doc.header.version, 400u);
  EXPECT_EQ(doc.header.docType, static_cast<uint32_t>(kDocType));
  EXPECT_EQ(doc.header.pageCount, 4u);
  ASSERT_EQ(doc.pages.size(), 4u);
  // 210 x 297 mm in page units of 1/742 inch.
  EXPECT_NEAR(doc.pageWidth, 210 / 25.4 * 742, 2);
  EXPECT_NEAR(doc.pageHeight, 297 / 25.4 * 742, 2);
  EXPECT_EQ(doc.head[12] | doc.head[13] << 8, 0);  // origin x
  EXPECT_EQ(doc.head[14] | doc.head[15] << 8, 0);  // origin y
}

TEST_F(SampleLayout, CatalogueOfTwoLevels) {
  ASSERT_EQ(doc.catalogueCount, 6);
  EXPECT_EQ(std::count(doc.catalogueHeader.begin(), doc.catalogueHeader.begin() + 128, 0), 128);
  EXPECT_EQ(doc.pageTableAt, 212u + 6 * 308);
  EXPECT_EQ(doc.catalogue.front().level, 1);
  int lastPage = 1;
  for (const sample::CatalogueItem& item : doc.catalogue) {
    SCOPED_TRACE(item.page);
    EXPECT_TRUE(item.level == 1 || item.level == 2);
    EXPECT_FALSE(item.title.empty());
    for (unsigned char c : item.title) EXPECT_TRUE(c == ' ' || c >= 0xA1);  // GB text
    int page = std::stoi(item.page);
    EXPECT_EQ(std::to_string(page), item.page);
    EXPECT_GE(page, lastPage);
    EXPECT_LE(page, 4);
    lastPage = page;
  }
  EXPECT_EQ(lastPage, 4);
}

TEST_F(SampleLayout, PagesLieBehindTheTableAndApart) {
  std::vector<std::pair<uint32_t, uint32_t>> parts;  // [start, end)
  uint32_t tableEnd = doc.pageTableAt + 20 * doc.header.pageCount;
  for (const sample::Page& p : doc.pages) {
    EXPECT_EQ(p.size % 2, 0u);
    EXPECT_GT(p.size, 0u);
    EXPECT_EQ(p.flag, 0);
    EXPECT_EQ(p.glyphCount, 0u);
    parts.push_back({p.offset, p.offset + p.size});
    for (const sample::PictureRecord& r : p.pictures) {
      parts.push_back({r.at, r.at + 12});
      parts.push_back({r.offset, r.offset + r.size});
    }
  }
  std::sort(parts.begin(), parts.end());
  EXPECT_EQ(parts.front().first, tableEnd);
  for (size_t i = 1; i < parts.size(); ++i) EXPECT_EQ(parts[i].first, parts[i - 1].second);
  EXPECT_EQ(parts.back().second, doc.bytes.size());
}

TEST_F(SampleLayout, EveryStreamEndsItsPage) {
  for (const sample::Page& p : doc.pages) {
    std::vector<uint16_t> commands;
    ASSERT_TRUE(Commands(p.words, &commands));
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), 0x8004);
    EXPECT_EQ(p.words.back(), 0);
    // One picture command per picture record.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 0x800A),
              static_cast<long>(p.pictures.size()));
  }
}

TEST_F(SampleLayout, JpegPictureOnPageTwo) {
  for (size_t i = 0; i < doc.pages.size(); ++i) {
    EXPECT_EQ(doc.pages[i].pictureCount, i == 1 && SAMPLE_HAS_PICTURE ? 1 : 0) << i;
  }
  if (!SAMPLE_HAS_PICTURE) return;
  const sample::Page& page = doc.pages[1];
  ASSERT_EQ(page.pictures.size(), 1u);
  const sample::PictureRecord& r = page.pictures[0];
  EXPECT_EQ(r.at, page.offset + page.size);
  EXPECT_EQ(r.type, 1u);
  EXPECT_EQ(r.offset, r.at + 12);
  ASSERT_GT(r.size, 4u);
  const unsigned char* jpeg = &doc.bytes[r.offset];
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  EXPECT_EQ(jpeg[r.size - 2], 0xFF);
  EXPECT_EQ(jpeg[r.size - 1], 0xD9);
  // The picture command's record: id 1, inside the page, name FIG1.JPG.
  auto at = std::find(page.words.begin(), page.words.end(), 0x800A);
  ASSERT_GE(page.words.end() - at, 14);
  const uint16_t* rec = &*at + 1;
  EXPECT_EQ(rec[0], 1);
  EXPECT_GT(rec[3], 0);
  EXPECT_GT(rec[4], 0);
  EXPECT_LE(rec[1] + rec[3], doc.pageWidth);
  EXPECT_LE(rec[2] + rec[4], doc.pageHeight);
  std::string name;
  for (int i = 5; i < 13; ++i) name += static_cast<char>(rec[i]);
  EXPECT_EQ(name, "FIG1.JPG");
}

// The checks above rely on the parser refusing anything cut short: every
// shorter copy of the file fails to parse.
TEST_F(SampleLayout, EveryTruncationFailsToParse) {
  for (size_t n = 0; n < doc.bytes.size(); ++n) {
    std::vector<unsigned char> cut(doc.bytes.begin(), doc.bytes.begin() + n);
    sample::Document parsed;
    std::string error;
    ASSERT_FALSE(sample::Parse(cut, &parsed, &error)) << n;
  }
}

}  // namespace
