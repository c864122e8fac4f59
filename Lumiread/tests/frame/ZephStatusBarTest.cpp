/*
 * Tests the status bar's pane list and the child windows it hosts, on a real visible frame, and
 * the logo pane's font and text without a window. The fixture gives each test a bar without
 * indicators; SetPanes fills it and Ids reads the order back through GetStatusPane. Hosted windows
 * are attached to a pane by its id, so panes must exist before controls are added.
 */
#include <gtest/gtest.h>

#include "ZephLogoPane.h"
#include "ZephStatusBar.h"

namespace {

class StatusBarPanes : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->CreateEx(0, cls, "test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                CRect(0, 0, 600, 300), nullptr, 0));
    bar = new ZephStatusBar;
    ASSERT_TRUE(bar->Create(frame));
  }
  void TearDown() override {
    // The bar goes first, while its parent window still exists. The frame needs no delete, since a
    // CFrameWnd deletes itself after its window is destroyed.
    delete bar;
    frame->DestroyWindow();
  }
  void SetPanes(std::initializer_list<UINT> ids) {
    std::vector<UINT> v(ids);
    bar->SetIndicators(v.data(), static_cast<int>(v.size()));
  }
  std::vector<UINT> Ids() {
    std::vector<UINT> ids;
    ZephStatusBarPane p;
    // GetStatusPane returns false for the first index past the end, which ends the loop; an empty
    // bar gives an empty list.
    for (int i = 0; bar->GetStatusPane(i, p); ++i) ids.push_back(p.nID);
    return ids;
  }
  CFrameWnd* frame = nullptr;
  ZephStatusBar* bar = nullptr;
};

// Each case starts from a fresh pane list. A negative position counts as 0, and an id already in
// the bar is refused with the list unchanged, as with id 2 in {1, 2, 3}.
TEST_F(StatusBarPanes, AddIndicatorTable) {
  struct Case {
    std::vector<UINT> before;
    int position;
    UINT id;
    bool result;
    std::vector<UINT> after;
  } cases[] = {
      {{}, 0, 55000, true, {55000}},
      {{1, 2, 3}, 10, 9, true, {1, 2, 9, 3}},  // beyond the end: before the last
      {{1, 2, 3}, 3, 9, true, {1, 2, 3, 9}},   // at the count: appended
      {{1, 2, 3}, -4, 9, true, {9, 1, 2, 3}},
      {{1, 2, 3}, 1, 9, true, {1, 9, 2, 3}},
      {{1, 2, 3}, 0, 2, false, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    bar->SetIndicators(c.before.data(), static_cast<int>(c.before.size()));
    EXPECT_EQ(c.result, bar->AddIndicator(c.position, c.id) != 0);
    EXPECT_EQ(c.after, Ids());
  }
}

TEST_F(StatusBarPanes, NewPaneIsFiftyWideAndEmpty) {
  SetPanes({1, 2});
  bar->SetPaneInfo(0, 1, SBPS_POPOUT, 70);
  bar->SetPaneText(0, "kept");
  // Inserts between the two panes, so pane 0 must keep its width, style and text, and the old pane
  // 1 moves to index 2. Index 3 is then the first invalid one.
  ASSERT_TRUE(bar->AddIndicator(1, 55000));
  ZephStatusBarPane p;
  ASSERT_TRUE(bar->GetStatusPane(1, p));
  EXPECT_EQ(55000u, p.nID);
  EXPECT_EQ(50, p.cxText);
  EXPECT_STREQ("", p.strText);
  ASSERT_TRUE(bar->GetStatusPane(0, p));
  EXPECT_EQ(70, p.cxText);
  EXPECT_EQ(SBPS_POPOUT, p.nStyle);
  EXPECT_STREQ("kept", p.strText);
  EXPECT_FALSE(bar->GetStatusPane(3, p));
  EXPECT_FALSE(bar->GetStatusPane(-1, p));
}

TEST_F(StatusBarPanes, SetPaneWidthKeepsIdAndStyle) {
  SetPanes({4});
  bar->SetPaneInfo(0, 4, SBPS_NOBORDERS, 10);
  bar->SetPaneWidth(0, 120);
  UINT id, style;
  int width;
  bar->GetPaneInfo(0, id, style, width);
  EXPECT_EQ(4u, id);
  EXPECT_EQ(SBPS_NOBORDERS, style);
  EXPECT_EQ(120, width);
}

TEST_F(StatusBarPanes, HostedWindowsFollowTheirPanes) {
  SetPanes({1, 2});
  bar->SetPaneInfo(0, 1, SBPS_NOBORDERS, 120);
  bar->SetPaneInfo(1, 2, SBPS_NORMAL, 100);
  auto* logo = new ZephLogoPane;
  ASSERT_TRUE(logo->Create("Lumiread", WS_CHILD | WS_VISIBLE, bar, 100));
  auto* other = new ZephLogoPane;
  ASSERT_TRUE(other->Create("x", WS_CHILD | WS_VISIBLE, bar, 101));
  // A refused call leaves the window free to be added elsewhere: the same logo goes into pane 1
  // just below.
  EXPECT_FALSE(bar->AddControl(logo, 77, TRUE));  // no such pane
  EXPECT_EQ(nullptr, bar->GetPanControl(77));
  EXPECT_TRUE(bar->AddControl(logo, 1, TRUE));
  EXPECT_FALSE(bar->AddControl(other, 1, TRUE));  // pane taken
  EXPECT_TRUE(bar->AddControl(other, 2, TRUE));
  EXPECT_EQ(2, bar->GetControlCount());
  frame->MoveWindow(0, 0, 500, 250);
  // Makes the bar lay out its hosted windows now, without a message loop.
  bar->SendMessage(WM_SIZE);
  RECT item, win, parent;
  bar->GetItemRect(0, &item);
  logo->GetWindowRect(&win);
  // GetWindowRect gives screen coordinates while GetItemRect is relative to the bar, so the bar's
  // top left corner is subtracted before comparing.
  bar->GetWindowRect(&parent);
  ::OffsetRect(&win, -parent.left, -parent.top);
  EXPECT_TRUE(::EqualRect(&item, &win));
  bar->GetItemRect(1, &item);
  other->GetWindowRect(&win);
  ::OffsetRect(&win, -parent.left, -parent.top);
  // The first pane has no borders and its window fills it exactly; this one has a normal border,
  // so its window only has to lie within the pane and have some width.
  EXPECT_LE(item.left, win.left);
  EXPECT_GE(item.right, win.right);
  EXPECT_GT(win.right - win.left, 0);
  // The handle is saved first because the window was added with autodelete, so the object must not
  // be touched after its pane is removed.
  HWND otherHwnd = other->m_hWnd;
  bar->RemovePane(2);
  EXPECT_FALSE(::IsWindow(otherHwnd));
  EXPECT_EQ(std::vector<UINT>({1}), Ids());
  EXPECT_EQ(1, bar->GetControlCount());
}

TEST(LogoPane, FontAndText) {
  ZephLogoPane logo;
  LOGFONTA lf = {};
  ::GetObjectA(logo.GetLogoFont().m_hObject, sizeof(lf), &lf);
  // A positive height is the character cell height; a negative one would be the height without
  // internal leading.
  EXPECT_EQ(18, lf.lfHeight);
  EXPECT_EQ(FW_BOLD, lf.lfWeight);
  EXPECT_TRUE(lf.lfItalic);
  EXPECT_FALSE(lf.lfUnderline);
  EXPECT_STREQ("Arial", lf.lfFaceName);
  logo.SetLogoText("x");
  EXPECT_STREQ("x", logo.GetLogoText());
}

}  // namespace
