// Page numbers in the missing-pages notice.
#include <gtest/gtest.h>

#include "PageList.h"

namespace {

// A run of two stays a list, so 9 and 10 give "9, 10" while 5 to 8 give "5-8"; no pages give an
// empty text.
TEST(PageList, JoinsRunsOfThreeOrMore) {
  struct Case {
    std::vector<int> pages;
    const char* text;
  } cases[] = {
      {{}, ""},
      {{3}, "3"},
      {{3, 4}, "3, 4"},
      {{2, 3, 4}, "2-4"},
      {{2, 3, 4, 7, 9, 10}, "2-4, 7, 9, 10"},
      {{1, 3, 5, 6, 7, 8}, "1, 3, 5-8"},
      {{99998, 99999, 100000}, "99998-100000"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, download::PageList(c.pages));
}

}  // namespace
