// Printing end to end: the real program prints through Wine's PostScript
// driver into a file, with the stand-in reader library (whose call log
// shows the order of the reader calls) or the real one on the sample
// document.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DialogSearch.h"
#include "Driver.h"
#include "FakeReaderRun.h"
#include "Printer.h"
#include "TempFolder.h"
#include "ViewRun.h"
#include "WaitFor.h"

namespace {

const UINT kPrint = 57607, kPrintSetup = 57606, kLastPage = 32796, kTextTool = 32787,
           kImageTool = 32790, kSelectAll = 57642, kCopy = 57634;

// Lines of the PostScript file that set a dash pattern (the selection
// outline's dotted pen would set one).
int DashedPens(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return -1;
  int dashed = 0;
  char line[4096];
  while (fgets(line, sizeof(line), f))
    if (strstr(line, "setdash") && strncmp(line, "[] ", 3) != 0) ++dashed;
  fclose(f);
  return dashed;
}

// The reader calls of a print run: page changes, printer draws, redraws.
std::vector<std::string> PrintCalls(const std::vector<std::string>& log) {
  std::vector<std::string> calls;
  for (const std::string& line : log)
    if (line.rfind("WQBFILE_GetPage ", 0) == 0 || line == "WQBFILE_Draw 1" ||
        line == "WQBFILE_ReDraw 1")
      calls.push_back(line);
  return calls;
}

class Printing : public ViewRun {
 protected:
  Printing() : ViewRun("lumiread-print") {}
  void SetUp() override {
    ViewRun::SetUp();
    output_ = dir_ + "printed.ps";
    ASSERT_TRUE(printer::InstallPostScriptPrinter(output_));
  }
  bool PrintWithDialog() const { return printer::PrintWithDialog(viewer_.main(), viewer_.pid()); }
  bool Printed(int pages) const {
    return WaitFor([&] { return printer::CountPages(output_) == pages; }, 20000);
  }
  std::string output_;
};

TEST_F(Printing, EachPageIsDrawnByTheReaderForThePrinter) {
  Open({"size 300 400", "missing 2"}, 3);
  Command(kLastPage);
  ASSERT_TRUE(WaitFor([&] { return PageText() == "3/3"; }));
  Command(kImageTool);
  Command(kSelectAll);  // an outline on the screen, not on paper
  size_t mark = LogSize();
  ASSERT_TRUE(PrintWithDialog());
  ASSERT_TRUE(Printed(3)) << printer::CountPages(output_);
  // Page 2 cannot be loaded: it stays blank. The viewed page is current
  // again at the end.
  std::vector<std::string> expected = {"WQBFILE_GetPage 1", "WQBFILE_Draw 1", "WQBFILE_GetPage 2",
                                       "WQBFILE_GetPage 3", "WQBFILE_Draw 1", "WQBFILE_GetPage 3",
                                       "WQBFILE_ReDraw 1"};
  EXPECT_TRUE(WaitFor([&] { return PrintCalls(LogFrom(mark)) == expected; }));
  EXPECT_EQ(expected, PrintCalls(LogFrom(mark)));
  EXPECT_EQ("3/3", PageText());
  EXPECT_EQ(0, DashedPens(output_));
}

TEST_F(Printing, CommandLinePrintsAndEnds) {
  std::string doc = fakereader::WriteDocument(dir_, "print.wqb", {"size 300 400", "pages 4"});
  ASSERT_TRUE(viewer_.Spawn(dir_, dir_, "/p \"" + doc + "\""));
  EXPECT_TRUE(viewer_.WaitEnd(30000));
  EXPECT_EQ(4, printer::CountPages(output_));
  EXPECT_EQ(4, LogCount("WQBFILE_Draw 1"));
}

TEST_F(Printing, DocumentsWithoutPagesAreNotPrinted) {
  for (int pages : {0, -1}) {
    std::string doc =
        fakereader::WriteDocument(dir_, "empty.wqb", {"pages " + std::to_string(pages)});
    OpenPath(doc);
    EXPECT_TRUE(WaitFor([&] { return !ButtonEnabled(kPrint); })) << pages;
    ::PostMessageA(viewer_.main(), WM_COMMAND, kPrint, 0);
    Ticks();
    EXPECT_EQ(nullptr, FindDialog(viewer_.pid(), nullptr)) << pages;
    EXPECT_EQ(0, LogCount("WQBFILE_Draw 1"));
    EXPECT_TRUE(viewer_.Close());
  }
}

TEST_F(Printing, PrintSetupKeepsTheViewerWorking) {
  Open({}, 2);
  ::PostMessageA(viewer_.main(), WM_COMMAND, kPrintSetup, 0);
  HWND dlg = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (dlg = FindDialog(viewer_.pid(), nullptr)) != nullptr; }));
  ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dlg); }));
  ASSERT_TRUE(PrintWithDialog());
  EXPECT_TRUE(Printed(2));
}

// The real reader library on the sample document: its text goes to the
// clipboard in GB, and its pages to paper.
TEST_F(Printing, SampleDocumentCopiesAndPrints) {
  std::string built = ProgramFolder() + "samples\\sample.wqb";
  if (!FileExists(built)) GTEST_SKIP() << "no sample document in this build";
  std::string dir = driver::CopyViewer("lumiread-sample");
  std::string sample = dir + "sample.wqb";
  ASSERT_TRUE(::CopyFileA(built.c_str(), sample.c_str(), FALSE));
  dir_ = dir;  // the viewer runs from the copy with the real reader
  OpenPath(sample);
  ASSERT_TRUE(WaitFor([&] { return PageText() == "1/4"; })) << PageText();
  Command(kTextTool);
  Command(kSelectAll);
  {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
  }
  Command(kCopy);
  std::string text;
  ASSERT_TRUE(WaitFor([&] {
    if (!::OpenClipboard(nullptr)) return false;
    HANDLE data = ::GetClipboardData(CF_TEXT);
    if (data) {
      text = static_cast<const char*>(::GlobalLock(data));
      ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return !text.empty();
  }));
  EXPECT_NE(std::string::npos, text.find("数字文献阅读样张")) << text;
  EXPECT_NE(std::string::npos, text.find("第一章")) << text;
  ASSERT_TRUE(PrintWithDialog());
  EXPECT_TRUE(Printed(4)) << printer::CountPages(output_);
}

}  // namespace
