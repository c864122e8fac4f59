/*
 * Builds a three-pane status bar on a test frame and checks id lookup, pane info, text and pane
 * rectangles. The frame must outlive the bar, whose destructor unregisters itself from it, so the
 * bar sits in an inner block that ends before DestroyWindow.
 */
#include <gtest/gtest.h>

#include "Framework.h"
#include "TestFrame.h"

namespace {

TEST(StatusBar, PaneInfoAndText) {
  TestFrame* frame = TestFrame::Make();
  ASSERT_NE(nullptr, frame);
  {
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(frame));
    const UINT ids[] = {0, 11, 12};
    bar.SetIndicators(ids, 3);
    ASSERT_EQ(3, bar.GetCount());
    EXPECT_EQ(2, bar.CommandToIndex(12));
    EXPECT_EQ(-1, bar.CommandToIndex(99));
    bar.SetPaneInfo(1, 21, SBPS_NOBORDERS, 80);
    UINT id, style;
    int width;
    bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(21u, id);
    EXPECT_EQ(SBPS_NOBORDERS, style);
    EXPECT_EQ(80, width);
    EXPECT_TRUE(bar.SetPaneText(2, "abc"));
    EXPECT_STREQ("abc", bar.GetPaneText(2));
    // With three panes, index 3 is one past the end and must be refused.
    EXPECT_FALSE(bar.SetPaneText(3, "x"));
    RECT r0, r1;
    bar.GetItemRect(0, &r0);
    bar.GetItemRect(1, &r1);
    EXPECT_LE(r0.right, r1.left + 4);
    EXPECT_GE(r1.right - r1.left, 80);
  }
  frame->DestroyWindow();
  testApp.m_pMainWnd = nullptr;
}

}  // namespace
