// The page view's history, scroll keys and find request end to end: the
// real program under the stand-in reader library.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Driver.h"
#include "ViewRun.h"
#include "WaitFor.h"
#include "WindowSearch.h"

namespace {

const UINT kNextPage = 32795, kLastPage = 32796, kNextView = 32791, kPrevView = 32792;
const UINT kScrollDown = 32861, kScrollUp = 32862, kScrollLeft = 32863, kScrollRight = 32864;
const UINT kFind = 57636, kFindNext = 32801, kZoom200 = 32849;

class History : public ViewRun {
 protected:
  History() : ViewRun("lumiread-history") {}

  bool At(const std::string& page, int scrollY) const {
    return WaitFor([&] { return PageText() == page && Scroll().y == scrollY; });
  }
  std::string Where() const { return PageText() + " at " + std::to_string(Scroll().y); }
  bool States(bool prev, bool next) const {
    return WaitFor(
        [&] { return ButtonEnabled(kPrevView) == prev && ButtonEnabled(kNextView) == next; });
  }
  // The scrollable height less the view's height: at this position the
  // keys find the page's end.
  int End() const {
    SCROLLINFO info = {sizeof(info), SIF_RANGE};
    ::GetScrollInfo(::GetDlgItem(view_, 101), SB_CTL, &info);
    RECT client;
    ::GetClientRect(view_, &client);
    return info.nMax - client.bottom;
  }
  void ScrollToEnd() const {
    for (int i = 0; i < 50 && Scroll().y < End(); ++i) Command(kScrollDown);
  }
};

TEST_F(History, PreviousAndNextViewsReturnToPageAndPosition) {
  Open({"size 600 1200"}, 5);
  EXPECT_TRUE(States(false, false));
  Command(kScrollDown);
  Command(kScrollDown);
  Command(kNextPage);
  ASSERT_TRUE(At("2/5", 200)) << Where();  // a page change keeps the position
  Command(kScrollUp);
  Command(kScrollUp);
  Command(kNextPage);
  ASSERT_TRUE(At("3/5", 0)) << Where();
  EXPECT_TRUE(States(true, false));

  Command(kPrevView);
  EXPECT_TRUE(At("2/5", 0)) << Where();
  EXPECT_TRUE(States(true, true));
  Command(kPrevView);
  EXPECT_TRUE(At("1/5", 200)) << Where();
  EXPECT_TRUE(States(false, true));
  Command(kPrevView);  // at the first entry: nothing
  Ticks();
  EXPECT_TRUE(At("1/5", 200)) << Where();
  Command(kNextView);
  EXPECT_TRUE(At("2/5", 0)) << Where();
  EXPECT_TRUE(States(true, true));
  // Any scrolling ends the forward history.
  Command(kScrollDown);
  EXPECT_TRUE(States(true, false));
  Command(kNextView);
  Ticks();
  EXPECT_TRUE(At("2/5", 100)) << Where();
}

TEST_F(History, ScrollKeysTurnPagesAtTheEnds) {
  Open({"size 600 800"}, 3);
  // The arrow keys reach the view through the accelerators.
  ::PostMessageA(view_, WM_KEYDOWN, VK_DOWN, 1);
  ASSERT_TRUE(At("1/3", 100)) << Where();
  ::PostMessageA(view_, WM_KEYDOWN, VK_UP, 1);
  ASSERT_TRUE(At("1/3", 0)) << Where();

  int end = End();
  ASSERT_GT(end, 100);
  ScrollToEnd();
  ASSERT_LE(end, Scroll().y);
  Command(kScrollDown);  // at the bottom: the next page, at its top
  EXPECT_TRUE(At("2/3", 0)) << Where();
  Command(kScrollUp);  // at the top: the page before, at its bottom
  EXPECT_TRUE(At("1/3", end)) << Where();

  Command(kLastPage);
  ASSERT_TRUE(WaitFor([&] { return PageText() == "3/3"; }));
  ScrollToEnd();
  int last = Scroll().y;
  Command(kScrollDown);  // the bottom of the last page: nothing
  Ticks();
  EXPECT_TRUE(At("3/3", last)) << Where();

  Command(kZoom200);  // wider than the window
  POINT before = Scroll();
  Command(kScrollRight);
  EXPECT_EQ(before.x + 100, Scroll().x);
  Command(kScrollLeft);
  EXPECT_EQ(before.x, Scroll().x);
}

// The text box and check boxes of the find dialog.
const int kFindText = 1022, kFullWidth = 1026, kMatchCase = 1025;

HWND OpenFind(const driver::Viewer& viewer) {
  ::PostMessageA(viewer.main(), WM_COMMAND, kFind, 0);
  return viewer.WaitDialog("查找");
}

std::string BoxText(HWND box) {
  char text[256] = {};
  ::SendMessageA(box, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
  return text;
}

TEST_F(History, FindRequestIsKeptWholeCharactersOnly) {
  Open({}, 2);
  EXPECT_TRUE(WaitFor([&] { return !ButtonEnabled(kFindNext); }));
  // 81 bytes: "a" and 40 GB characters; 79 bytes hold "a" and 39.
  std::string text = "a";
  for (int i = 0; i < 40; ++i) text += "汉";
  HWND dlg = OpenFind(viewer_);
  ASSERT_NE(nullptr, dlg);
  ::SendMessageA(::GetDlgItem(dlg, kFindText), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(text.c_str()));
  ::SendMessageA(::GetDlgItem(dlg, kFullWidth), BM_SETCHECK, BST_CHECKED, 0);
  ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dlg); }));
  EXPECT_TRUE(WaitFor([&] { return ButtonEnabled(kFindNext); }));

  dlg = OpenFind(viewer_);
  ASSERT_NE(nullptr, dlg);
  EXPECT_EQ(text.substr(0, 79), BoxText(::GetDlgItem(dlg, kFindText)));
  EXPECT_EQ(BST_CHECKED, ::SendMessageA(::GetDlgItem(dlg, kFullWidth), BM_GETCHECK, 0, 0));
  EXPECT_EQ(BST_UNCHECKED, ::SendMessageA(::GetDlgItem(dlg, kMatchCase), BM_GETCHECK, 0, 0));
  // Cancel keeps the request.
  ::SendMessageA(::GetDlgItem(dlg, kFindText), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dlg); }));
  Command(kFindNext);  // no search is made
  EXPECT_TRUE(WaitFor([&] { return ButtonEnabled(kFindNext); }));
}

}  // namespace
