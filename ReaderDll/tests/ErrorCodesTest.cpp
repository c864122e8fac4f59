/*
 * Checks the library's error texts, the rule that a slot keeps the first error set in it, and the
 * file length helper.
 */
#include <gtest/gtest.h>

#include "ErrorCodes.h"

namespace {

TEST(ErrorCodes, Texts) {
  EXPECT_STREQ(GetErrorText(0), "No Error.");
  EXPECT_STREQ(GetErrorText(7), "CReader is wrong! Please restart the application!");
  EXPECT_STREQ(GetErrorText(15), "Not Support Encrypt.");
  EXPECT_STREQ(GetErrorText(25), "Not Support This Type!");
  // 25 is the last code with a text of its own; -1 and 26 lie just outside the range and get the
  // fallback.
  for (int code : {-1, 26, 1000}) EXPECT_STREQ(GetErrorText(code), "Not this error msg!");
}

TEST(ErrorCodes, FirstErrorWins) {
  int slot = 0;
  SetErrorIfNone(4, &slot);
  SetErrorIfNone(6, &slot);
  EXPECT_EQ(slot, 4);
}

TEST(ErrorCodes, FileLength) {
  FILE* f = tmpfile();
  ASSERT_NE(f, nullptr);
  fputs("0123456789", f);
  fseek(f, 3, SEEK_SET);
  EXPECT_EQ(GetFileLength(f), 10);
  EXPECT_EQ(ftell(f), 3);  // position kept
  fclose(f);
  EXPECT_EQ(GetLibraryError(), 0);
}

}  // namespace
