// HOZ shortcuts in the viewer end to end: the real program and reader
// library read and print the sample document while a local HTTP server
// sends it slowly; the stand-in reader shows what never reaches the reader.
#include <gtest/gtest.h>
#include <windows.h>

#include <shlwapi.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "DialogSearch.h"
#include "Driver.h"
#include "FakeReaderRun.h"
#include "HozServer.h"
#include "Printer.h"
#include "TempFolder.h"
#include "WaitFor.h"
#include "WindowSearch.h"

using driver::Viewer;

namespace {

const UINT kPrevPage = 32794, kNextPage = 32795, kLastPage = 32796, kPageBox = 32840;
const UINT kRecentFile1 = 57616, kPrintWaitText = 1033, kNoticeText = 1034;
const COLORREF kBackground = RGB(100, 100, 100);

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t U32(const std::string& bytes, size_t at) {
  return ByteReader(bytes.data(), bytes.size()).U32(at);
}

// Where page `page` (from 1) of a version 400 WQB document begins.
uint32_t PageOffset(const std::string& doc, int page) {
  uint32_t table = 212 + U32(doc, 80 + 128) * 308;
  return U32(doc, table + 20 * (page - 1));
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
    sample = ReadAll(ProgramFolder() + "samples\\sample.wqb");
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
    HWND child = viewer.ActiveChild();
    if (!child) return "";
    HWND bar = FindNavBar(child);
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
  // The notice of missing pages (NULL while there is none).
  HWND Notice() { return FindDialog(viewer.pid(), "下载"); }
  std::string NoticeText() {
    HWND notice = Notice();
    return notice ? driver::WindowText(::GetDlgItem(notice, kNoticeText)) : "<no notice>";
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
  EXPECT_TRUE(FileExists(dir + "Cache\\sample.wqb"));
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
  // The notice names every page missing once the download has ended.
  EXPECT_TRUE(WaitFor(
      [&] {
        return NoticeText() ==
               "文档下载未能完成，第 2-4 页未能下载，其余各页可以阅读。\n"
               "Failed to download page 2: The server ended the document at byte " +
                   std::to_string(cut);
      },
      30000))
      << NoticeText();
  EXPECT_TRUE(::IsWindowEnabled(viewer.main()));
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

// One broken first answer and one short range answer: each is asked again
// from where the copy ends, and every page arrives and shows.
TEST_F(DownloadViewer, ABrokenFirstAnswerAndAShortRangeStillGiveEveryPage) {
  uint32_t first = PageOffset(sample, 1) + 100, range = PageOffset(sample, 3) + 100;
  std::string url =
      "sample.wqb?close=" + std::to_string(first) + "&rangeshort=" + std::to_string(range);
  ASSERT_TRUE(Open(Shortcut("broken.hoz", server.Url(url))));
  ASSERT_TRUE(ShowsPage("1/4")) << PageText();
  for (int page = 2; page <= 4; ++page) {
    ::SendMessageA(viewer.main(), WM_COMMAND, kNextPage, 0);
    ASSERT_TRUE(ShowsPage(std::to_string(page) + "/4")) << PageText();
    EXPECT_TRUE(WaitFor([&] { return ViewCentre() != kBackground; })) << page;
  }
  EXPECT_EQ(nullptr, Notice());
  std::vector<std::string> requests = server.Requests();
  EXPECT_EQ(std::vector<std::string>({Request(0), "/sample.wqb " + std::to_string(first),
                                      "/sample.wqb " + std::to_string(range)}),
            requests);
  ASSERT_TRUE(viewer.Close());
  EXPECT_EQ(sample, ReadAll(dir + "Cache\\sample.wqb"));
  for (const char* page : {"Page1", "Page2", "Page3", "Page4"})
    EXPECT_EQ(1, Recorded(page)) << page;
}

// A page the server never completes: after its tries the page fails, the
// notice says so without holding up the view, the other pages still come,
// and closing is prompt.
TEST_F(DownloadViewer, APageThatNeverCompletesLeavesTheViewResponsive) {
  uint32_t hole = PageOffset(sample, 2) + 10;
  std::string url = "sample.wqb?hole=" + std::to_string(hole);
  ASSERT_TRUE(Open(Shortcut("hole.hoz", server.Url(url))));
  ASSERT_TRUE(ShowsPage("1/4")) << PageText();
  ::SendMessageA(viewer.main(), WM_COMMAND, kNextPage, 0);
  ASSERT_TRUE(WaitFor([&] { return Notice() != nullptr; }, 30000));
  EXPECT_TRUE(WaitFor([&] {
    return NoticeText() ==
           "文档下载未能完成，第 2 页未能下载，其余各页可以阅读。\n"
           "Failed to download page 2: The server ended the document at byte " +
               std::to_string(hole);
  })) << NoticeText();
  // Nothing blocks the view: no message box, the frame takes input, and
  // the pages that arrive show.
  EXPECT_TRUE(::IsWindowEnabled(viewer.main()));
  EXPECT_EQ(nullptr, FindDialog(viewer.pid(), "Lumiread"));
  EXPECT_EQ(nullptr, FindDialog(viewer.pid(), "下载", Notice()));
  EXPECT_EQ("1/4", PageText());
  ::SendMessageA(viewer.main(), WM_COMMAND, kLastPage, 0);
  ASSERT_TRUE(ShowsPage("4/4")) << PageText();
  EXPECT_TRUE(WaitFor([&] { return ViewCentre() != kBackground; }));
  // Once closed, the notice does not come back for the document.
  ::PostMessageA(Notice(), WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitFor([&] { return Notice() == nullptr; }));
  ::SendMessageA(viewer.main(), WM_COMMAND, kPrevPage, 0);
  ASSERT_TRUE(ShowsPage("3/4")) << PageText();
  ::SendMessageA(viewer.main(), WM_COMMAND, kPrevPage, 0);
  ::Sleep(1000);
  EXPECT_EQ(nullptr, Notice());
  EXPECT_EQ("3/4", PageText());
  EXPECT_EQ(0, Recorded("Page2"));
  EXPECT_EQ(1, Recorded("Page3"));
  DWORD start = ::GetTickCount();
  EXPECT_TRUE(viewer.Close());
  EXPECT_LT(::GetTickCount() - start, 10000u);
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

// Printing a shortcut: pages that have not arrived are waited for, so that
// the printout is the document's, page for page; a download that breaks
// ends the print without a page.
class DownloadPrint : public DownloadViewer {
 protected:
  void SetUp() override {
    DownloadViewer::SetUp();
    output = dir + "printed.ps";
    reference = dir + "local.ps";
  }
  // Prints the served file itself from the command line into `reference`,
  // then points the printer at `output`.
  void PrintLocalCopy() {
    ASSERT_TRUE(printer::InstallPostScriptPrinter(reference));
    Viewer local;
    ASSERT_TRUE(local.Spawn(dir, dir, "/p \"" + served + "sample.wqb\""));
    ASSERT_TRUE(local.WaitEnd(30000));
    ASSERT_TRUE(Finished(reference));
    ASSERT_EQ(4, printer::CountPages(reference));
    ASSERT_TRUE(printer::InstallPostScriptPrinter(output));
  }
  static bool Finished(const std::string& path, int timeout = 5000) {
    return WaitFor([&] { return ReadAll(path).find("%%EOF") != std::string::npos; }, timeout);
  }
  // The job's setup and then each page's PostScript, without the title
  // line (it names the file printed).
  static std::vector<std::string> PostScriptPages(const std::string& path) {
    std::vector<std::string> parts(1);
    std::istringstream in(ReadAll(path));
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("%%Title:", 0) == 0) continue;
      if (line.rfind("%%Page:", 0) == 0) parts.emplace_back();
      parts.back() += line + "\n";
    }
    return parts;
  }
  void ExpectSamePages() {
    std::vector<std::string> printed = PostScriptPages(output), local = PostScriptPages(reference);
    ASSERT_EQ(local.size(), printed.size());
    for (size_t i = 0; i < local.size(); ++i)
      EXPECT_TRUE(local[i] == printed[i]) << (i ? "page " + std::to_string(i) : "setup");
  }
  // The wait before printing, with the text it shows; NULL when none came.
  HWND WaitWindow(std::string* text = nullptr, int timeout = 5000) {
    HWND found = nullptr;
    WaitFor(
        [&] {
          found = FindDialog(viewer.pid(), nullptr);
          return found && ::GetDlgItem(found, kPrintWaitText);
        },
        timeout);
    if (!found || !::GetDlgItem(found, kPrintWaitText)) return nullptr;
    if (text) *text = driver::WindowText(::GetDlgItem(found, kPrintWaitText));
    return found;
  }
  std::string SlowFromPage2(int rate) const {
    return "sample.wqb?mode=slow&rate=" + std::to_string(rate) +
           "&at=" + std::to_string(PageOffset(sample, 2));
  }

  std::string output, reference;
};

TEST_F(DownloadPrint, PagesStillToComeAreWaitedFor) {
  ASSERT_NO_FATAL_FAILURE(PrintLocalCopy());
  ASSERT_TRUE(Open(Shortcut("slow.hoz", server.Url(SlowFromPage2(80)))));
  ASSERT_TRUE(ShowsPage("1/4")) << PageText();
  ASSERT_EQ(0, Recorded("Page2"));
  ASSERT_TRUE(printer::PrintWithDialog(viewer.main(), viewer.pid()));
  std::string text;
  HWND wait = WaitWindow(&text);
  ASSERT_NE(nullptr, wait);
  EXPECT_EQ("正在下载第 2 页，下载完成后开始打印……", text);
  // The viewer keeps running meanwhile; its window takes no input.
  EXPECT_FALSE(::IsWindowEnabled(viewer.main()));
  EXPECT_EQ("1/4", PageText());
  EXPECT_EQ(-1, printer::CountPages(output));
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(wait); }, 30000));
  ASSERT_TRUE(Finished(output, 20000));
  EXPECT_EQ(1, Recorded("Page4"));
  ExpectSamePages();
  EXPECT_TRUE(::IsWindowEnabled(viewer.main()));
}

// The command line's print has no one watching: it waits too.
TEST_F(DownloadPrint, CommandLinePrintWaitsForThePages) {
  ASSERT_NO_FATAL_FAILURE(PrintLocalCopy());
  std::string shortcut = Shortcut("slow.hoz", server.Url(SlowFromPage2(400)));
  Viewer run;
  ASSERT_TRUE(run.Spawn(dir, dir, "/p \"" + shortcut + "\""));
  ASSERT_TRUE(run.WaitEnd(60000));
  ASSERT_TRUE(Finished(output));
  ExpectSamePages();
}

TEST_F(DownloadPrint, CancellingStopsTheWaitAndPrintsNothing) {
  ASSERT_TRUE(printer::InstallPostScriptPrinter(output));
  ASSERT_TRUE(Open(Shortcut("slow.hoz", server.Url(SlowFromPage2(40)))));
  ASSERT_TRUE(ShowsPage("1/4")) << PageText();
  ASSERT_TRUE(printer::PrintWithDialog(viewer.main(), viewer.pid()));
  HWND wait = WaitWindow();
  ASSERT_NE(nullptr, wait);
  ::PostMessageA(wait, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(wait); }));
  EXPECT_TRUE(WaitFor([&] { return ::IsWindowEnabled(viewer.main()) != FALSE; }));
  ::Sleep(500);
  EXPECT_EQ(nullptr, FindDialog(viewer.pid(), nullptr));
  EXPECT_EQ(-1, printer::CountPages(output));
  // The download goes on: the last page can be read.
  ::SendMessageA(viewer.main(), WM_COMMAND, kLastPage, 0);
  EXPECT_TRUE(ShowsPage("4/4", 60000)) << PageText();
}

// Page 2 comes slowly, page 3 never: the print ends at page 3 with the
// message, and nothing has gone to the printer.
TEST_F(DownloadPrint, ABrokenDownloadEndsThePrintWithoutAPage) {
  ASSERT_TRUE(printer::InstallPostScriptPrinter(output));
  std::string broken = SlowFromPage2(80) + "&cut=" + std::to_string(PageOffset(sample, 3) + 10);
  ASSERT_TRUE(Open(Shortcut("broken.hoz", server.Url(broken))));
  ASSERT_TRUE(ShowsPage("1/4")) << PageText();
  ASSERT_TRUE(printer::PrintWithDialog(viewer.main(), viewer.pid()));
  std::string text;
  ASSERT_NE(nullptr, WaitWindow(&text));
  EXPECT_EQ("正在下载第 2 页，下载完成后开始打印……", text);
  EXPECT_EQ("文档下载已中断，第 3 页未能下载，打印已取消。", TakeMessage());
  EXPECT_EQ(1, Recorded("Page2"));
  EXPECT_EQ(0, Recorded("Page3"));
  ::Sleep(500);
  EXPECT_EQ(-1, printer::CountPages(output));
  EXPECT_TRUE(::IsWindowEnabled(viewer.main()));
  EXPECT_EQ("1/4", PageText());
}

}  // namespace
