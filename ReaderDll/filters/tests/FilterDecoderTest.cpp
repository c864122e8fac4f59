/*
 * Checks the reading helpers of FilterDecoder through a MemorySource.
 */
#include <gtest/gtest.h>
#include <string.h>

#include "FilterDecoder.h"

namespace {

TEST(MemorySource, ReadAllGrowsTheCallersBuffer) {
  const unsigned char data[] = "0123456789";
  MemorySource src(data, 10);
  // Must come from new[]: ReadAll swaps in a larger array, and the delete[] below frees that one.
  unsigned char* buf = new unsigned char[4];
  EXPECT_EQ(src.ReadAll(buf, 4), 10);
  EXPECT_EQ(memcmp(buf, data, 10), 0);
  delete[] buf;
}

// CR LF counts as one line end, and the last line needs none.
TEST(MemorySource, GetLineSplitsAtEveryLineEnd) {
  const unsigned char data[] = "ab\r\ncd\ref\ng";
  MemorySource src(data, sizeof data - 1);
  char line[16];
  const char* want[] = {"ab", "cd", "ef", "g"};
  for (const char* w : want) {
    ASSERT_NE(src.GetLine(line, sizeof line), nullptr);
    EXPECT_STREQ(line, w);
  }
  EXPECT_EQ(src.GetLine(line, sizeof line), nullptr);
}

}  // namespace
