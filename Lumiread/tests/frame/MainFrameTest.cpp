/*
 * Checks the frame window inside the test process: which commands it reports as enabled with no
 * document open, how two language items share one mark, and what its status bar hosts. The fixture
 * builds a new frame for each test and makes it the application's main window. The tests use
 * synchronous calls and SendMessage, so menu marks and frame members can be read straight after.
 */
#include <gtest/gtest.h>

#include "LumireadApp.h"
#include "MainFrm.h"

namespace {

class MainFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new CMainFrame;
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    AfxGetApp()->m_pMainWnd = frame;
  }
  void TearDown() override {
    // The frame is not deleted here, because an MFC frame window by default deletes itself once
    // its window is destroyed.
    frame->DestroyWindow();
    AfxGetApp()->m_pMainWnd = nullptr;
    MSG msg;
    // MFC posts a quit message when the application's main window is destroyed. Draining the queue
    // keeps it and other leftovers away from the next test.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  CMainFrame* frame = nullptr;
};

TEST_F(MainFrame, CommandStatesWithoutDocument) {
  struct Case {
    UINT id;
    bool enabled;
  } cases[] = {
      // handled by the application, the frame or the framework
      {57601, true},
      {57606, true},
      {57665, true},
      {57664, true},
      {57670, true},
      {57668, true},
      {32771, true},
      {32820, true},
      {32829, true},
      {32826, true},
      {32827, true},
      {59392, true},
      {59393, true},
      // kept disabled by their update handlers
      {32797, false},
      {32817, false},
      {32830, false},
      // no handler
      {32802, false},
      {32821, false},
      {32822, false},
      {32807, false},
      {32808, false},
      // window arrangement needs a document window; view and document commands a document
      {57650, false},
      {57651, false},
      {57652, false},
      {57649, false},
      {57607, false},
      {57634, false},
      {32793, false},
      {32805, false},
      {32806, false},
  };
  for (const Case& c : cases) {
    // Starts at the opposite of the expected state, so a query that leaves the variable untouched
    // fails the check.
    bool enabled = !c.enabled;
    frame->QueryCommandState(c.id, &enabled, nullptr);
    EXPECT_EQ(c.enabled, enabled) << c.id;
  }
}

TEST_F(MainFrame, LanguageItemsCarryOneRadioMark) {
  HMENU tools = ::GetSubMenu(frame->m_wndMenuBar.GetMenu(), 4);
  HMENU language = ::GetSubMenu(tools, 1);
  // GetSubMenu gives NULL for a NULL menu too, so this one check covers both lookups.
  ASSERT_NE(nullptr, language);
  auto marks = [&] {
    // Sent by hand because the menu never opens here; the marks are refreshed by this message. The
    // 1 is the item position, with a zero high word meaning it is not the system menu.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(language), 1);
    return std::make_pair((::GetMenuState(language, 32826, MF_BYCOMMAND) & MF_CHECKED) != 0,
                          (::GetMenuState(language, 32827, MF_BYCOMMAND) & MF_CHECKED) != 0);
  };
  EXPECT_EQ(std::make_pair(true, false), marks());
  frame->SendMessage(WM_COMMAND, 32827);
  EXPECT_EQ(1, frame->m_nLanguage);
  EXPECT_EQ(std::make_pair(false, true), marks());
  frame->SendMessage(WM_COMMAND, 32826);
  EXPECT_EQ(std::make_pair(true, false), marks());
}

TEST_F(MainFrame, LanguageCommandFromKeysRuns) {
  // A high word of 1 marks a command that comes from an accelerator key; a menu choice carries 0.
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(32827, 1));
  EXPECT_EQ(1, frame->m_nLanguage);
}

TEST_F(MainFrame, StatusBarHostsTheLogo) {
  ZephStatusBar& bar = frame->m_wndStatusBar;
  ASSERT_EQ(1, bar.GetCount());
  UINT id, style;
  int width;
  bar.GetPaneInfo(0, id, style, width);
  EXPECT_EQ(55000u, id);
  EXPECT_EQ(120, width);
  EXPECT_TRUE(style & SBPS_NOBORDERS);
  ZephStatusBarPaneControlInfo* info = bar.GetPanControl(55000);
  ASSERT_NE(nullptr, info);
  EXPECT_TRUE(info->m_bAutodelete);
  EXPECT_EQ(100, ::GetDlgCtrlID(info->m_hWnd->m_hWnd));
}

}  // namespace
