/*
 * Exercises the control kit's bars, buttons, link, splitter and caption on real windows, checking
 * state through the controls' own getters and through plain Win32 calls. The fixture gives each
 * test a fresh MDI frame, loaded from resource 300 and set as the application's main window, and
 * destroys it afterwards. The controls are locals of the test bodies, so they go out of scope
 * before TearDown destroys the frame that parents them. Resource 300 also supplies the menu and
 * the toolbar, so the expected popups and command ids depend on it.
 */
#include <gtest/gtest.h>

#include "CJLib.h"

#include <vector>

// Global, so the application object is constructed before the first test runs; the fixture only
// changes its m_pMainWnd.
CWinApp kitApp("ControlKitTest");

namespace {

class Kit : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new CMDIFrameWnd;
    // A fatal failure here makes gtest skip the test body, so the tests can use the frame without
    // checking it.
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
  // The keys mix upper and lower case, and 'X' stands for a mnemonic that no title has.
  for (const Case& c : cases) EXPECT_EQ(c.popup, bar.FindMnemonic(c.key)) << c.key;
}

TEST_F(Kit, MenuItemsTakeToolbarImages) {
  CCJMenuBar bar;
  ASSERT_TRUE(bar.CreateEx(frame));
  ASSERT_TRUE(bar.LoadMenu(300));
  const UINT bars[] = {300};
  EXPECT_TRUE(bar.LoadToolBarImages(bars, 1));
  // Reads the bitmap straight from the menu item; FALSE makes the lookup go by command id, not by
  // position.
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
  // This item sits in a popup nested inside the second one, so images have to reach submenus too.
  // 40002 above shows that a command without an image keeps a null bitmap.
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
  // AddBar makes the rebar the parent of a bar that was created under the frame.
  EXPECT_EQ(rebar.m_hWnd, ::GetParent(a.m_hWnd));
  a.ShowBar(FALSE);
  EXPECT_FALSE(a.IsBarVisible());
  a.ShowBar(TRUE);
  EXPECT_TRUE(a.IsBarVisible());
}

TEST_F(Kit, FlatButtonAndHyperlink) {
  CCJFlatButton button;
  ASSERT_TRUE(
      button.CreateEx(0, "BUTTON", "ok", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), frame, 1));
  button.SetFlat(TRUE);
  EXPECT_TRUE(button.IsFlat());
  button.SetFlat(FALSE);
  EXPECT_FALSE(button.IsFlat());

  CCJHyperLink link;
  ASSERT_TRUE(link.CreateEx(0, "STATIC", "link", WS_CHILD | WS_VISIBLE | SS_NOTIFY,
                            CRect(0, 30, 80, 50), frame, 2));
  link.SetURL("mailto:someone@example.com");
  link.SetColours(RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0));
  EXPECT_STREQ("mailto:someone@example.com", link.GetURL());
  EXPECT_EQ(RGB(0, 0, 0), link.GetLinkColour());
  // A static that answers HTTRANSPARENT passes the mouse on to the window beneath it, so clicks
  // need HTCLIENT here.
  EXPECT_EQ(HTCLIENT, link.SendMessage(WM_NCHITTEST));
}

// Smallest view the splitter can create from its runtime class; the empty OnDraw leaves the panes
// blank, since only their geometry matters.
class PaneView : public CView {
  DECLARE_DYNCREATE(PaneView)
 public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(PaneView, CView)

TEST_F(Kit, SplitterHidesAndShowsFirstColumn) {
  CCJFlatSplitterWnd splitter;
  ASSERT_TRUE(splitter.CreateStatic(frame, 1, 2));
  CCreateContext context;
  ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(PaneView), CSize(200, 100), &context));
  ASSERT_TRUE(splitter.CreateView(0, 1, RUNTIME_CLASS(PaneView), CSize(100, 100), &context));
  // The cell already holds a view, so a second one is refused.
  EXPECT_FALSE(splitter.CreateView(0, 1, RUNTIME_CLASS(PaneView), CSize(100, 100), &context));
  splitter.MoveWindow(0, 0, 600, 300);
  CWnd* left = splitter.GetPane(0, 0);
  CWnd* right = splitter.GetPane(0, 1);
  ASSERT_NE(nullptr, left);
  ASSERT_NE(nullptr, right);
  RECT l, r, s;
  splitter.GetWindowRect(&s);
  left->GetWindowRect(&l);
  right->GetWindowRect(&r);
  // The first column keeps its requested 200 pixels while the last one stretches to the splitter's
  // right edge.
  EXPECT_EQ(200, l.right - l.left);
  EXPECT_EQ(s.right, r.right);
  EXPECT_EQ(l.right + CCJFlatSplitterWnd::kBarWidth, r.left);
  splitter.HideColumn(0);
  EXPECT_TRUE(splitter.IsColumnHidden(0));
  EXPECT_FALSE(left->GetStyle() & WS_VISIBLE);
  right->GetWindowRect(&r);
  EXPECT_EQ(s.left, r.left);
  splitter.ShowColumn();
  EXPECT_TRUE(left->GetStyle() & WS_VISIBLE);
  left->GetWindowRect(&l);
  // Showing the column again brings back the width it had before it was hidden.
  EXPECT_EQ(200, l.right - l.left);
}

TEST_F(Kit, CaptionAndIconButton) {
  CCJCaption caption;
  ASSERT_TRUE(caption.Create("书签", WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE, CRect(0, 0, 200, 19),
                             frame, 0xFFFF, 1));
  EXPECT_EQ(1u, caption.GetKitStyle());
  CCJFlatButton button;
  ASSERT_TRUE(button.CreateEx(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                              CRect(0, 20, 16, 35), frame, 102));
  // A 16x16 mask at one bit per pixel takes 16 * 16 / 8 = 32 bytes. The temporary vectors live
  // until the end of the full expression, so their data outlasts the call.
  HICON first = ::CreateIcon(nullptr, 16, 16, 1, 1, std::vector<BYTE>(32, 0xFF).data(),
                             std::vector<BYTE>(32, 0).data());
  HICON second = ::CreateIcon(nullptr, 16, 16, 1, 1, std::vector<BYTE>(32, 0xFF).data(),
                              std::vector<BYTE>(32, 0).data());
  button.SetIcon(first, CSize(16, 15));
  button.SetIcon(second, CSize(16, 15));
  EXPECT_EQ(second, button.GetIcon());
  button.UpdateWindow();  // drawn through the frame's WM_DRAWITEM
}

}  // namespace
