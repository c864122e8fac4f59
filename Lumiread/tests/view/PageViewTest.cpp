// The page view end to end: the real program under the stand-in reader
// library, driven from this process. The stand-in paints each page as a
// rectangle of the page's colour at the view offset.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "DialogSearch.h"
#include "Driver.h"
#include "FakeReaderRun.h"
#include "TempFolder.h"
#include "ViewRun.h"
#include "WaitFor.h"

using driver::Viewer;

namespace {

// The four page commands are also the ids of the navigation bar's buttons, so NavEnabled takes the
// same values.
const UINT kFirstPage = 32793, kPrevPage = 32794, kNextPage = 32795, kLastPage = 32796;
const UINT kGotoPage = 32804, kActualSize = 32781, kFitWindow = 32782, kFitWidth = 32783;
const UINT kZoomIn = 32858, kZoomOut = 32859;
const COLORREF kBackground = RGB(100, 100, 100);
const COLORREF kPageOne = RGB(40, 200, 120);  // the stand-in's colour of page 1

// The text of a control of the viewer (GetWindowText does not ask another
// process's edit boxes).
std::string Text(HWND hwnd) {
  char text[256] = {};
  ::SendMessageA(hwnd, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
  return text;
}

std::string Format(const char* format, double value) {
  char text[64];
  snprintf(text, sizeof(text), format, value);
  return text;
}

class PageView : public ViewRun {
 protected:
  PageView() : ViewRun("lumiread-pageview") {}
};

TEST_F(PageView, StartsAtPageOneAtThreeQuarters) {
  Open({"size 600 800"}, 5);
  EXPECT_EQ("75.0%", ZoomText());
  std::vector<std::string> log = fakereader::ReadLog(dir_);
  // Index of the first log line equal to line, or -1 when there is none.
  auto at = [&](const std::string& line) {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i] == line) return static_cast<int>(i);
    return -1;
  };
  // Needed before the order checks: a missing line gives -1 and would pass as "earlier". With this
  // index at least 0, each later check also proves that its own right-hand line exists.
  ASSERT_GE(at("WQBFILE_SetScale 75"), 0);
  EXPECT_LT(at("WQBFILE_SetScale 75"), at("WQBFILE_GetPage 1"));
  EXPECT_LT(at("WQBFILE_GetPage 1"), at("WQBFILE_GetCurPageSize"));
  EXPECT_GE(at("WQBFILE_Draw 0"), 0);
  // The last offset centres the 600 x 800 pixel page in the window.
  RECT client;
  ::GetClientRect(view_, &client);
  // At 96 dpi and 75 percent a point is a pixel. The extent is the page plus 16, so 616 stands in
  // for a narrower window. With a 16 pixel bar, a width of 1000 gives (1000 - 600 - 16) / 2 = 192
  // and a narrow one (616 - 600 - 16) / 2 = 0.
  int x = (std::max<int>(client.right, 616) - 600 - ::GetSystemMetrics(SM_CXVSCROLL)) / 2;
  int y = (std::max<int>(client.bottom, 816) - 800 - ::GetSystemMetrics(SM_CYHSCROLL)) / 2;
  std::string last;
  // The log is read afresh, and only the last offset counts, as earlier ones may stem from layouts
  // since replaced. rfind from position 0 tests for a prefix.
  for (const std::string& line : fakereader::ReadLog(dir_))
    if (line.rfind("WQBFILE_SetViewOffset", 0) == 0) last = line;
  EXPECT_EQ("WQBFILE_SetViewOffset " + std::to_string(x) + " " + std::to_string(y), last);
}

TEST_F(PageView, TwoRequestsInOneTickShowOnlyTheLast) {
  Open({}, 5);
  // With the viewer stopped, both commands count from page 1.
  ::SuspendThread(viewer_.thread());
  ::PostMessageA(viewer_.main(), WM_COMMAND, kNextPage, 0);
  ::PostMessageA(viewer_.main(), WM_COMMAND, kNextPage, 0);
  ::ResumeThread(viewer_.thread());
  // Both commands are handled before the page has turned, so each asks for 1 + 1 = 2.
  EXPECT_TRUE(WaitFor([&] { return PageText() == "2/5"; })) << PageText();
  Ticks();
  // Looked at again after some timer runs, because a late turn to page 3 would slip past the first
  // check.
  EXPECT_EQ("2/5", PageText());
  EXPECT_EQ(1, LogCount("WQBFILE_GetPage 2"));
  EXPECT_EQ(0, LogCount("WQBFILE_GetPage 3"));
}

TEST_F(PageView, FirstAndLastStatesFollowThePage) {
  Open({}, 4);
  // The steps build on each other: page 1, next to 2, last to 4, back to 3, first to 1. Command 0
  // sends nothing and checks the state after opening.
  struct Step {
    UINT command;
    const char* page;
    bool first, prev, next, last;
  } steps[] = {
      {0, "1/4", false, false, true, true},          {kNextPage, "2/4", true, true, true, true},
      {kLastPage, "4/4", true, true, false, false},  {kPrevPage, "3/4", true, true, true, true},
      {kFirstPage, "1/4", false, false, true, true},
  };
  for (const Step& s : steps) {
    if (s.command) Command(s.command);
    EXPECT_TRUE(WaitFor([&] { return PageText() == s.page; })) << s.page << " " << PageText();
    // Buttons are updated when the viewer is idle, which can be later than the page text, so they
    // get a wait of their own.
    EXPECT_TRUE(WaitFor([&] {
      return NavEnabled(kFirstPage) == s.first && NavEnabled(kPrevPage) == s.prev &&
             NavEnabled(kNextPage) == s.next && NavEnabled(kLastPage) == s.last;
    })) << s.page;
  }
}

TEST_F(PageView, PageBoxTurnsToPagesInTheDocumentOnly) {
  Open({}, 5);
  Enter(pageBox_, "3");
  EXPECT_TRUE(WaitFor([&] { return PageText() == "3/5"; })) << PageText();
  // 0 and 6 lie outside the document and 3 is the page already shown. None of them turns a page,
  // so the box keeps the bare text typed instead of changing to the "3/5" form.
  for (const char* refused : {"0", "6", "3"}) {
    Enter(pageBox_, refused);
    Ticks();
    EXPECT_EQ(refused, PageText());
  }
  EXPECT_EQ(0, LogCount("WQBFILE_GetPage 0"));
  EXPECT_EQ(0, LogCount("WQBFILE_GetPage 6"));
  // One load for the real turn; entering 3 again added none.
  EXPECT_EQ(1, LogCount("WQBFILE_GetPage 3"));
}

TEST_F(PageView, NumericBoxTakesDigitsOnly) {
  Open({}, 2);
  ::SendMessageA(zoomBox_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  // Only 1, 2 and 5 get through the box's filter. The cast keeps a character from being
  // sign-extended into the message parameter.
  for (char c : std::string("a1.2%5x"))
    ::PostMessageA(zoomBox_, WM_CHAR, static_cast<unsigned char>(c), 1);
  // Posted keys are handled later, so the text is waited for. Backspace then removes the 5 and the
  // 0 makes it 120.
  EXPECT_TRUE(WaitFor([&] { return ZoomText() == "125"; })) << ZoomText();
  ::PostMessageA(zoomBox_, WM_CHAR, VK_BACK, 1);
  ::PostMessageA(zoomBox_, WM_CHAR, '0', 1);
  EXPECT_TRUE(WaitFor([&] { return ZoomText() == "120"; })) << ZoomText();
  ::PostMessageA(zoomBox_, WM_KEYDOWN, VK_RETURN, 1);
  // Enter applies the number, and the box shows it again in its own format with one decimal and a
  // percent sign.
  EXPECT_TRUE(WaitFor([&] { return ZoomText() == "120.0%"; })) << ZoomText();
  EXPECT_EQ(1, LogCount("WQBFILE_SetScale 120"));
  // Values outside 25 to 300 are brought into the range.
  Enter(zoomBox_, "20");
  EXPECT_TRUE(WaitFor([&] { return ZoomText() == "25.0%"; })) << ZoomText();
  Enter(zoomBox_, "400");
  EXPECT_TRUE(WaitFor([&] { return ZoomText() == "300.0%"; })) << ZoomText();
}

TEST_F(PageView, ZoomStepsAndPresets) {
  Open({"size 600 800"}, 2);
  // Each step multiplies by 1.4, starting from 75. Command sends and does not post, so the new
  // text can be read at once.
  for (const char* text : {"105.0%", "147.0%", "205.8%", "288.1%", "300.0%"}) {
    Command(kZoomIn);
    EXPECT_EQ(text, ZoomText());
  }
  // The log holds the scale as a whole number: 205.8 appears as 205 and 288.1 as 288.
  EXPECT_EQ(1, LogCount("WQBFILE_SetScale 205"));
  EXPECT_EQ(1, LogCount("WQBFILE_SetScale 288"));
  // Counted after the last step was cut to 300, so that a further step that sets the scale again
  // would show as a higher count.
  int scales = LogCount("WQBFILE_SetScale 300");
  Command(kZoomIn);  // at the limit: no step
  EXPECT_EQ("300.0%", ZoomText());
  EXPECT_EQ(scales, LogCount("WQBFILE_SetScale 300"));
  Command(kZoomOut);
  // 300 / 1.4 = 214.3.
  EXPECT_EQ("214.3%", ZoomText());
  struct Preset {
    UINT command;
    const char* text;
  } presets[] = {
      {32843, "25.0%"},  {32844, "50.0%"},  {32845, "75.0%"},
      {32846, "100.0%"}, {32847, "125.0%"}, {32848, "150.0%"},
      {32849, "200.0%"}, {32850, "300.0%"}, {kActualSize, "100.0%"},
  };
  // No two neighbouring presets have the same zoom, so each command has to change the text to
  // pass.
  for (const Preset& p : presets) {
    Command(p.command);
    EXPECT_EQ(p.text, ZoomText()) << p.command;
  }
  Command(32843);
  // 25 / 1.4 would be 17.9, so the zoom stays at its lower limit both times.
  for (const char* text : {"25.0%", "25.0%"}) {
    Command(kZoomOut);
    EXPECT_EQ(text, ZoomText());
  }
}

TEST_F(PageView, ZoomStepWithoutChangeDoesNotScroll) {
  Open({"size 600 800"}, 2);
  Command(32850);  // 300 percent from the preset: the zoom tool may still step
  ASSERT_EQ("300.0%", ZoomText());
  // The cursor goes to the middle of the view because a zoom step scrolls according to the
  // cursor's place. At the very corner even a wrong scroll would be 0 and stay unseen.
  RECT r;
  ::GetWindowRect(view_, &r);
  ::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  HWND hbar = ::GetDlgItem(view_, 100), vbar = ::GetDlgItem(view_, 101);
  // Both bars must start at 0, or the comparison after the step would prove nothing.
  ASSERT_EQ(0, ::SendMessageA(hbar, SBM_GETPOS, 0, 0));
  ASSERT_EQ(0, ::SendMessageA(vbar, SBM_GETPOS, 0, 0));
  Command(kZoomIn);
  EXPECT_EQ("300.0%", ZoomText());
  EXPECT_EQ(0, ::SendMessageA(hbar, SBM_GETPOS, 0, 0));
  EXPECT_EQ(0, ::SendMessageA(vbar, SBM_GETPOS, 0, 0));
  // A real step keeps the point under the cursor: the view scrolls.
  Command(32846);
  // From 100 percent the step is real: 100 * 1.4 = 140. With the scroll at 0 and the cursor c
  // pixels down the page, keeping its point takes 1.4c - c = 0.4c, which is above 0.
  Command(kZoomIn);
  EXPECT_EQ("140.0%", ZoomText());
  EXPECT_GT(::SendMessageA(vbar, SBM_GETPOS, 0, 0), 0);
}

// The scroll ranges are the page extent plus 16 pixels each way (at 96 dpi
// and 100 percent a 595 x 842 point page is 793 x 1122 pixels).
TEST_F(PageView, ScrollRangesFollowTheZoom) {
  Open({"size 595 842"}, 2);
  HWND hbar = ::GetDlgItem(view_, 100), vbar = ::GetDlgItem(view_, 101);
  auto range = [](HWND bar) {
    SCROLLINFO info = {sizeof(info), SIF_RANGE};
    ::GetScrollInfo(bar, SB_CTL, &info);
    return info.nMax;
  };
  HDC screen = ::GetDC(nullptr);
  int dpiX = ::GetDeviceCaps(screen, LOGPIXELSX), dpiY = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  // 75 is the zoom after opening, so only 100 needs a command.
  for (int percent : {75, 100}) {
    if (percent == 100) Command(32846);
    // 7200 is 72 points per inch times 100 percent, and the division drops the fraction. At 96 dpi
    // the width gives 595 + 16 = 611 at 75 percent and 793 + 16 = 809 at 100.
    EXPECT_EQ(dpiX * percent * 595 / 7200 + 16, range(hbar)) << percent;
    EXPECT_EQ(dpiY * percent * 842 / 7200 + 16, range(vbar)) << percent;
  }
}

TEST_F(PageView, FitWidthAndFitWindow) {
  Open({"size 600 800"}, 2);
  RECT client;
  ::GetClientRect(view_, &client);
  HDC screen = ::GetDC(nullptr);
  int dpiX = ::GetDeviceCaps(screen, LOGPIXELSX), dpiY = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  // The zoom at which a page of that many pixels at 100 percent fills the usable room, held
  // between 25 and 300.
  auto fit = [](int usable, int pixels) {
    double p = static_cast<double>(usable) / pixels * 100;
    return static_cast<float>(p < 25 ? 25 : (p > 300 ? 300 : p));
  };
  // The scroll bar's width is taken off first. At 96 dpi the page is 800 pixels wide, so a client
  // width of 1000 with a 16 pixel bar gives 984 / 800 = 123.0 percent.
  float width = fit(client.right - ::GetSystemMetrics(SM_CXVSCROLL), dpiX * 600 / 72);
  // For this upright page, fitting the window is expected to follow the height: 800 points are
  // 1066 pixels at 96 dpi, so 684 usable pixels give 64.2 percent.
  float height = fit(client.bottom - ::GetSystemMetrics(SM_CYHSCROLL), dpiY * 800 / 72);
  Command(kFitWidth);
  EXPECT_EQ(Format("%.1f%%", width), ZoomText());
  Command(kFitWindow);
  EXPECT_EQ(Format("%.1f%%", height), ZoomText());
}

TEST_F(PageView, FitWithoutPageSizeKeepsTheZoom) {
  Open({"size 0 0"}, 2);
  // The redraws up to now. With a page size of 0 there is nothing to divide by, so the two fit
  // commands must leave both this count and the zoom alone.
  int scales = LogCount("WQBFILE_ReDraw 1");
  Command(kFitWidth);
  Command(kFitWindow);
  EXPECT_EQ("75.0%", ZoomText());
  EXPECT_EQ(scales, LogCount("WQBFILE_ReDraw 1"));
  // The viewer must also have survived the two commands.
  EXPECT_TRUE(::IsWindow(viewer_.main()));
}

TEST_F(PageView, SmallPageIsCentredOnGrey) {
  // Has to come after SetUp, which resets the settings, and before Open, which starts the viewer.
  driver::WriteFrameValues(SW_SHOWNORMAL, 20, 20, 620, 820);
  Open({"size 200 150"}, 2);
  ::RedrawWindow(viewer_.main(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  ::Sleep(500);
  RECT client;
  ::GetClientRect(view_, &client);
  // The probes read the screen itself, so the view's corner is needed in screen coordinates, and
  // no other window may cover the view.
  POINT origin = {0, 0};
  ::ClientToScreen(view_, &origin);
  // 200 x 150 points at 75 percent and 96 dpi: 200 x 150 pixels.
  int x = (client.right - 200 - ::GetSystemMetrics(SM_CXVSCROLL)) / 2;
  int y = (client.bottom - 150 - ::GetSystemMetrics(SM_CYHSCROLL)) / 2;
  // Leaves room for the probes at x - 1 and y - 1, which must fall inside the view.
  ASSERT_GT(x, 1);
  ASSERT_GT(y, 1);
  // At least once and not exactly once, since repainting may set the same offset again.
  EXPECT_GE(LogCount("WQBFILE_SetViewOffset " + std::to_string(x) + " " + std::to_string(y)), 1);
  // Saved before the probes, so a picture exists when one of them fails.
  EXPECT_TRUE(driver::SaveWindowPicture(viewer_.main(), ProgramFolder() + "Lumiread-page.bmp"));
  HDC screen = ::GetDC(nullptr);
  auto pixel = [&](int px, int py) { return ::GetPixel(screen, origin.x + px, origin.y + py); };
  // The page covers x to x + 199 and y to y + 149. Its two opposite corners must have the page
  // colour, and the pixels one step beyond them, such as x + 200, the background.
  struct Probe {
    int px, py;
    COLORREF colour;
  } probes[] = {
      {x, y, kPageOne},        {x + 199, y + 149, kPageOne},    {x - 1, y, kBackground},
      {x, y - 1, kBackground}, {x + 200, y + 149, kBackground}, {x + 199, y + 150, kBackground},
      {2, 2, kBackground},
  };
  for (const Probe& p : probes) EXPECT_EQ(p.colour, pixel(p.px, p.py)) << p.px << "," << p.py;
  ::ReleaseDC(nullptr, screen);
}

// The first static control with a text. A message box may hold its icon in a static control too,
// which has no text and is passed over.
std::string StaticText(HWND box) {
  std::string text;
  for (HWND h = ::FindWindowExA(box, nullptr, "Static", nullptr); h && text.empty();
       h = ::FindWindowExA(box, h, "Static", nullptr))
    text = Text(h);
  return text;
}

TEST_F(PageView, GoToDialogRefusesPagesOutsideTheDocument) {
  Open({}, 5);
  ::PostMessageA(viewer_.main(), WM_COMMAND, kGotoPage, 0);
  // The command was posted, as the dialog is modal and a sent command would hold the test until it
  // closed.
  HWND dlg = viewer_.WaitDialog("页码跳转");
  ASSERT_NE(nullptr, dlg);
  HWND box = ::GetDlgItem(dlg, 1005);
  EXPECT_EQ("1", Text(box));
  EXPECT_EQ("1-5", Text(::GetDlgItem(dlg, 1019)));
  // One page past the end and one before the start.
  for (const char* refused : {"6", "0"}) {
    ::SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(refused));
    ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    HWND message = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (message = FindDialog(viewer_.pid(), nullptr, dlg)) != nullptr; }));
    EXPECT_EQ("页码范围错误!", StaticText(message));
    ::PostMessageA(message, WM_COMMAND, IDOK, 0);
    // The box must be gone before the next round, which would otherwise find the old one.
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(message); }));
    // A refused number leaves the dialog open, which is why the next one can go into the same text
    // box.
    EXPECT_TRUE(::IsWindowVisible(dlg)) << refused;
  }
  ::SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("4"));
  ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(dlg); }));
  // The page turns some time after the dialog closes, so the page text is waited for.
  EXPECT_TRUE(WaitFor([&] { return PageText() == "4/5"; })) << PageText();
}

}  // namespace
