/*
 * Checks the viewer in two ways: by reading the resources out of Lumiread.exe without running it,
 * and by starting it as a separate process and driving its windows with messages. The resource
 * tests compare menus, accelerators, strings and toolbar data with fixed tables. The running tests
 * reset the stored settings, start a Viewer, send or post commands, wait for the visible effect
 * and close it. Since the viewer works at its own pace, effects that may lag behind a message are
 * polled with WaitFor or WaitDialog and not checked at once.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <stdio.h>

#include <string>

#include "Driver.h"
#include "TempFolder.h"
#include "WaitFor.h"

using driver::Viewer;

namespace {

const WORD kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

class ViewerResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // Mapping the program as a data file gives access to its resources without running its code or
    // loading the libraries it imports.
    module = ::LoadLibraryExA((ProgramFolder() + "Lumiread.exe").c_str(), nullptr,
                              LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, module);
  }
  void TearDown() override { ::FreeLibrary(module); }
  // When the assertion in SetUp fails, gtest skips the test body but still runs TearDown, so the
  // handle needs a defined value even then.
  HMODULE module = nullptr;
};

TEST_F(ViewerResources, AllInSimplifiedChinese) {
  // String resources are stored in blocks of 16 and found by block number, id / 16 + 1, so string
  // 57344 lies in block 3585. The other ids are used as they are.
  struct Res {
    const char* type;
    int id;
  } resources[] = {
      {RT_MENU, 128},
      {RT_MENU, 152},
      {RT_ACCELERATOR, 128},
      {RT_DIALOG, 100},
      {RT_DIALOG, 103},
      {RT_DIALOG, 104},
      {RT_DIALOG, 105},
      {RT_DIALOG, 154},
      {RT_DIALOG, 165},
      {MAKEINTRESOURCEA(241), 128},
      {MAKEINTRESOURCEA(241), 135},
      {MAKEINTRESOURCEA(241), 151},
      {RT_BITMAP, 128},
      {RT_BITMAP, 135},
      {RT_BITMAP, 151},
      {RT_BITMAP, 141},
      {RT_BITMAP, 143},
      {RT_GROUP_ICON, 128},
      {RT_GROUP_ICON, 129},
      {RT_GROUP_ICON, 134},
      {RT_GROUP_CURSOR, 136},
      {RT_GROUP_CURSOR, 137},
      {RT_GROUP_CURSOR, 138},
      {RT_GROUP_CURSOR, 139},
      {RT_GROUP_CURSOR, 140},
      {RT_GROUP_CURSOR, 150},
      {RT_GROUP_CURSOR, 286},
      {RT_GROUP_CURSOR, 296},
      {RT_STRING, 57344 / 16 + 1},
  };
  for (const Res& r : resources)
    EXPECT_NE(nullptr, ::FindResourceExA(module, r.type, MAKEINTRESOURCEA(r.id), kChinese)) << r.id;
}

// Returns the whole item text, including the & mnemonic and the shortcut after the tab, cut to 127
// bytes. A position that does not exist gives an empty string. The text arrives in the ANSI code
// page, so the literals it is compared with must be compiled in the same one.
std::string MenuText(HMENU menu, int pos) {
  char text[128] = {};
  ::GetMenuStringA(menu, pos, text, sizeof(text), MF_BYPOSITION);
  return text;
}

TEST_F(ViewerResources, MainMenuLayout) {
  HMENU menu = ::LoadMenuA(module, MAKEINTRESOURCEA(128));
  ASSERT_NE(nullptr, menu);
  const char* popups[] = {"文件(&F)", "编辑(&E)", "文档(&D)", "视图(&V)",
                          "工具(&T)", "窗口(&W)", "帮助(&H)"};
  ASSERT_EQ(7, ::GetMenuItemCount(menu));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(popups[i], MenuText(menu, i));
  // Ids in order, 0 for separators and -1 for sub-popups.
  const std::vector<std::vector<int>> items = {
      {57601, 0, 57607, 57606, 0, 57616, 0, 57665},
      {57634, 57636, 32801, 57642, 32860, 0, 32802},
      {32793, 32794, 32795, 32796, 32804},
      {32805, 0, 32858, 32859, 32806, 0, 32781, 32782, 32783, 0, 32792, 32791, 0, -1},
      {32824, -1, 0, 32829, 32830},
      {32821, 32822, 0, 32807, 32808, 0, 57650, 57651, 57652, 57649},
      {57670, 32817, 0, 57668, 32820, 0, 32771, 32797, 0, 57664},
  };
  // GetMenuItemID returns 0xFFFFFFFF for an item that opens a sub-popup, which the cast turns into
  // the -1 of the table. The sizes are asserted first so that positions in the table and in the
  // popup stay in step.
  for (int p = 0; p < 7; ++p) {
    HMENU popup = ::GetSubMenu(menu, p);
    ASSERT_EQ(static_cast<int>(items[p].size()), ::GetMenuItemCount(popup)) << p;
    for (size_t i = 0; i < items[p].size(); ++i)
      EXPECT_EQ(items[p][i], static_cast<int>(::GetMenuItemID(popup, i))) << p << "/" << i;
  }
  // Position 13 of the fourth popup is the -1 that ends its row in the table above; the language
  // popup is likewise the -1 at position 1 of the fifth row.
  HMENU look = ::GetSubMenu(::GetSubMenu(menu, 3), 13);
  EXPECT_EQ("查看", MenuText(::GetSubMenu(menu, 3), 13));
  EXPECT_EQ(59392u, ::GetMenuItemID(look, 0));
  EXPECT_EQ(59393u, ::GetMenuItemID(look, 1));
  EXPECT_EQ(32774u, ::GetMenuItemID(look, 3));
  HMENU language = ::GetSubMenu(::GetSubMenu(menu, 4), 1);
  EXPECT_EQ("语言", MenuText(::GetSubMenu(menu, 4), 1));
  EXPECT_EQ("简体", MenuText(language, 0));
  EXPECT_EQ("英语", MenuText(language, 1));
  EXPECT_EQ("打开(&O)...\tCtrl+O", MenuText(::GetSubMenu(menu, 0), 0));
  EXPECT_EQ("这是什么？\tShift+F1", MenuText(::GetSubMenu(menu, 6), 3));
  ::DestroyMenu(menu);
}

TEST_F(ViewerResources, Accelerators) {
  HACCEL table = ::LoadAcceleratorsA(module, MAKEINTRESOURCEA(128));
  ASSERT_NE(nullptr, table);
  ACCEL a[64];
  int n = ::CopyAcceleratorTableA(table, a, 64);
  // The table below has 28 distinct rows, so this count together with a match for each row also
  // rules out extra accelerators.
  EXPECT_EQ(28, n);
  struct Key {
    BYTE mods;
    WORD key;
    WORD cmd;
  } keys[] = {
      {FCONTROL, 'O', 57601},      {FCONTROL, 'P', 57607},
      {FCONTROL, 'C', 57634},      {FCONTROL, 'F', 57636},
      {0, VK_F3, 32801},           {FCONTROL, 'A', 57642},
      {FCONTROL, VK_HOME, 32793},  {FCONTROL, VK_LEFT, 32794},
      {FCONTROL, VK_RIGHT, 32795}, {FCONTROL, VK_END, 32796},
      {0, VK_TAB, 32804},          {FALT, VK_RETURN, 32805},
      {FCONTROL, VK_ADD, 32858},   {FCONTROL, VK_SUBTRACT, 32859},
      {FCONTROL, 'M', 32806},      {FCONTROL, '0', 32781},
      {FCONTROL, '1', 32782},      {FCONTROL, '2', 32783},
      {FCONTROL, VK_PRIOR, 32792}, {FCONTROL, VK_NEXT, 32791},
      {0, VK_F1, 57670},           {FSHIFT, VK_F1, 57668},
      {0, VK_DOWN, 32861},         {0, VK_UP, 32862},
      {0, VK_LEFT, 32863},         {0, VK_RIGHT, 32864},
      {0, VK_F6, 57680},           {FSHIFT, VK_F6, 57681},
  };
  for (const Key& k : keys) {
    bool found = false;
    // Order in the resource does not matter. Masking out FVIRTKEY and FNOINVERT leaves just the
    // Shift, Ctrl and Alt bits, so Ctrl+O compares as FCONTROL whatever the other two flags say.
    for (int i = 0; i < n; ++i)
      if ((a[i].fVirt & ~FVIRTKEY & ~FNOINVERT) == k.mods && a[i].key == k.key && a[i].cmd == k.cmd)
        found = true;
    EXPECT_TRUE(found) << k.cmd;
  }
}

TEST_F(ViewerResources, Strings) {
  // Strings 129 to 134 each hold seven fields split by newlines, the first one empty. The third
  // field is filled for WQB and empty for the other formats, so the doubled newline there is
  // intended.
  struct Str {
    UINT id;
    const char* text;
  } strings[] = {
      {57344, "Lumiread"},
      {129, "\nWQB\nWQB\nWQB 文件(*.wqb)\n.wqb\nWQB.Document\nWQB Document"},
      {130, "\nPDF\n\nPDF 文件(*.pdf)\n.pdf\nLumiread.Document\nLumiread Document"},
      {131, "\nTZ\n\nTZ 文件(*.tz)\n.tz\nTZ.Document\nTZ Document"},
      {132, "\nPVX\n\nPVX 文件(*.pvx)\n.pvx\nPVX.Document\nPVX Document"},
      {133, "\nHOV\n\nHOV 文件(*.hov)\n.hov\nHOV.Document\nHOV Document"},
      {134, "\nHOZ\n\nHOZ 文件(*.hoz)\n.hoz\nHOZ.Document\nHOZ Document"},
      {57601, "打开一个现有文档\n打开"},
      {57665, "退出应用程序；提示保存文档\n退出"},
      {32805, "全屏显示\n全屏"},
      {59392, "显示或隐藏工具栏\n显隐工具栏"},
      {32817, "显示/隐藏助手"},
      {57664, "显示程序信息，版本号和版权\n关于"},
      {51448, "设置"},
      {51447, "页码范围错误!"},
      {61216, "文件名"},
      {61217, "描述"},
      {61218, "版本号"},
  };
  for (const Str& s : strings) {
    // The buffer starts zeroed, so a string missing from the resources compares as empty and fails
    // under its own id.
    char text[256] = {};
    ::LoadStringA(module, s.id, text, sizeof(text));
    EXPECT_STREQ(s.text, text) << s.id;
  }
}

TEST_F(ViewerResources, ToolbarLayouts) {
  // The words are the raw resource: the fourth one counts the entries that follow the four-word
  // head. Bar 128 has 35 entries, hence 39 words or 78 bytes, so adding a button means changing
  // the count as well as the list.
  struct Bar {
    int id;
    std::vector<WORD> words;
  } bars[] = {
      {128,
       {1,     18,    17,    35,    32797, 0,     57601, 57607, 0,     32774, 32805, 0,     32785,
        32788, 32789, 32787, 32799, 32790, 57634, 32860, 32802, 0,     32793, 32794, 32795, 32796,
        0,     32792, 32791, 0,     32781, 32782, 32783, 57636, 32801, 0,     57668, 57670, 57664}},
      {135,
       {1, 18, 17, 12, 32807, 32808, 57650, 0, 57651, 57652, 32813, 32771, 32821, 32829, 32830,
        32820}},
      {151, {1, 13, 13, 10, 32839, 32805, 0, 32793, 32794, 32840, 32795, 32796, 32842, 32841}},
  };
  for (const Bar& b : bars) {
    HRSRC res = ::FindResourceA(module, MAKEINTRESOURCEA(b.id), MAKEINTRESOURCEA(241));
    ASSERT_NE(nullptr, res);
    // The exact byte size is asserted before the comparison, which keeps the loop below from
    // reading past the end of the resource.
    ASSERT_EQ(b.words.size() * 2, ::SizeofResource(module, res));
    const WORD* data = static_cast<const WORD*>(::LockResource(::LoadResource(module, res)));
    for (size_t i = 0; i < b.words.size(); ++i) EXPECT_EQ(b.words[i], data[i]) << b.id << "/" << i;
  }
}

// ---- the running viewer

class ViewerRun : public ::testing::Test {
 protected:
  // Resetting on both sides keeps a window placement stored by one test from deciding where the
  // next one's window opens.
  void SetUp() override { driver::ResetSettings(); }
  void TearDown() override { driver::ResetSettings(); }
};

TEST_F(ViewerRun, StartsWithBarsAndNoDocument) {
  Viewer v;
  ASSERT_TRUE(v.Start());
  EXPECT_EQ("Lumiread", driver::WindowText(v.main()));
  // The window has no ordinary menu; the menu bar is found below as a toolbar of its own.
  EXPECT_EQ(nullptr, ::GetMenu(v.main()));
  EXPECT_EQ(nullptr, v.ActiveChild());
  // The 35 here and the 7 below agree with the entry count of toolbar 128 and the number of main
  // menu popups in the resource tests.
  HWND toolbar = v.FindToolbar(35);
  ASSERT_NE(nullptr, toolbar);
  HWND menubar = v.FindToolbar(7);
  ASSERT_NE(nullptr, menubar);
  HWND rebar = v.FindChild("ReBarWindow32");
  ASSERT_NE(nullptr, rebar);
  EXPECT_EQ(2, ::SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0));
  EXPECT_EQ(rebar, ::GetParent(toolbar));
  // Button states follow the update handlers once the viewer is idle.
  struct State {
    UINT id;
    bool enabled;
  } states[] = {
      {57601, true},  {57664, true},  {57670, true},  {57668, true},  {32797, false},
      {32802, false}, {57607, false}, {57634, false}, {32793, false}, {32785, false},
  };
  // The result is dropped on purpose: if the button never becomes disabled, the loop below reports
  // it, since 32797 is in the table as disabled.
  WaitFor([&] { return !::SendMessageA(toolbar, TB_ISBUTTONENABLED, 32797, 0); });
  for (const State& s : states)
    EXPECT_EQ(s.enabled, ::SendMessageA(toolbar, TB_ISBUTTONENABLED, s.id, 0) != 0) << s.id;
  // The status bar: one pane hosting the logo.
  HWND status = v.FindChild("msctls_statusbar32");
  ASSERT_NE(nullptr, status);
  // With no array passed, SB_GETPARTS just returns the number of panes.
  EXPECT_EQ(1, ::SendMessageA(status, SB_GETPARTS, 0, 0));
  HWND logo = ::GetDlgItem(status, 100);
  ASSERT_NE(nullptr, logo);
  EXPECT_EQ("Lumiread", driver::WindowText(logo));
  RECT sr, lr;
  ::GetWindowRect(status, &sr);
  ::GetWindowRect(logo, &lr);
  EXPECT_EQ(sr.left, lr.left);
  EXPECT_GE(lr.right - lr.left, 120);
  // Hiding the toolbar leaves the menu bar.
  ::SendMessageA(v.main(), WM_COMMAND, 59392, 0);
  // SendMessage returns after the command has been handled, so visibility can be checked without
  // waiting. The same command sent again brings the toolbar back.
  EXPECT_FALSE(::IsWindowVisible(toolbar));
  EXPECT_TRUE(::IsWindowVisible(menubar));
  ::SendMessageA(v.main(), WM_COMMAND, 59392, 0);
  EXPECT_TRUE(::IsWindowVisible(toolbar));
  // The picture shows the window without the splash.
  EXPECT_TRUE(WaitFor([&] { return v.FindPopup(400, 316) == nullptr; }, 4000));
  ::RedrawWindow(v.main(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  ::Sleep(500);
  // Only the saving is checked, not what the picture shows. The splash must be gone and the
  // repaint done before this point, or they would spoil the image.
  EXPECT_TRUE(driver::SaveWindowPicture(v.main(), ProgramFolder() + "Lumiread-main.bmp"));
  EXPECT_TRUE(v.Close());
}

TEST_F(ViewerRun, SplashClosesByItself) {
  Viewer v;
  ASSERT_TRUE(v.Start());
  HWND splash = nullptr;
  // The lambda stores the window it finds in splash, so the assertion below also covers a wait
  // that ran out.
  WaitFor([&] { return (splash = v.FindPopup(400, 316)) != nullptr; }, 2000);
  ASSERT_NE(nullptr, splash);
  EXPECT_TRUE(WaitFor([&] { return v.FindPopup(400, 316) == nullptr; }, 4000));
  EXPECT_TRUE(v.Close());
}

TEST_F(ViewerRun, SplashClosesOnKey) {
  Viewer v;
  ASSERT_TRUE(v.Start());
  HWND splash = nullptr;
  WaitFor([&] { return (splash = v.FindPopup(400, 316)) != nullptr; }, 2000);
  ASSERT_NE(nullptr, splash);
  ::PostMessageA(v.main(), WM_KEYDOWN, 'X', 0);
  // The key goes to the main window, not to the splash, and the limit is shorter than the 4000
  // allowed when the splash closes by itself.
  EXPECT_TRUE(WaitFor([&] { return v.FindPopup(400, 316) == nullptr; }, 1500));
  EXPECT_TRUE(v.Close());
}

TEST_F(ViewerRun, PlacementIsSavedAndRestored) {
  {
    // The inner block destroys the first Viewer before the second one starts. This run begins
    // without stored values, so finding all five afterwards shows that closing wrote them.
    Viewer v;
    ASSERT_TRUE(v.Start());
    EXPECT_TRUE(v.Close());
  }
  DWORD value;
  for (const char* name : {"Status", "Top", "Left", "Bottom", "Right"})
    EXPECT_TRUE(driver::ReadFrameValue(name, &value)) << name;

  // The order is top, left, bottom, right, unlike a RECT: 80, 100, 580, 700 means a window 600
  // wide and 500 high.
  driver::WriteFrameValues(SW_SHOWNORMAL, 80, 100, 580, 700);
  Viewer v;
  ASSERT_TRUE(v.Start());
  // The first member is the structure's length, which GetWindowPlacement needs to have set before
  // the call.
  WINDOWPLACEMENT wp = {sizeof(wp)};
  ASSERT_TRUE(::GetWindowPlacement(v.main(), &wp));
  EXPECT_EQ(100, wp.rcNormalPosition.left);
  EXPECT_EQ(80, wp.rcNormalPosition.top);
  EXPECT_EQ(700, wp.rcNormalPosition.right);
  EXPECT_EQ(580, wp.rcNormalPosition.bottom);
  EXPECT_TRUE(v.Close());
  // Closing an unmoved window must write back the same four numbers, so the placement does not
  // drift from run to run.
  const char* names[] = {"Top", "Left", "Bottom", "Right"};
  const DWORD expected[] = {80, 100, 580, 700};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(driver::ReadFrameValue(names[i], &value));
    EXPECT_EQ(expected[i], value) << names[i];
  }
}

TEST_F(ViewerRun, BadStoredPlacementGivesDefault) {
  int screenW = ::GetSystemMetrics(SM_CXSCREEN);
  // The first case has height 80 - 80 = 0 and the second has width 100 - 700 = -600. The checks
  // below ask only for a window over 100 in both directions that overlaps the screen's width,
  // because the default placement itself is not fixed.
  struct Case {
    int top, left, bottom, right;
  } cases[] = {
      {80, 100, 80, 700},          // no height
      {80, 700, 580, 100},         // negative width
      {-900, -3000, -400, -2000},  // wholly off the screen
  };
  for (const Case& c : cases) {
    driver::ResetSettings();
    driver::WriteFrameValues(SW_SHOWNORMAL, c.top, c.left, c.bottom, c.right);
    Viewer v;
    ASSERT_TRUE(v.Start());
    RECT r;
    ::GetWindowRect(v.main(), &r);
    EXPECT_GT(r.right - r.left, 100);
    EXPECT_GT(r.bottom - r.top, 100);
    EXPECT_LT(r.left, screenW);
    EXPECT_GT(r.right, 0);
    EXPECT_TRUE(v.Close());
  }
  // A left edge past the screen's right end less an icon is pulled back.
  driver::ResetSettings();
  // The stored width is 390 + 10 = 400. On a screen 1920 wide with 32-pixel icons, the left edge
  // is stored as 1910 and expected at 1888, with the width still 400: the window is moved, not
  // shrunk.
  driver::WriteFrameValues(SW_SHOWNORMAL, 50, screenW - 10, 450, screenW + 390);
  Viewer v;
  ASSERT_TRUE(v.Start());
  RECT r;
  ::GetWindowRect(v.main(), &r);
  EXPECT_EQ(screenW - ::GetSystemMetrics(SM_CXICON), r.left);
  EXPECT_EQ(400, r.right - r.left);
  EXPECT_TRUE(v.Close());
}

TEST_F(ViewerRun, FullScreenWithoutDocumentDoesNothing) {
  Viewer v;
  ASSERT_TRUE(v.Start());
  // The message is sent, not posted, so the second rectangle is taken after it was handled. Both
  // the rectangle and the caption style must be unchanged.
  RECT before, after;
  ::GetWindowRect(v.main(), &before);
  ::SendMessageA(v.main(), WM_USER + 5, 1, 0);
  ::GetWindowRect(v.main(), &after);
  EXPECT_TRUE(::EqualRect(&before, &after));
  EXPECT_TRUE(::GetWindowLongA(v.main(), GWL_STYLE) & WS_CAPTION);
  EXPECT_TRUE(v.Close());
}

TEST_F(ViewerRun, AboutBoxAndFileInformation) {
  Viewer v;
  ASSERT_TRUE(v.Start());
  ::PostMessageA(v.main(), WM_COMMAND, 57664, 0);
  // The command was posted because a sent one would not return while its handler runs a modal
  // dialog, and the test could then never reach the dialog to close it.
  HWND about = v.WaitDialog("关于 Lumiread");
  ASSERT_NE(nullptr, about);
  EXPECT_EQ("1.0.0 Build 1", driver::WindowText(::GetDlgItem(about, 1003)));
  EXPECT_FALSE(driver::WindowText(::GetDlgItem(about, 1002)).empty());
  EXPECT_EQ("联系我们", driver::WindowText(::GetDlgItem(about, 1001)));
  ::PostMessageA(about, WM_COMMAND, MAKEWPARAM(1029, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(about, 1029)));
  // This list is opened from the About box, so two dialogs are now up; they are closed from the
  // inside out, each wait finishing before the next step.
  HWND files = v.WaitDialog("文件信息");
  ASSERT_NE(nullptr, files);
  HWND list = ::GetDlgItem(files, 1028);
  EXPECT_EQ(12, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  // The column count is read from the list's header control, whose handle is valid across
  // processes.
  HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
  EXPECT_EQ(3, ::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  ::PostMessageA(files, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(files); }));
  ::PostMessageA(about, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(about); }));
  EXPECT_TRUE(v.Close());
}

TEST_F(ViewerRun, OptionsSheetShowsTwoPages) {
  Viewer v;
  ASSERT_TRUE(v.Start());
  ::PostMessageA(v.main(), WM_COMMAND, 32829, 0);
  HWND sheet = v.WaitDialog("设置");
  ASSERT_NE(nullptr, sheet);
  HWND tabs = ::FindWindowExA(sheet, nullptr, "SysTabControl32", nullptr);
  ASSERT_NE(nullptr, tabs);
  EXPECT_EQ(2, ::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  // The general page: clearing the page cache disables the image-cache box.
  HWND page = nullptr;
  // Pages are child dialogs of class #32770, and the right one is recognised by holding control
  // 1013, so neither page order nor titles matter.
  for (HWND h = ::FindWindowExA(sheet, nullptr, "#32770", nullptr); h && !page;
       h = ::FindWindowExA(sheet, h, "#32770", nullptr))
    if (::GetDlgItem(h, 1013)) page = h;
  ASSERT_NE(nullptr, page);
  HWND cache = ::GetDlgItem(page, 1013), images = ::GetDlgItem(page, 1014);
  EXPECT_EQ(BST_CHECKED, ::SendMessageA(cache, BM_GETCHECK, 0, 0));
  EXPECT_TRUE(::IsWindowEnabled(images));
  ::PostMessageA(cache, BM_CLICK, 0, 0);
  // The click is posted to another process, so the dependent box is polled. The second click
  // restores the checked state and must enable the box again.
  EXPECT_TRUE(WaitFor([&] { return !::IsWindowEnabled(images); }));
  ::PostMessageA(cache, BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return ::IsWindowEnabled(images) != 0; }));
  // CB_ERR means that no entry is selected, although the list itself holds 11.
  EXPECT_EQ(CB_ERR, ::SendMessageA(::GetDlgItem(page, 1012), CB_GETCURSEL, 0, 0));
  EXPECT_EQ(11, ::SendMessageA(::GetDlgItem(page, 1012), CB_GETCOUNT, 0, 0));
  ::PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(sheet); }));
  EXPECT_TRUE(v.Close());
}

TEST_F(ViewerRun, CommandsWithoutHandlerDoNothing) {
  Viewer v;
  ASSERT_TRUE(v.Start());
  // Disabled or unhandled commands sent as accelerators must not act.
  for (UINT id : {32802u, 32821u, 32822u, 32797u, 32830u})
    ::SendMessageA(v.main(), WM_COMMAND, MAKEWPARAM(id, 1), 0);
  // The high word of 1 sent above marks an accelerator. Doing nothing is judged by the window
  // still existing and closing normally.
  EXPECT_TRUE(::IsWindow(v.main()));
  EXPECT_TRUE(v.Close());
}

}  // namespace

namespace {

using driver::CopyViewer;

TEST_F(ViewerRun, CrashAgentIsTakenOnlyFromTheProgramFolder) {
  // Two copies are needed to tell the program's folder from the current folder: StartFrom takes
  // the first as the place to run from and the second as the current folder.
  std::string program = CopyViewer("lumiread-program");
  std::string other = CopyViewer("lumiread-other");
  // The agent lies in the current folder only: not bound.
  ASSERT_TRUE(::CopyFileA((ProgramFolder() + "FaultpostProbe.dll").c_str(),
                          (other + "Faultpost.dll").c_str(), FALSE));
  {
    Viewer v;
    ASSERT_TRUE(v.StartFrom(program, other));
    EXPECT_TRUE(v.Close());
  }
  // The probe writes its file beside itself, so the file's folder tells which copy was loaded. It
  // would appear here if the copy in the current folder had been bound.
  EXPECT_FALSE(FileExists(other + "probe-loaded.txt"));
  // Beside the program: bound, and its SetInitValues called at start.
  ASSERT_TRUE(::CopyFileA((ProgramFolder() + "FaultpostProbe.dll").c_str(),
                          (program + "Faultpost.dll").c_str(), FALSE));
  {
    Viewer v;
    ASSERT_TRUE(v.StartFrom(program, other));
    EXPECT_TRUE(v.Close());
  }
  // The copy in the current folder is still present in this run, so the file beside the program
  // shows that the program's own copy was bound.
  EXPECT_TRUE(FileExists(program + "probe-loaded.txt"));
}

}  // namespace
