// Layout-description files built byte by byte.
#include <gtest/gtest.h>

#include <string>

#include "PageFixture.h"
#include "PubLayout.h"

namespace {

void Put(std::string* s, size_t at, uint16_t w) {
  if (s->size() < at + 2) s->resize(at + 2);
  (*s)[at] = static_cast<char>(w & 0xFF);
  (*s)[at + 1] = static_cast<char>(w >> 8);
}

void Append(std::string* s, std::initializer_list<uint16_t> words) {
  for (uint16_t w : words) Put(s, s->size(), w);
}

// Head (sizes 0x8000 so that only the margins move points), one row, an
// area of two points and a picture.
std::string Layout() {
  std::string s(256, '\0');
  Put(&s, 0x18, 0x8000);
  Put(&s, 0x1A, 0x8000);
  Put(&s, 0x20, 10);  // points move by +10, +20
  Put(&s, 0x24, 20);
  s.append(20, '\0');           // the record after the text
  Append(&s, {2, 0, 0, 0, 0});  // row table: 2 rows of 10 bytes
  Append(&s, {0, 0, 0, 0, 0});
  std::string area(92, '\0');
  Put(&area, 0x10, 1);  // two points
  Put(&area, 0x2A, 1);
  s += area;
  Append(&s, {100, 200, 300, 400});
  std::string picture(92, '\0');
  Put(&picture, 0, 2);
  s += picture;
  s.append(8, '\0');
  std::string path = "D:\\PIC\\P0001.TIF";
  path.resize(128, '\0');
  s += path;
  return s;
}

TEST(PubLayout, LoadsAreasAndPictureNames) {
  wqb::CPubLayout layout;
  ASSERT_TRUE(layout.Open(fixture::Write("layout.pub", Layout()).c_str()));
  ASSERT_EQ(layout.GetRegionCount(), 1);
  wqb::RegionRecord r;
  layout.CopyRegions(&r);
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(r.x[0], 110);
  EXPECT_EQ(r.y[1], 420);
  EXPECT_EQ(layout.GetPictureName(0), "P0001.TIF");
  EXPECT_EQ(layout.GetPictureName(1), "");
}

TEST(PubLayout, RefusesCountsPastTheirTablesAndShortFiles) {
  std::string tooMany = Layout();
  Put(&tooMany, 0x88, 101);
  std::string tooManyPoints = Layout();
  Put(&tooManyPoints, 256 + 20 + 20 + 0x10, 20);
  std::string areas = Layout();
  Put(&areas, 256 + 20, 257);
  for (const std::string& bytes :
       {tooMany, tooManyPoints, areas, Layout().substr(0, 300), std::string(10, '\0')}) {
    wqb::CPubLayout layout;
    EXPECT_FALSE(layout.Open(fixture::Write("bad.pub", bytes).c_str()));
    EXPECT_EQ(layout.GetRegionCount(), 0);
  }
  wqb::CPubLayout none;
  EXPECT_FALSE(none.Open(fixture::Path("missing.pub").c_str()));
}

}  // namespace
