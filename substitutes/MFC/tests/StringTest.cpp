/*
 * Checks CString formatting, slicing, searching, direct buffer access and comparison, with
 * out-of-range arguments expected to give empty strings and failed searches -1.
 */
#include <gtest/gtest.h>

#include "Framework.h"

namespace {

TEST(CString, FormatAndPieces) {
  CString s;
  s.Format("%d.%d.%d Build %d", 1, 2, 3, 4);
  EXPECT_STREQ("1.2.3 Build 4", s);
  EXPECT_STREQ("1.2", s.Left(3));
  EXPECT_STREQ("Build 4", s.Mid(6));
  EXPECT_STREQ("Bu", s.Mid(6, 2));
  EXPECT_STREQ("d 4", s.Right(3));
  EXPECT_STREQ("", s.Mid(100));
  EXPECT_STREQ("", s.Left(-2));
  EXPECT_EQ(1, s.Find('.'));
  EXPECT_EQ(3, s.ReverseFind('.'));
  EXPECT_EQ(-1, s.Find('x'));
  EXPECT_EQ(6, s.Find("Build"));
}

TEST(CString, BufferRoundTrip) {
  CString s("abc");
  char* p = s.GetBuffer(10);
  strcpy(p, "hello");
  s.ReleaseBuffer();
  EXPECT_EQ(5, s.GetLength());
  EXPECT_STREQ("hello", s);
  // Asking for a smaller buffer keeps the text "hello"; it is ReleaseBuffer(2) that cuts it to
  // "he".
  s.GetBuffer(2);
  s.ReleaseBuffer(2);
  EXPECT_STREQ("he", s);
}

TEST(CString, LongFormat) {
  CString s;
  std::string big(5000, 'y');
  // 5000 letters plus the two brackets make 5002, so long output must not be truncated.
  s.Format("<%s>", big.c_str());
  EXPECT_EQ(5002, s.GetLength());
}

TEST(CString, CompareNoCase) {
  CString s(".WQB");
  EXPECT_EQ(0, s.CompareNoCase(".wqb"));
  EXPECT_NE(0, s.CompareNoCase(".tz"));
  EXPECT_TRUE(s == ".WQB");
}

}  // namespace
