#include <gtest/gtest.h>

#include "CJLib.h"

CWinApp kitApp("ControlKitTest");

namespace {

class Kit : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new CMDIFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(300, WS_OVERLAPPEDWINDOW));
    kitApp.m_pMainWnd = frame;
  }
  void TearDown() override {
    frame->DestroyWindow();
    kitApp.m_pMainWnd = nullptr;
  }
  CMDIFrameWnd* frame = nullptr;
};

TEST_F(Kit, MenuBarShowsOnePopupPerButton) {
  CCJMenuBar bar;
  ASSERT_TRUE(bar.CreateEx(frame));
  ASSERT_TRUE(bar.LoadMenu(300));
  EXPECT_EQ(3, bar.GetCount());
  struct Case {
    char key;
    int popup;
  } cases[] = {{'F', 0}, {'v', 1}, {'H', 2}, {'X', -1}};
  for (const Case& c : cases) EXPECT_EQ(c.popup, bar.FindMnemonic(c.key)) << c.key;
}

TEST_F(Kit, MenuItemsTakeToolbarImages) {
  CCJMenuBar bar;
  ASSERT_TRUE(bar.CreateEx(frame));
  ASSERT_TRUE(bar.LoadMenu(300));
  const UINT bars[] = {300};
  EXPECT_TRUE(bar.LoadToolBarImages(bars, 1));
  auto image = [&](HMENU menu, UINT id) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_BITMAP;
    ::GetMenuItemInfoA(menu, id, FALSE, &info);
    return info.hbmpItem;
  };
  HMENU file = ::GetSubMenu(bar.GetMenu(), 0);
  HMENU view = ::GetSubMenu(bar.GetMenu(), 1);
  EXPECT_NE(nullptr, image(file, 40001));
  EXPECT_EQ(nullptr, image(view, 40002));
  EXPECT_NE(nullptr, image(::GetSubMenu(view, 1), 40003));
  const UINT missing[] = {999};
  EXPECT_FALSE(bar.LoadToolBarImages(missing, 1));
}

TEST_F(Kit, ReBarBandsAndBreak) {
  CCJReBar rebar;
  CCJToolBar a, b;
  ASSERT_TRUE(a.CreateEx(frame));
  ASSERT_TRUE(a.LoadToolBar(300));
  ASSERT_TRUE(b.CreateEx(frame));
  ASSERT_TRUE(rebar.Create(frame));
  ASSERT_TRUE(rebar.AddBar(&a));
  ASSERT_TRUE(rebar.AddBar(&b));
  EXPECT_EQ(2, rebar.GetBandCount());
  EXPECT_EQ(1, rebar.BandOf(b.m_hWnd));
  EXPECT_EQ(rebar.m_hWnd, ::GetParent(a.m_hWnd));
  a.ShowBar(FALSE);
  EXPECT_FALSE(a.IsBarVisible());
  a.ShowBar(TRUE);
  EXPECT_TRUE(a.IsBarVisible());
}

TEST_F(Kit, FlatButtonAndHyperlink) {
  CCJFlatButton button;
  ASSERT_TRUE(button.CreateEx(0, "BUTTON", "ok", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), frame, 1));
  button.SetFlat(TRUE);
  EXPECT_TRUE(button.IsFlat());
  button.SetFlat(FALSE);
  EXPECT_FALSE(button.IsFlat());

  CCJHyperLink link;
  ASSERT_TRUE(link.CreateEx(0, "STATIC", "link", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 30, 80, 50), frame, 2));
  link.SetURL("mailto:someone@example.com");
  link.SetColours(RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0));
  EXPECT_STREQ("mailto:someone@example.com", link.GetURL());
  EXPECT_EQ(RGB(0, 0, 0), link.GetLinkColour());
  EXPECT_EQ(HTCLIENT, link.SendMessage(WM_NCHITTEST));
}

}  // namespace
