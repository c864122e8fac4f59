/*
 * Checks command routing end to end on a real frame window: states from update handlers,
 * accelerators, popup menus and toolbar buttons. The routing tests share a fixture that builds a
 * new TestFrame for each test, sends it window messages and reads back counters or control states.
 * Two further tests need no frame: one covers document template strings and file matching, the
 * other profile values and the recent file list in the registry.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <shlwapi.h>

#include "Framework.h"
#include "TestFrame.h"

namespace {

// Gives each test its own frame and leaves neither a main window nor queued messages behind for
// the next one.
class CommandRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = TestFrame::Make();
    ASSERT_NE(nullptr, frame);
  }
  void TearDown() override {
    if (frame) frame->DestroyWindow();  // deletes the object
    // Make stored the frame here, and the pointer would dangle once the object is gone.
    testApp.m_pMainWnd = nullptr;
    MSG msg;
    // Discards messages still queued for this thread, without dispatching them.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  TestFrame* frame = nullptr;
};

struct StateCase {
  UINT id;
  bool enabled;
};

TEST_F(CommandRouting, StatesFollowUpdateHandlers) {
  const StateCase cases[] = {
      {ID_CMD_HANDLED, true},     // handler, no update handler
      {ID_CMD_DISABLED, false},   // update handler disables it
      {ID_CMD_UNHANDLED, false},  // no handler at all
      {ID_APP_EXIT, true},        // the application's own command
  };
  for (const StateCase& c : cases) {
    // Starts as the opposite of the expected value, so a query that leaves it untouched fails the
    // test.
    bool enabled = !c.enabled;
    frame->QueryCommandState(c.id, &enabled, nullptr);
    EXPECT_EQ(c.enabled, enabled) << c.id;
  }
}

TEST_F(CommandRouting, DisabledCommandNeverRunsFromAccelerator) {
  // The high word of wParam is 1 for an accelerator and 0 for a menu choice. The handled command
  // is sent once each way, which gives the count of 2 below.
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_DISABLED, 1), 0);
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_HANDLED, 1), 0);
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_HANDLED, 0), 0);
  EXPECT_EQ(0, frame->disabledRuns);
  EXPECT_EQ(2, frame->handled);
}

TEST_F(CommandRouting, AcceleratorTableTranslatesKeys) {
  ASSERT_NE(nullptr, frame->m_hAccelTable);
  // Room for more than the two expected entries, so that a surplus one shows up in the count.
  ACCEL accel[4];
  int n = ::CopyAcceleratorTableA(frame->m_hAccelTable, accel, 4);
  ASSERT_EQ(2, n);
  EXPECT_EQ(ID_CMD_HANDLED, accel[0].cmd);
  EXPECT_EQ('H', accel[0].key);
}

TEST_F(CommandRouting, PopupItemsFollowUpdateHandlers) {
  HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_TEST));
  HMENU popup = ::GetSubMenu(menu, 0);
  // The expected states below have item B marked for this value.
  frame->radio = 1;
  // Stands in for opening the menu: this message makes the frame run the update handlers for the
  // popup's items.
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  struct Item {
    UINT id;
    bool grayed;
    bool checked;
  } items[] = {
      {ID_CMD_HANDLED, false, false},  {ID_CMD_DISABLED, true, false},
      {ID_CMD_UNHANDLED, true, false}, {ID_CMD_RADIO_A, true, false},
      {ID_CMD_RADIO_B, true, true},    {ID_CMD_CHECKED, true, true},
  };
  // Radio and check items have update handlers but no command handler for
  // CHECKED: an update handler that does not call Enable leaves it disabled
  // only when no command handler exists.
  items[3].grayed = false;
  // Both radio items have command handlers in TestFrame's map, so they stay enabled although the
  // table starts them as grayed. ID_CMD_CHECKED has only an update handler and stays grayed.
  items[4].grayed = false;
  for (const Item& it : items) {
    UINT state = ::GetMenuState(popup, it.id, MF_BYCOMMAND);
    EXPECT_EQ(it.grayed, (state & MF_GRAYED) != 0) << it.id;
    EXPECT_EQ(it.checked, (state & MF_CHECKED) != 0) << it.id;
  }
  // The radio mark is part of the item's type, not its state, so GetMenuState above cannot show
  // it.
  MENUITEMINFOA info = {};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE;
  ::GetMenuItemInfoA(popup, ID_CMD_RADIO_B, FALSE, &info);
  EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
  // Choosing A moves the mark.
  frame->SendMessage(WM_COMMAND, ID_CMD_RADIO_A, 0);
  // The marks are read only after the popup has been initialised again, since that is when the
  // update handlers run.
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  EXPECT_TRUE(::GetMenuState(popup, ID_CMD_RADIO_A, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(::GetMenuState(popup, ID_CMD_RADIO_B, MF_BYCOMMAND) & MF_CHECKED);
  ::DestroyMenu(menu);
}

TEST_F(CommandRouting, ToolbarButtonsFollowUpdateHandlers) {
  CToolBar bar;
  ASSERT_TRUE(bar.CreateEx(frame));
  ASSERT_TRUE(bar.LoadToolBar(IDR_TEST));
  ASSERT_EQ(4, bar.GetCount());
  EXPECT_EQ(static_cast<UINT>(ID_CMD_HANDLED), bar.GetItemID(0));
  // The second of the four entries carries no command id.
  EXPECT_EQ(0u, bar.GetItemID(1));
  // Button states are refreshed by the idle update, so it has to run before they are read.
  frame->OnIdleUpdateCmdUI();
  EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, ID_CMD_HANDLED));
  EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, ID_CMD_DISABLED));
  EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, ID_CMD_UNHANDLED));
  // Hiding through the bar command toggles it.
  frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
  EXPECT_FALSE(bar.IsBarVisible());
  // A second toggle must bring the bar back, which shows that the command works in both
  // directions.
  frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
  EXPECT_TRUE(bar.IsBarVisible());
}

// Reads each field of the template's resource string, then matches paths by extension.
TEST(DocTemplate, DocumentStringsAndMatching) {
  CMultiDocTemplate t(IDR_TEST, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd),
                      RUNTIME_CLASS(CView));
  CString s;
  struct Field {
    CDocTemplate::DocStringIndex index;
    const char* text;
  } fields[] = {{CDocTemplate::windowTitle, "测试"},
                {CDocTemplate::docName, "文档"},
                {CDocTemplate::fileNewName, ""},
                {CDocTemplate::filterName, "测试文件(*.tst)"},
                {CDocTemplate::filterExt, ".tst"},
                {CDocTemplate::regFileTypeId, "Test.Document"},
                {CDocTemplate::regFileTypeName, "Test Document"}};
  for (const Field& f : fields) {
    // An empty field must be reported as FALSE and still leave an empty string in s.
    EXPECT_EQ(f.text[0] != 0, t.GetDocString(s, f.index) != 0);
    EXPECT_STREQ(f.text, s);
  }
  // Case is ignored, but the extension must end the path and include its dot: "b.TST" matches,
  // "b.tst.bak" and a file named just "tst" do not.
  EXPECT_TRUE(t.MatchDocType("C:\\a\\b.TST"));
  EXPECT_FALSE(t.MatchDocType("C:\\a\\b.tst.bak"));
  EXPECT_FALSE(t.MatchDocType("C:\\a\\tst"));
}

TEST(Profile, ValuesAndRecentFiles) {
  // Comes first so that the values below land under the test's own key, which is deleted at the
  // end.
  testApp.SetRegistryKey("LumireadFrameworkTest");
  EXPECT_EQ(7u, testApp.GetProfileInt("Sec", "Missing", 7));
  EXPECT_TRUE(testApp.WriteProfileInt("Sec", "Number", -5));
  // GetProfileInt returns UINT, so -5 comes back as its unsigned equivalent, 4294967291.
  EXPECT_EQ(static_cast<UINT>(-5), testApp.GetProfileInt("Sec", "Number", 0));
  EXPECT_TRUE(testApp.WriteProfileString("Sec", "Text", "abc"));
  EXPECT_STREQ("abc", testApp.GetProfileString("Sec", "Text", "x"));
  EXPECT_STREQ("x", testApp.GetProfileString("Sec", "None", "x"));
  // A number read as text, and text as a number, give the defaults.
  EXPECT_STREQ("d", testApp.GetProfileString("Sec", "Number", "d"));
  EXPECT_EQ(3u, testApp.GetProfileInt("Sec", "Text", 3));

  testApp.LoadStdProfileSettings(4);
  // Six additions go into a list of four. After the fifth it holds 5, 4, 3, 2; the last path
  // equals entry 3 apart from case, so that entry moves to the front in its new spelling, giving
  // 3, 5, 4, 2.
  for (const char* p :
       {"C:\\1.wqb", "C:\\2.wqb", "C:\\3.wqb", "C:\\4.wqb", "C:\\5.wqb", "c:\\3.WQB"})
    testApp.AddToRecentFileList(p);
  // The list is checked through the registry, so it must be written out first.
  testApp.SaveStdProfileSettings();
  EXPECT_STREQ("c:\\3.WQB", testApp.GetProfileString("Recent File List", "File1", ""));
  EXPECT_STREQ("C:\\5.wqb", testApp.GetProfileString("Recent File List", "File2", ""));
  EXPECT_STREQ("C:\\4.wqb", testApp.GetProfileString("Recent File List", "File3", ""));
  EXPECT_STREQ("C:\\2.wqb", testApp.GetProfileString("Recent File List", "File4", ""));
  ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\LumireadFrameworkTest");
}

}  // namespace
