// The scrolling base view in a window of this process.
#include <gtest/gtest.h>
#include <windows.h>

#include "MyScrollView.h"
#include "resource.h"

namespace {

// Opens the base view's state to the tests and counts its scroll reports.
class ProbeView : public CMyScrollView {
 public:
  CSize Line() const { return m_lineDev; }
  CSize Page() const { return m_pageDev; }
  CRect ScrollRect() const { return m_rcScroll; }
  // Counts messages handled by this view's own window. The tests read it straight after a call
  // without running a message loop, so a report has to arrive before that call returns.
  int reports = 0;

 protected:
  LRESULT OnScrollChanged(WPARAM, LPARAM) {
    ++reports;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

// Messages without an entry here go on to the base view's map, so counting leaves its scrolling as
// it is.
BEGIN_MESSAGE_MAP(ProbeView, CMyScrollView)
ON_MESSAGE(WM_SCROLL_CHANGED, OnScrollChanged)
END_MESSAGE_MAP()

class ScrollView : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), "scroll view test",
                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 500), nullptr,
                                 0));
    view_ = new ProbeView;  // deleted with its window
    // The tests' expected coordinates come from this 600 by 400 size, not from the larger parent
    // window.
    ASSERT_TRUE(view_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400),
                              &parent_, AFX_IDW_PANE_FIRST));
    hbar_ = ::GetDlgItem(view_->m_hWnd, 100);
    vbar_ = ::GetDlgItem(view_->m_hWnd, 101);
  }
  // Destroying the parent destroys the child view too, and view_ dangles from then on; deleting it
  // here would free it twice.
  void TearDown() override { parent_.DestroyWindow(); }

  // Gives the child's rectangle in its parent's client coordinates. The RECT is converted as two
  // points, hence the count of 2.
  static CRect ChildRect(HWND child) {
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // Sent rather than posted, so the scroll is finished on return. The position travels in the high
  // 16 bits of WPARAM, and the bar's handle marks the message as coming from a control.
  void Vertical(int code, int pos = 0) const {
    view_->SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(vbar_));
  }

  CWnd parent_;
  ProbeView* view_ = nullptr;
  HWND hbar_ = nullptr, vbar_ = nullptr;
};

TEST_F(ScrollView, ChildrenFillTheBottomStripAndRightColumn) {
  int cxV = ::GetSystemMetrics(SM_CXVSCROLL), cyH = ::GetSystemMetrics(SM_CYHSCROLL);
  HWND navBar = ::GetDlgItem(view_->m_hWnd, 59392);
  ASSERT_NE(nullptr, navBar);
  EXPECT_EQ(CRect(0, 400 - cyH, 247, 400), ChildRect(navBar));
  // The horizontal bar takes what the toolbar and the right column leave: with a 17-pixel column
  // it runs from 247 to 583.
  EXPECT_EQ(CRect(247, 400 - cyH, 600 - cxV, 400), ChildRect(hbar_));
  EXPECT_EQ(CRect(600 - cxV, 0, 600, 400 - cyH), ChildRect(vbar_));
  EXPECT_EQ(CRect(600 - cxV, 400 - cyH, 600, 400), ChildRect(::GetDlgItem(view_->m_hWnd, 102)));
  // The boxes sit on the toolbar in place of their buttons.
  EXPECT_NE(nullptr, ::GetDlgItem(navBar, ID_NAV_PAGE_BOX));
  EXPECT_NE(nullptr, ::GetDlgItem(navBar, ID_NAV_ZOOM_BOX));
  EXPECT_EQ(view_->GetNavigationToolBar()->m_hWnd, navBar);
  // A window narrower than the toolbar and the bar column leaves the
  // horizontal bar without width; the toolbar keeps its 247 pixels.
  view_->MoveWindow(0, 0, 200, 300);
  EXPECT_LE(ChildRect(hbar_).Width(), 0);
  EXPECT_EQ(247, ChildRect(navBar).Width());
}

TEST_F(ScrollView, DefaultStepsAndRanges) {
  EXPECT_EQ(0, view_->GetTotalSize().cx);  // until the first sizes
  view_->SetScrollSizes(MM_TEXT, CSize(1234, 567));
  // Without given steps a page is a tenth of the total and a line a tenth of that, rounded down:
  // 1234 gives 123 and 12, 567 gives 56 and 5.
  EXPECT_EQ(123, view_->Page().cx);
  EXPECT_EQ(56, view_->Page().cy);
  EXPECT_EQ(12, view_->Line().cx);
  EXPECT_EQ(5, view_->Line().cy);
  EXPECT_EQ(1234, view_->GetTotalSize().cx);
  CRect client;
  view_->GetClientRect(&client);
  SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE};
  ::GetScrollInfo(vbar_, SB_CTL, &info);
  EXPECT_EQ(0, info.nMin);
  // The maximum is the whole size, not the size less 1, which is why the furthest position is
  // maximum less page plus 1.
  EXPECT_EQ(567, info.nMax);
  EXPECT_EQ(static_cast<UINT>(client.Height()), info.nPage);
  // Given steps are kept.
  view_->SetScrollSizes(MM_TEXT, CSize(1000, 2000), CSize(300, 200), CSize(30, 10));
  EXPECT_EQ(200, view_->Page().cy);
  EXPECT_EQ(10, view_->Line().cy);
}

TEST_F(ScrollView, ThumbTrackMovesThumbPositionDoesNot) {
  view_->SetScrollSizes(MM_TEXT, CSize(1000, 2000));
  // A thumb position message on its own neither moves nor reports; the track messages do the
  // moving.
  Vertical(SB_THUMBPOSITION, 300);
  EXPECT_EQ(0, view_->GetScrollPosition().y);
  EXPECT_EQ(0, view_->reports);
  Vertical(SB_THUMBTRACK, 300);
  EXPECT_EQ(300, view_->GetScrollPosition().y);
  EXPECT_EQ(1, view_->reports);
  // Beyond the limit: maximum less page plus 1.
  CRect client;
  view_->GetClientRect(&client);
  Vertical(SB_THUMBTRACK, 5000);
  // With the client 400 high this is 1601.
  EXPECT_EQ(2000 - client.Height() + 1, view_->GetScrollPosition().y);
}

TEST_F(ScrollView, LineAndPageStepsLeaveTheBarsOutOfTheScroll) {
  int cxV = ::GetSystemMetrics(SM_CXVSCROLL), cyH = ::GetSystemMetrics(SM_CYHSCROLL);
  view_->SetScrollSizes(MM_TEXT, CSize(1000, 2000), CSize(0, 100), CSize(0, 10));
  CRect client;
  view_->GetClientRect(&client);
  Vertical(SB_PAGEDOWN);
  EXPECT_EQ(100, view_->GetScrollPosition().y);
  EXPECT_EQ(client.bottom - cyH, view_->ScrollRect().bottom);
  EXPECT_EQ(client.right - cxV, view_->ScrollRect().right);
  Vertical(SB_LINEUP);
  EXPECT_EQ(90, view_->GetScrollPosition().y);
  // A line up moves the contents down 10 pixels, so the rectangle ends 10 pixels above the bottom
  // strip, or the moved rows would run over the bar. With a 17-pixel bar the bottom goes from 383
  // to 373.
  EXPECT_EQ(client.bottom - cyH - 10, view_->ScrollRect().bottom);
  EXPECT_EQ(2, view_->reports);
  // At the top a step up moves nothing and reports nothing.
  view_->ScrollToDevicePosition(CPoint(0, 0), FALSE);
  Vertical(SB_LINEUP);
  EXPECT_EQ(0, view_->GetScrollPosition().y);
  // Still 2: neither the jump to the top with FALSE nor the step that could not move added a
  // report.
  EXPECT_EQ(2, view_->reports);
}

TEST_F(ScrollView, ScrollToPositionIsLimitedAndReportsOnRequest) {
  view_->SetScrollSizes(MM_TEXT, CSize(1000, 2000));
  CRect client;
  view_->GetClientRect(&client);
  // Each axis is limited by itself: -50 becomes 0 while 120 stays, and the two together make one
  // report.
  view_->ScrollToDevicePosition(CPoint(-50, 120), TRUE);
  EXPECT_EQ(0, view_->GetScrollPosition().x);
  EXPECT_EQ(120, view_->GetScrollPosition().y);
  EXPECT_EQ(1, view_->reports);
  view_->ScrollToDevicePosition(CPoint(99999, 99999), FALSE);
  EXPECT_EQ(1000 - client.Width() + 1, view_->GetScrollPosition().x);
  EXPECT_EQ(2000 - client.Height() + 1, view_->GetScrollPosition().y);
  EXPECT_EQ(1, view_->reports);
  // Drawing coordinates are view coordinates.
  CClientDC dc(view_);
  // A client DC made by hand is not prepared by the framework, so the call is made here. At scroll
  // position (401, 1601) the origin becomes (-401, -1601), which puts that view point at the
  // client's top left.
  view_->OnPrepareDC(&dc);
  POINT origin;
  ::GetViewportOrgEx(dc.m_hDC, &origin);
  EXPECT_EQ(-view_->GetScrollPosition().x, origin.x);
  EXPECT_EQ(-view_->GetScrollPosition().y, origin.y);
}

}  // namespace
