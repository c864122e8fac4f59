/*
 * Checks two pure rules of the page container: how a source file name yields a page number, and
 * which page entries pass the size, offset and file-length limits.
 */
#include <gtest/gtest.h>

#include "ZdyLayout.h"

namespace {

TEST(ZdyLayout, PageNumbersFromTheTextAfterTheFirstDot) {
  struct Case {
    const char* path;
    int number;
  } cases[] = {
      {"scan.001", 1},
      {"scan.A01", 1001},
      {"scan.b12", 1112},  // upper-cased first
      {"scan.5", 10005},
      {"scan.12", 10012},
      {"scan.001.bmp", 1},
      {"scan.A01.tif", 1001},
      {"C:\\book.v2\\scan.017", 17},  // folder names play no role
      {"dir/scan.017", 17},
      {"scan", 10000},
  };
  for (const Case& c : cases) EXPECT_EQ(zdy::PageNumberOf(c.path), c.number) << c.path;
}

TEST(ZdyLayout, LoadableRecords) {
  // Offset 18 is header plus one entry (6 + 12), so 100 bytes end exactly at 118.
  EXPECT_TRUE(zdy::RecordLoadable({18, 100, 1, 1}, 118));
  EXPECT_FALSE(zdy::RecordLoadable({18, 101, 1, 1}, 118));
  EXPECT_FALSE(zdy::RecordLoadable({18, 0, 1, 1}, 118));
  EXPECT_FALSE(zdy::RecordLoadable({18, 0x200001, 1, 1}, 0x300000));
  EXPECT_TRUE(zdy::RecordLoadable({18, 0x200000, 1, 1}, 0x300000));
  EXPECT_FALSE(zdy::RecordLoadable({0x1E00001, 10, 1, 1}, 0x2000000));
  // In 32 bits this sum would wrap to 0x10 and match the file length.
  EXPECT_FALSE(zdy::RecordLoadable({0xFFFFFFF0, 0x20, 1, 1}, 0x10));
}

}  // namespace
