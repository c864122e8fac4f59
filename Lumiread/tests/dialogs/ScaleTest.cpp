/*
 * Drives the scale dialog through its controls and checks the mode and text it hands back, then
 * checks the file filter that the application builds. RunScale blocks in DoModal while a helper
 * thread waits for the window and runs the given action, which has to close the dialog. The
 * results are read after the helper has been joined.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "LumireadApp.h"
#include "Scale.h"

namespace {

// Runs the dialog; act works on its window from another thread.
INT_PTR RunScale(CScale& dlg, std::function<void(HWND)> act) {
  std::thread helper([&] {
    HWND hwnd = nullptr;
    for (int i = 0; i < 200 && !hwnd; ++i) {
      ::Sleep(25);
      hwnd = ::FindWindowA("#32770", "缩放为");
      if (hwnd && !::IsWindowVisible(hwnd)) hwnd = nullptr;  // not shown yet
    }
    if (hwnd) act(hwnd);
  });
  INT_PTR result = dlg.DoModal();
  helper.join();
  return result;
}

struct Case {
  int select;        // list item to select, -1 none
  const char* type;  // text typed into the field, or NULL
  const char* text;  // text after OK
  int mode;
};

TEST(Scale, ChoicesGiveModeOrPercent) {
  // The first three list items give a mode of their own and no text. A percentage gives mode 0
  // with its number as text, whether picked, as item 5 gives 150, or typed, as 80.
  const Case cases[] = {
      {0, nullptr, "", 4},    {1, nullptr, "", 2},    {2, nullptr, "", 3},
      {5, nullptr, "150", 0}, {3, nullptr, "400", 0}, {-1, "80", "80", 0},
  };
  for (const Case& c : cases) {
    CScale dlg;
    INT_PTR r = RunScale(dlg, [&](HWND hwnd) {
      HWND combo = ::GetDlgItem(hwnd, 1015);
      EXPECT_EQ(11, ::SendMessageA(combo, CB_GETCOUNT, 0, 0));
      ::SendMessageA(combo, CB_SETCURSEL, c.select, 0);
      // Typing comes after the selection, because CB_SETCURSEL with -1 also clears the edit field.
      if (c.type) ::SetWindowTextA(combo, c.type);
      ::PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, r);
    EXPECT_STREQ(c.text, dlg.m_strScale) << c.select;
    EXPECT_EQ(c.mode, dlg.m_nMode) << c.select;
  }
}

TEST(Scale, EmptyFieldKeepsDialogOpen) {
  CScale dlg;
  bool open_after_ok = false;
  INT_PTR r = RunScale(dlg, [&](HWND hwnd) {
    ::SendMessageA(hwnd, WM_COMMAND, IDOK, 0);
    // OK was sent, so the dialog has already handled it when visibility is checked.
    open_after_ok = ::IsWindowVisible(hwnd) != 0;
    ::PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_TRUE(open_after_ok);
  EXPECT_EQ(IDCANCEL, r);
}

TEST(Scale, FirstListItems) {
  CScale dlg;
  std::string first, last;
  RunScale(dlg, [&](HWND hwnd) {
    HWND combo = ::GetDlgItem(hwnd, 1015);
    char text[64] = {};
    ::SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    first = text;
    ::SendMessageA(combo, CB_GETLBTEXT, 10, reinterpret_cast<LPARAM>(text));
    last = text;
    ::PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ("适合窗口", first);
  EXPECT_EQ("25", last);
}

TEST(OpenDialog, FilterListsAllTypesThenEachTemplate) {
  CLumireadApp* app = static_cast<CLumireadApp*>(AfxGetApp());
  // The application keeps and later frees the templates added here. The combined entry starts with
  // PVX, while the single entries after it start with WQB.
  for (UINT id : {129u, 130u, 132u, 131u, 133u, 134u})
    app->AddDocTemplate(new CMultiDocTemplate(id, RUNTIME_CLASS(CDocument),
                                              RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CView)));
  EXPECT_STREQ(
      "所有类型|*.pvx;*.pdf;*.tz;*.wqb;*.hov;*.hoz|WQB 文件(*.wqb)|*.wqb|PDF 文件(*.pdf)|*.pdf|"
      "PVX 文件(*.pvx)|*.pvx|TZ 文件(*.tz)|*.tz|HOV 文件(*.hov)|*.hov|HOZ 文件(*.hoz)|*.hoz||",
      app->BuildOpenFilter());
}

}  // namespace
