// The viewer's documents end to end: the real program under the stand-in
// reader library, driven from this process.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <shlwapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Driver.h"
#include "FakeReaderRun.h"
#include "RemoteTree.h"
#include "WaitFor.h"
#include "WindowSearch.h"

using driver::Viewer;

namespace {

const char kKey[] = "Software\\Norvane\\Lumiread";
const UINT kFirstPage = 32793, kPrevPage = 32794, kNextPage = 32795, kLastPage = 32796;
const UINT kCatalog = 32774, kNavCatalog = 32839, kGotoPage = 32804, kZoomMenu = 32841,
           kFullScreen = 32805, kBig5 = 32824;
const UINT kRecentFile1 = 57616, kFileOpen = 57601;

bool ReadSetting(const char* section, const char* name, DWORD* value) {
  std::string key = std::string(kKey) + "\\" + section;
  DWORD size = sizeof(*value), type = 0;
  return ::SHGetValueA(HKEY_CURRENT_USER, key.c_str(), name, &type, value, &size) ==
             ERROR_SUCCESS &&
         type == REG_DWORD;
}

// The recent-file list, first entry on top (at most four entries).
void WriteRecentFiles(const std::vector<std::string>& paths) {
  std::string key = std::string(kKey) + "\\Recent File List";
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string name = "File" + std::to_string(i + 1);
    ::SHSetValueA(HKEY_CURRENT_USER, key.c_str(), name.c_str(), REG_SZ, paths[i].c_str(),
                  static_cast<DWORD>(paths[i].size() + 1));
  }
}

// A recent list from which opening the last entry again and again opens
// the documents in this order: an opened document moves to the top.
void WriteRecentInOpeningOrder(std::vector<std::string> paths) {
  std::reverse(paths.begin(), paths.end());
  WriteRecentFiles(paths);
}

// The text of a control of another process (GetWindowText gives only
// the caption it was created with).
std::string ControlText(HWND control) {
  char text[256] = {};
  ::SendMessageA(control, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
  return text;
}

class DocumentRun : public ::testing::Test {
 protected:
  void SetUp() override {
    driver::ResetSettings();
    dir = fakereader::PrepareFolder("lumiread-documents");
  }
  void TearDown() override { driver::ResetSettings(); }

  // Starts the viewer on a document given on the command line and waits
  // for its window.
  bool Open(Viewer& v, const std::string& doc) {
    return v.StartFrom(dir, dir, "\"" + doc + "\"") &&
           WaitFor([&] { return v.ActiveChild() != nullptr; });
  }
  // Button states follow the update handlers when the viewer is idle.
  bool ButtonEnabled(Viewer& v, UINT id) {
    ::PostMessageA(v.main(), WM_NULL, 0, 0);
    return ::SendMessageA(v.FindToolbar(35), TB_ISBUTTONENABLED, id, 0) != 0;
  }
  bool ButtonChecked(Viewer& v, UINT id) {
    ::PostMessageA(v.main(), WM_NULL, 0, 0);
    return ::SendMessageA(v.FindToolbar(35), TB_ISBUTTONCHECKED, id, 0) != 0;
  }
  bool Logged(const std::string& line, int timeout = 5000) {
    return WaitFor([&] { return fakereader::CountLog(dir, line) > 0; }, timeout);
  }
  // The message box of the viewer with its text; it is closed again.
  std::string TakeMessage(Viewer& v) {
    HWND box = v.WaitDialog("Lumiread");
    if (!box) return "<no message>";
    std::string text = driver::WindowText(::GetDlgItem(box, 0xFFFF));
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    WaitFor([&] { return !::IsWindow(box); });
    return text;
  }
  // Opens the last of n recent entries; true when a new window shows it.
  bool OpenLastRecent(Viewer& v, int n) {
    HWND before = v.ActiveChild();
    ::PostMessageA(v.main(), WM_COMMAND, kRecentFile1 + n - 1, 0);
    return WaitFor([&] { return v.ActiveChild() && v.ActiveChild() != before; });
  }
  // Opens a document through File > Open; true when a new window shows it.
  bool OpenByDialog(Viewer& v, const std::string& path) {
    HWND before = v.ActiveChild();
    ::PostMessageA(v.main(), WM_COMMAND, kFileOpen, 0);
    HWND dlg = v.WaitDialog("打开文件");
    if (!dlg) return false;
    HWND name = ::GetDlgItem(dlg, 1148);  // the file name box
    if (!name) name = ::GetDlgItem(dlg, 1152);
    ::SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    return WaitFor([&] { return !::IsWindow(dlg); }) &&
           WaitFor([&] { return v.ActiveChild() && v.ActiveChild() != before; });
  }
  // The catalogue tree of the active document window.
  HWND Tree(Viewer& v) { return FindChildOfClass(v.ActiveChild(), "SysTreeView32"); }
  // A script of catalogue items named A, B, C ... with these levels; item
  // i leads to page i + 1.
  static std::vector<std::string> Catalogue(const std::vector<int>& levels) {
    std::vector<std::string> script = {"pages 20", "header " + std::to_string(levels.size())};
    for (size_t i = 0; i < levels.size(); ++i)
      script.push_back("item " + std::to_string(levels[i]) + " " + std::to_string(i + 1) + " " +
                       std::string(1, static_cast<char>('A' + i)));
    return script;
  }

  std::string dir;
};

TEST_F(DocumentRun, OpensFromTheCommandLineTheRecentListAndTheFileDialog) {
  std::string a = fakereader::WriteDocument(dir, "a.wqb", {"pages 5"});
  std::string b = fakereader::WriteDocument(dir, "b.pdf", {});
  std::string c = fakereader::WriteDocument(dir, "c.tz", {});
  WriteRecentFiles({b});
  Viewer v;
  ASSERT_TRUE(Open(v, a));
  EXPECT_EQ("a.wqb", driver::WindowText(v.ActiveChild()));
  std::vector<std::string> log = fakereader::ReadLog(dir);
  const std::vector<std::string> opening = {"WQBFILE_Open " + a, "WQBFILE_GetCatalogHeader",
                                            "WQBFILE_GetPageCount"};
  ASSERT_GE(log.size(), opening.size());
  EXPECT_EQ(opening, std::vector<std::string>(log.begin(), log.begin() + 3));
  // The command line's document went to the top of the recent list.
  ::PostMessageA(v.main(), WM_COMMAND, kRecentFile1 + 1, 0);
  ASSERT_TRUE(WaitFor([&] { return driver::WindowText(v.ActiveChild()) == "b.pdf"; }));
  ASSERT_TRUE(OpenByDialog(v, c));
  EXPECT_EQ("c.tz", driver::WindowText(v.ActiveChild()));
  // Closing one window closes its reader once; the viewer closes the rest.
  HWND child = v.ActiveChild();
  ::PostMessageA(child, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(child); }));
  EXPECT_EQ(1, fakereader::CountLog(dir, "WQBFILE_Close"));
  EXPECT_TRUE(v.Close());
  EXPECT_EQ(3, fakereader::CountLog(dir, "WQBFILE_Close"));
}

TEST_F(DocumentRun, FailedOpensShowTheirMessage) {
  FILE* damaged = fopen((dir + "damaged.wqb").c_str(), "wb");
  ASSERT_NE(nullptr, damaged);
  fputs("no script", damaged);
  fclose(damaged);
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {fakereader::WriteDocument(dir, "page.xyz", {}), "打开文件错误!"},
      {dir + "damaged.wqb", "打开文件错误!"},
      // Shortcuts go to the downloader, whatever the case of ".hoz".
      {fakereader::WriteDocument(dir, "short.hoz", {}),
       "The shortcut " + dir + "short.hoz names no URL"},
      {fakereader::WriteDocument(dir, "CAPS.HOZ", {}),
       "The shortcut " + dir + "CAPS.HOZ names no URL"},
  };
  // A failed entry leaves the recent list, so the next one comes first.
  WriteRecentFiles({cases[0].path, cases[1].path, cases[2].path, cases[3].path});
  Viewer v;
  ASSERT_TRUE(v.StartFrom(dir, dir));
  for (const Case& c : cases) {
    ::PostMessageA(v.main(), WM_COMMAND, kRecentFile1, 0);
    EXPECT_EQ(c.message, TakeMessage(v)) << c.path;
    EXPECT_EQ(nullptr, v.ActiveChild()) << c.path;
  }
  // A shortcut that cannot be read never reaches the reader.
  EXPECT_EQ(0, fakereader::CountLog(dir, "WQBFILE_Open " + dir + "short.hoz"));
  EXPECT_EQ(0, fakereader::CountLog(dir, "WQBFILE_Close"));
  EXPECT_TRUE(v.Close());
}

BOOL CALLBACK FindMenu(HWND hwnd, LPARAM found) {
  char cls[64] = {};
  ::GetClassNameA(hwnd, cls, sizeof(cls));
  if (lstrcmpA(cls, "#32768") != 0 || !::IsWindowVisible(hwnd)) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

TEST_F(DocumentRun, PageAndZoomCommands) {
  std::string doc = fakereader::WriteDocument(dir, "pages.wqb", {"pages 12"});
  Viewer v;
  ASSERT_TRUE(Open(v, doc));
  // Page 1 is shown: first and previous are off, next and last on.
  ASSERT_TRUE(Logged("WQBFILE_GetPage 1"));
  EXPECT_TRUE(WaitFor([&] { return !ButtonEnabled(v, kFirstPage); }));
  EXPECT_FALSE(ButtonEnabled(v, kPrevPage));
  EXPECT_TRUE(ButtonEnabled(v, kNextPage));
  EXPECT_TRUE(ButtonEnabled(v, kLastPage));
  ::SendMessageA(v.main(), WM_COMMAND, kNextPage, 0);
  ASSERT_TRUE(Logged("WQBFILE_GetPage 2"));
  EXPECT_TRUE(WaitFor([&] { return ButtonEnabled(v, kFirstPage); }));
  EXPECT_TRUE(ButtonEnabled(v, kPrevPage));
  EXPECT_TRUE(ButtonEnabled(v, kNextPage));
  EXPECT_TRUE(ButtonEnabled(v, kLastPage));
  ::SendMessageA(v.main(), WM_COMMAND, kLastPage, 0);
  ASSERT_TRUE(Logged("WQBFILE_GetPage 12"));
  EXPECT_TRUE(WaitFor([&] { return !ButtonEnabled(v, kNextPage); }));
  EXPECT_FALSE(ButtonEnabled(v, kLastPage));
  EXPECT_TRUE(ButtonEnabled(v, kFirstPage));
  // Next as an accelerator on the last page does nothing.
  ::SendMessageA(v.main(), WM_COMMAND, MAKEWPARAM(kNextPage, 1), 0);
  ::SendMessageA(v.main(), WM_COMMAND, kPrevPage, 0);
  ASSERT_TRUE(Logged("WQBFILE_GetPage 11"));
  ::SendMessageA(v.main(), WM_COMMAND, kFirstPage, 0);
  EXPECT_TRUE(WaitFor([&] { return !ButtonEnabled(v, kFirstPage); }));
  EXPECT_EQ(0, fakereader::CountLog(dir, "WQBFILE_GetPage 13"));

  // The go-to dialog shows the current page and the range.
  ::SendMessageA(v.main(), WM_COMMAND, kNextPage, 0);
  ASSERT_TRUE(WaitFor([&] { return fakereader::CountLog(dir, "WQBFILE_GetPage 2") == 2; }));
  ::PostMessageA(v.main(), WM_COMMAND, kGotoPage, 0);
  HWND dlg = v.WaitDialog("页码跳转");
  ASSERT_NE(nullptr, dlg);
  EXPECT_TRUE(WaitFor([&] { return ControlText(::GetDlgItem(dlg, 1005)) == "2"; }));
  EXPECT_EQ("1-12", ControlText(::GetDlgItem(dlg, 1019)));
  ::SendMessageA(::GetDlgItem(dlg, 1005), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("9"));
  ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(Logged("WQBFILE_GetPage 9"));

  // Zoom commands reach the reader through the view.
  const struct {
    UINT id;
    const char* line;
  } zooms[] = {{32843, "WQBFILE_SetScale 25"},
               {32847, "WQBFILE_SetScale 125"},
               {32781, "WQBFILE_SetScale 100"}};
  for (const auto& z : zooms) {
    ::SendMessageA(v.main(), WM_COMMAND, z.id, 0);
    EXPECT_TRUE(Logged(z.line)) << z.id;
  }

  // The zoom menu opens at the zoom button's bottom-left corner.
  HWND nav = FindChildOfClass(v.ActiveChild(), "ToolbarWindow32");
  ASSERT_NE(nullptr, nav);
  RemoteMemory remote(v.process());
  LRESULT index = ::SendMessageA(nav, TB_COMMANDTOINDEX, kZoomMenu, 0);
  ASSERT_TRUE(::SendMessageA(nav, TB_GETITEMRECT, index, remote.Address()));
  RECT button = {};
  remote.Read(&button, sizeof(button));
  POINT corner = {button.left, button.bottom};
  ::ClientToScreen(nav, &corner);
  // Its last item (300 %) is chosen with the keyboard.
  ::PostMessageA(v.main(), WM_COMMAND, kZoomMenu, 0);
  HWND menu = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    ::EnumWindows(FindMenu, reinterpret_cast<LPARAM>(&menu));
    return menu != nullptr;
  }));
  RECT shown;
  ::GetWindowRect(menu, &shown);
  EXPECT_EQ(corner.x, shown.left);
  EXPECT_EQ(corner.y, shown.top);
  ::PostMessageA(menu, WM_KEYDOWN, VK_UP, 0);
  ::PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(Logged("WQBFILE_SetScale 300"));
  EXPECT_TRUE(v.Close());
}

TEST_F(DocumentRun, CatalogueItemsTurnPages) {
  std::string doc =
      fakereader::WriteDocument(dir, "turn.wqb",
                                {"pages 9", "header 4", "item 1 7 Seven", "item 2 4 Four",
                                 "item 1 x Text", "item 1 -3 Minus"});
  Viewer v;
  ASSERT_TRUE(Open(v, doc));
  ASSERT_TRUE(Logged("WQBFILE_GetPage 1"));
  HWND tree = Tree(v);
  ASSERT_NE(nullptr, tree);
  RemoteTree remote(v.process(), tree);
  ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(remote.Find("Seven")));
  EXPECT_TRUE(Logged("WQBFILE_GetPage 7"));
  ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(remote.Find("Four")));
  EXPECT_TRUE(Logged("WQBFILE_GetPage 4"));
  // Pages that are no number or below 1 lead nowhere.
  for (const char* title : {"Text", "Minus"})
    ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(remote.Find(title)));
  ::Sleep(300);
  for (const char* line : {"WQBFILE_GetPage 0", "WQBFILE_GetPage 4294967293"})
    EXPECT_EQ(0, fakereader::CountLog(dir, line)) << line;
  // The navigation bar's catalogue button shows and hides the column too.
  HWND pane = ::GetParent(tree);
  ::SendMessageA(v.main(), WM_COMMAND, kNavCatalog, 0);
  EXPECT_FALSE(::IsWindowVisible(pane));
  ::SendMessageA(v.main(), WM_COMMAND, kNavCatalog, 0);
  EXPECT_TRUE(::IsWindowVisible(pane));
  EXPECT_TRUE(v.Close());
}

TEST_F(DocumentRun, CatalogueTrees) {
  struct Case {
    std::vector<int> levels;
    const char* tree;
  } cases[] = {
      {{1, 2, 3, 2, 1}, "A(B(C),D),E"},
      {{1, 3, 2, 2}, "A(B),D"},
      {{2, 1}, "A,B"},
      {{1, 2, 4, 3, 1}, "A(B(C)),E"},
  };
  std::vector<std::string> docs;
  for (const Case& c : cases) {
    std::string name = "tree" + std::to_string(docs.size() + 1) + ".wqb";
    docs.push_back(fakereader::WriteDocument(dir, name.c_str(), Catalogue(c.levels)));
  }
  WriteRecentInOpeningOrder(docs);
  Viewer v;
  ASSERT_TRUE(v.StartFrom(dir, dir));
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenLastRecent(v, static_cast<int>(docs.size())));
    std::string name = driver::WindowText(v.ActiveChild());
    EXPECT_EQ("tree" + std::to_string(&c - cases + 1) + ".wqb", name);
    HWND tree = Tree(v);
    ASSERT_NE(nullptr, tree) << name;
    EXPECT_TRUE(::IsWindowVisible(tree)) << name;
    EXPECT_EQ(c.tree, RemoteTree(v.process(), tree).Render()) << name;
  }
  EXPECT_TRUE(v.Close());
}

TEST_F(DocumentRun, CataloguePane) {
  std::string longTitle(300, 'T');
  std::string doc = fakereader::WriteDocument(
      dir, "pane.wqb",
      {"pages 9", "header 6", "item 1 7 " + longTitle, "item 2 4 Four", "item 1 3 a<b>",
       "item 1 4 only <", "item 1 x 页", "item 1 -3 Minus"});
  Viewer v;
  ASSERT_TRUE(Open(v, doc));
  HWND tree = Tree(v);
  ASSERT_NE(nullptr, tree);
  HWND pane = ::GetParent(tree);
  // Caption strip, close button and tree; the column starts 200 pixels wide.
  HWND caption = ::GetDlgItem(pane, 0xFFFF), close = ::GetDlgItem(pane, 102);
  ASSERT_NE(nullptr, caption);
  ASSERT_NE(nullptr, close);
  EXPECT_EQ("书签", driver::WindowText(caption));
  RECT paneRect, client, captionRect, closeRect, treeRect;
  ::GetWindowRect(pane, &paneRect);
  ::GetClientRect(pane, &client);
  ::GetWindowRect(caption, &captionRect);
  ::GetWindowRect(close, &closeRect);
  ::GetWindowRect(tree, &treeRect);
  EXPECT_EQ(200, paneRect.right - paneRect.left);
  EXPECT_EQ(19, captionRect.bottom - captionRect.top);
  EXPECT_EQ(client.right, captionRect.right - captionRect.left);
  EXPECT_EQ(16, closeRect.right - closeRect.left);
  EXPECT_EQ(15, closeRect.bottom - closeRect.top);
  EXPECT_EQ(captionRect.right - 2, closeRect.right);
  EXPECT_EQ(captionRect.bottom, treeRect.top);

  // Titles are read within their field; angle brackets leave an item out.
  RemoteTree remote(v.process(), tree);
  std::string t255(255, 'T');
  EXPECT_EQ(t255 + "(Four),only <,页,Minus", remote.Render());
  // Nothing is selected after the tree is built.
  EXPECT_EQ(nullptr, remote.Next(nullptr, TVGN_CARET));

  // The column hides and shows again, and the close button hides it.
  EXPECT_TRUE(::IsWindowVisible(pane));
  EXPECT_TRUE(WaitFor([&] { return ButtonChecked(v, kCatalog); }));
  ::SendMessageA(v.main(), WM_COMMAND, kCatalog, 0);
  EXPECT_FALSE(::IsWindowVisible(pane));
  EXPECT_TRUE(WaitFor([&] { return !ButtonChecked(v, kCatalog); }));
  ::SendMessageA(v.main(), WM_COMMAND, kCatalog, 0);
  EXPECT_TRUE(::IsWindowVisible(pane));
  ::SendMessageA(close, BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(pane); }));
  EXPECT_TRUE(v.Close());
}

TEST_F(DocumentRun, DocumentsWithoutCatalogueHideTheColumn) {
  struct Case {
    const char* name;
    std::vector<std::string> script;
    bool itemsAsked;
  } cases[] = {
      {"none.wqb", {}, false},
      {"unreadable.wqb", {"header 2", "items fail", "item 1 1 A"}, true},
      {"negative.wqb", {"header -4", "item 1 1 A"}, false},
      {"huge.wqb", {"header 2000000000", "item 1 1 A"}, false},
      {"overflow.wqb", {"header 13944700", "item 1 1 A"}, false},
  };
  std::vector<std::string> docs;
  for (const Case& c : cases) docs.push_back(fakereader::WriteDocument(dir, c.name, c.script));
  // The recent list holds four documents; the rest open through the dialog.
  WriteRecentInOpeningOrder({docs.begin(), docs.begin() + 4});
  Viewer v;
  ASSERT_TRUE(v.StartFrom(dir, dir));
  for (size_t i = 0; i < docs.size(); ++i) {
    const Case& c = cases[i];
    size_t before = fakereader::ReadLog(dir).size();
    ASSERT_TRUE(i < 4 ? OpenLastRecent(v, 4) : OpenByDialog(v, docs[i])) << c.name;
    EXPECT_EQ(c.name, driver::WindowText(v.ActiveChild()));
    std::vector<std::string> log = fakereader::ReadLog(dir);
    bool asked = std::find_if(log.begin() + before, log.end(), [](const std::string& l) {
                   return l.rfind("WQBFILE_GetCatalogItem", 0) == 0;
                 }) != log.end();
    EXPECT_EQ(c.itemsAsked, asked) << c.name;
    HWND tree = Tree(v);
    ASSERT_NE(nullptr, tree) << c.name;
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(::GetParent(tree)); })) << c.name;
  }
  // Items that are all hidden leave the column visible with an empty tree.
  std::string doc =
      fakereader::WriteDocument(dir, "levels0.wqb", {"header 2", "item 0 1 A", "item 0 1 B"});
  ASSERT_TRUE(OpenByDialog(v, doc));
  HWND tree = Tree(v);
  ASSERT_NE(nullptr, tree);
  EXPECT_TRUE(::IsWindowVisible(::GetParent(tree)));
  EXPECT_EQ(0, ::SendMessageA(tree, TVM_GETCOUNT, 0, 0));
  EXPECT_TRUE(v.Close());
}

TEST_F(DocumentRun, FullScreenBig5AndWindowMaximize) {
  std::string doc = fakereader::WriteDocument(dir, "full.wqb", {});
  driver::WriteFrameValues(SW_SHOWNORMAL, 60, 70, 560, 770);
  Viewer v;
  ASSERT_TRUE(Open(v, doc));
  // "WindowMaximize" is 1 when unset: the first window opens maximised.
  EXPECT_TRUE(WaitFor([&] {
    BOOL maximized = FALSE;
    ::SendMessageA(v.MdiClient(), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
    return maximized != FALSE;
  }));
  RECT before;
  ::GetWindowRect(v.main(), &before);
  ::SendMessageA(v.main(), WM_COMMAND, kFullScreen, 0);
  RECT full, desktop;
  ::GetWindowRect(v.main(), &full);
  ::GetWindowRect(::GetDesktopWindow(), &desktop);
  EXPECT_TRUE(::EqualRect(&full, &desktop));
  EXPECT_FALSE(::GetWindowLongA(v.main(), GWL_STYLE) & WS_CAPTION);
  HWND rebar = v.FindChild("ReBarWindow32"), status = v.FindChild("msctls_statusbar32");
  EXPECT_FALSE(::IsWindowVisible(rebar));
  EXPECT_FALSE(::IsWindowVisible(status));
  EXPECT_TRUE(WaitFor([&] { return ButtonChecked(v, kFullScreen); }));
  // A second request while full screen is ignored: the window stays where
  // it was put in between.
  ::MoveWindow(v.main(), 10, 20, 300, 200, TRUE);
  ::SendMessageA(v.main(), WM_USER + 5, 1, 0);
  RECT moved;
  ::GetWindowRect(v.main(), &moved);
  EXPECT_EQ(10, moved.left);
  EXPECT_EQ(300, moved.right - moved.left);
  ::SendMessageA(v.main(), WM_COMMAND, kFullScreen, 0);
  RECT after;
  ::GetWindowRect(v.main(), &after);
  EXPECT_TRUE(::EqualRect(&before, &after))
      << after.left << "," << after.top << "," << after.right << "," << after.bottom;
  EXPECT_TRUE(::GetWindowLongA(v.main(), GWL_STYLE) & WS_CAPTION);
  EXPECT_TRUE(::IsWindowVisible(rebar));
  EXPECT_TRUE(::IsWindowVisible(status));
  EXPECT_TRUE(WaitFor([&] { return !ButtonChecked(v, kFullScreen); }));
  // Big5 on: the reader switches and drops its page picture, in this order.
  ::SendMessageA(v.main(), WM_COMMAND, kBig5, 0);
  std::vector<std::string> log = fakereader::ReadLog(dir);
  auto on = std::find(log.begin(), log.end(), "WQBFILE_SetBig5 1");
  ASSERT_NE(log.end(), on);
  ASSERT_NE(log.end(), on + 1);
  EXPECT_EQ("WQBFILE_ReDraw 1", *(on + 1));
  ::SendMessageA(v.main(), WM_COMMAND, kBig5, 0);
  EXPECT_EQ(1, fakereader::CountLog(dir, "WQBFILE_SetBig5 0"));
  // Restoring the document window writes 0.
  ::SendMessageA(v.MdiClient(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(v.ActiveChild()), 0);
  DWORD value = 1;
  EXPECT_TRUE(
      WaitFor([&] { return ReadSetting("Settings", "WindowMaximize", &value) && value == 0; }));
  // With 0 the next window that is alone opens restored.
  HWND child = v.ActiveChild();
  ::PostMessageA(child, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(child); }));
  ASSERT_TRUE(OpenByDialog(v, doc));
  ::Sleep(300);
  BOOL maximized = TRUE;
  ::SendMessageA(v.MdiClient(), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
  EXPECT_FALSE(maximized);
  EXPECT_TRUE(v.Close());
}

}  // namespace
