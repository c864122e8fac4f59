/*
 * Checks how CPrintInfo limits the chosen page range to the allowed pages 1 to 7.
 */
#include <gtest/gtest.h>

#include "Framework.h"

namespace {

TEST(PrintInfo, ChosenRangeStaysInsideTheAllowedOne) {
  struct Case {
    bool pages;  // the user chose pages
    WORD from, to;
    UINT first, last;
  } cases[] = {
      {false, 2, 3, 1, 7}, {true, 2, 3, 2, 3}, {true, 0, 9, 1, 7}, {true, 8, 9, 7, 7},
  };
  // Pages 0-9 are cut to 1-7, and 8-9, wholly outside, becomes 7-7.
  for (const Case& c : cases) {
    CPrintInfo info;
    info.SetMinPage(1);
    info.SetMaxPage(7);
    // Without this flag the 2-3 in the first case is ignored.
    if (c.pages) info.m_pd.Flags |= PD_PAGENUMS;
    info.m_pd.nFromPage = c.from;
    info.m_pd.nToPage = c.to;
    EXPECT_EQ(c.first, info.GetFromPage()) << c.from << "-" << c.to;
    EXPECT_EQ(c.last, info.GetToPage()) << c.from << "-" << c.to;
  }
}

}  // namespace
