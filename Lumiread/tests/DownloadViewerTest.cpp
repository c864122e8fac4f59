// HOZ shortcuts in the viewer end to end: the real program and reader
// library read the sample document while a local HTTP server sends it
// slowly; the stand-in reader shows what never reaches the reader.
#include <gtest/gtest.h>
#include <windows.h>

#include <shlwapi.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Driver.h"
#include "FakeReaderRun.h"
#include "HozServer.h"

using driver::Viewer;
using driver::WaitFor;

namespace {

const UINT kNextPage = 32795, kLastPage = 32796, kPageBox = 32840, kNavBar = 59392;
const UINT kRecentFile1 = 57616;
const COLORREF kBackground = RGB(100, 100, 100);

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t U32(const std::string& bytes, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Where page `page` (from 1) of a version 400 WQB document begins.
uint32_t PageOffset(const std::string& doc, int page) {
  uint32_t table = 212 + U32(doc, 80 + 128) * 308;
  return U32(doc, table + 20 * (page - 1));
}

BOOL CALLBACK FindNavBar(HWND h, LPARAM p) {
  char cls[32] = {};
  ::GetClassNameA(h, cls, sizeof(cls));
  if (::GetDlgCtrlID(h) == static_cast<int>(kNavBar) && lstrcmpA(cls, "ToolbarWindow32") == 0) {
    *reinterpret_cast<HWND*>(p) = h;
    return FALSE;
  }
  return TRUE;
}

class DownloadViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    driver::ResetSettings();
    dir = driver::CopyViewer("lumiread-download");
    for (const char* name : {"Cache\\sample.wqb", "Cache\\sample.wqb.log"})
      ::DeleteFileA((dir + name).c_str());
    ::RemoveDirectoryA((dir + "Cache").c_str());
    served = dir + "served\\";
    ::CreateDirectoryA(served.c_str(), nullptr);
    sample = ReadAll(driver::BinDir() + "samples\\sample.wqb");
    ASSERT_FALSE(sample.empty());
    std::ofstream(served + "sample.wqb", std::ios::binary) << sample;
    ASSERT_TRUE(server.Start(served));
  }
  void TearDown() override {
    if (viewer.main()) viewer.Close();
    server.Stop();
    driver::ResetSettings();
  }

  std::string Shortcut(const char* name, const std::string& url) {
    std::string path = dir + name;
    std::ofstream(path) << "[TARGET]\nURL=" << url << "\nDOCTYPE=WQB\n";
    return path;
  }
  bool Open(const std::string& shortcut) {
    return viewer.StartFrom(dir, dir, "\"" + shortcut + "\"");
  }
  // Starts the viewer and opens the shortcut from the recent-file list, so
  // that a message of the open does not hold up the start.
  bool StartAndOpen(const std::string& shortcut) {
    ::SHSetValueA(HKEY_CURRENT_USER, "Software\\Norvane\\Lumiread\\Recent File List", "File1",
                  REG_SZ, shortcut.c_str(), static_cast<DWORD>(shortcut.size() + 1));
    if (!viewer.StartFrom(dir, dir)) return false;
    ::PostMessageA(viewer.main(), WM_COMMAND, kRecentFile1, 0);
    return true;
  }
  // The page box of the active document window ("" while there is none).
  std::string PageText() {
    HWND child = viewer.ActiveChild(), bar = nullptr;
    if (!child) return "";
    ::EnumChildWindows(child, FindNavBar, reinterpret_cast<LPARAM>(&bar));
    char text[64] = {};
    if (HWND box = bar ? ::GetDlgItem(bar, kPageBox) : nullptr)
      ::SendMessageA(box, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
    view = bar ? ::GetParent(bar) : nullptr;
    return text;
  }
  bool ShowsPage(const std::string& text, int timeout = 30000) {
    return WaitFor([&] { return PageText() == text; }, timeout);
  }
  // The colour in the middle of the view, as the screen shows it.
  COLORREF ViewCentre() {
    RECT r;
    ::GetClientRect(view, &r);
    POINT centre = {r.right / 2, r.bottom / 2};
    ::ClientToScreen(view, &centre);
    HDC screen = ::GetDC(nullptr);
    COLORREF c = ::GetPixel(screen, centre.x, centre.y);
    ::ReleaseDC(nullptr, screen);
    return c;
  }
  int Recorded(const char* key) {
    return static_cast<int>(
        ::GetPrivateProfileIntA("Information", key, 0, (dir + "Cache\\sample.wqb.log").c_str()));
  }
  // Takes the message box of the viewer with its text, answering `button`.
  std::string TakeMessage(int button = IDOK) {
    HWND box = viewer.WaitDialog("Lumiread", 20000);
    if (!box) return "<no message>";
    std::string text = driver::WindowText(::GetDlgItem(box, 0xFFFF));
    ::PostMessageA(box, WM_COMMAND, button, 0);
    WaitFor([&] { return !::IsWindow(box); });
    return text;
  }
  std::string Request(int page) const {
    return "/sample.wqb " + (page ? std::to_string(PageOffset(sample, page)) : "-");
  }

  std::string dir, served, sample;
  HozServer server;
  Viewer viewer;
  HWND view = nullptr;
};

TEST_F(DownloadViewer, ReadsWhileItDownloads) {
  // From page 2 on, the server sends 80 bytes every 100 ms.
  std::string slow = "sample.wqb?mode=slow&rate=80&at=" + std::to_string(PageOffset(sample, 2));
  ASSERT_TRUE(Open(Shortcut("slow.hoz", server.Url(slow))));
  ASSERT_TRUE(ShowsPage("1/4")) << PageText();
  // Page 1 shows before the last page has arrived; it is drawn.
  EXPECT_EQ(1, Recorded("Page1"));
  EXPECT_EQ(0, Recorded("Page4"));
  EXPECT_TRUE(WaitFor([&] { return ViewCentre() != kBackground; }));
  // The last page is wanted now: it is fetched before page 3, and shows
  // when it has arrived.
  ::SendMessageA(viewer.main(), WM_COMMAND, kLastPage, 0);
  ASSERT_TRUE(ShowsPage("4/4")) << PageText();
  EXPECT_EQ(1, Recorded("Page4"));
  std::vector<std::string> requests = server.Requests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(Request(0), requests[0]);
  EXPECT_EQ(Request(4), requests[1]);
  // The local copy sits in the "Cache" folder beside the viewer, which
  // the viewer made.
  EXPECT_TRUE(driver::Exists(dir + "Cache\\sample.wqb"));
  // Closing does not wait for the rest of the download.
  DWORD start = ::GetTickCount();
  EXPECT_TRUE(viewer.Close());
  EXPECT_LT(::GetTickCount() - start, 10000u);
}

TEST_F(DownloadViewer, AStoppedDownloadSaysSoAndTheNextVisitFetchesTheRest) {
  uint32_t cut = PageOffset(sample, 2) + 10;
  std::string broken = "sample.wqb?mode=short&at=" + std::to_string(cut);
  ASSERT_TRUE(Open(Shortcut("broken.hoz", server.Url(broken))));
  ASSERT_TRUE(ShowsPage("1/4")) << PageText();
  ::SendMessageA(viewer.main(), WM_COMMAND, kNextPage, 0);
  EXPECT_EQ(
      "Failed to download page 2: The server ended the document at byte " + std::to_string(cut),
      TakeMessage());
  EXPECT_EQ("1/4", PageText());
  ASSERT_TRUE(viewer.Close());
  EXPECT_EQ(0, Recorded("Page2"));

  size_t mark = server.Requests().size();
  ASSERT_TRUE(StartAndOpen(Shortcut("again.hoz", server.Url("sample.wqb"))));
  EXPECT_EQ("The file '" + dir + "Cache\\sample.wqb' already exists.\nDo you want to replace it?",
            TakeMessage(IDNO));
  ASSERT_TRUE(ShowsPage("1/4")) << PageText();
  ASSERT_TRUE(WaitFor([&] { return Recorded("Page4") == 1; }));
  ::SendMessageA(viewer.main(), WM_COMMAND, kLastPage, 0);
  ASSERT_TRUE(ShowsPage("4/4")) << PageText();
  std::vector<std::string> requests = server.Requests();
  EXPECT_EQ(std::vector<std::string>({Request(0), Request(2)}),
            std::vector<std::string>(requests.begin() + mark, requests.end()));
  ASSERT_TRUE(viewer.Close());
  EXPECT_EQ(sample, ReadAll(dir + "Cache\\sample.wqb"));
}

// A shortcut whose server refuses it never reaches the reader.
TEST_F(DownloadViewer, RefusedShortcutShowsItsMessage) {
  std::string fake = fakereader::PrepareFolder("lumiread-download-fake");
  dir = fake;
  ASSERT_TRUE(StartAndOpen(Shortcut("missing.hoz", server.Url("sample.wqb?mode=404"))));
  EXPECT_EQ("Not open request!", TakeMessage());
  EXPECT_EQ(nullptr, viewer.ActiveChild());
  EXPECT_EQ(0, fakereader::CountLog(fake, "WQBFILE_Close"));
  EXPECT_TRUE(fakereader::ReadLog(fake).empty());
}

}  // namespace
