#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Driver.h"
#include "ReportListener.h"
#include "Stampel.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "WaitFor.h"

using driver::Viewer;

namespace {

// Stops the viewer's message-loop thread, which waits for messages inside
// the loop, and sends it on at `address` with the loop's frames below it.
bool SendLoopThreadTo(HANDLE thread, uintptr_t address) {
  if (::SuspendThread(thread) == static_cast<DWORD>(-1)) return false;
  CONTEXT context = {};
  context.ContextFlags = CONTEXT_CONTROL;
  bool ok = ::GetThreadContext(thread, &context);
  if (ok) {
#if defined(__i386__)
    context.Eip = static_cast<DWORD>(address);
#else
    context.Rip = static_cast<DWORD64>(address);
#endif
    ok = ::SetThreadContext(thread, &context);
  }
  ::ResumeThread(thread);
  return ok;
}

// An access violation on the loop thread at address 0, made without any
// help from the viewer. (A posted WM_TIMER naming a bogus timer procedure
// does not serve: Wine's DispatchMessage swallows every exception of a
// timer procedure, access violations and breakpoints alike.)
bool FaultLoopThread(HANDLE thread) { return SendLoopThreadTo(thread, 0); }

// Sends the loop thread into endless recursion (a call to itself, written
// into the viewer's memory): a stack overflow on that thread.
bool OverflowLoopThread(HANDLE process, HANDLE thread) {
  static const unsigned char kCallSelf[] = {0xE8, 0xFB, 0xFF, 0xFF, 0xFF};  // call $
  void* code = ::VirtualAllocEx(process, nullptr, sizeof(kCallSelf), MEM_COMMIT | MEM_RESERVE,
                                PAGE_EXECUTE_READWRITE);
  if (!code || !::WriteProcessMemory(process, code, kCallSelf, sizeof(kCallSelf), nullptr))
    return false;
  return SendLoopThreadTo(thread, reinterpret_cast<uintptr_t>(code));
}

class ViewerCrash : public ::testing::Test {
 protected:
  void SetUp() override { driver::ResetSettings(); }
  void TearDown() override { driver::ResetSettings(); }

  // Starts the viewer of folder dir and, once it idles in its message
  // loop, faults the loop thread; false when it did not start.
  bool StartAndFault(Viewer& v, const std::string& dir, bool overflow = false) {
    if (!v.StartFrom(dir, dir)) return false;
    // Idle in the loop once the splash screen has gone.
    WaitFor([&] { return v.FindPopup(400, 316) == nullptr; }, 6000);
    ::WaitForInputIdle(v.process(), 5000);
    return overflow ? OverflowLoopThread(v.process(), v.thread()) : FaultLoopThread(v.thread());
  }

  // As above, and waits for the viewer to end.
  bool StartAndFault(const std::string& dir, DWORD* exitCode) {
    Viewer v;
    return StartAndFault(v, dir) && v.WaitEnd(15000, exitCode);
  }

  // The whole path with the real agent: the fault, the report dialog, the
  // send button, the record at the report server named in "Stampel.ini",
  // and the viewer's end.
  void ExpectReportSent(const char* folder, bool overflow) {
    std::string dir = driver::CopyViewer(folder);
    ASSERT_TRUE(::CopyFileA((ProgramFolder() + "Faultpost.dll").c_str(),
                            (dir + "Faultpost.dll").c_str(), FALSE));
    ReportListener server(dir + "server\\");
    ASSERT_TRUE(server.WaitReady()) << "python3 report server did not start";
    ASSERT_TRUE(WriteReportServer(dir, "127.0.0.1", server.port()));
    Viewer v;
    ASSERT_TRUE(StartAndFault(v, dir, overflow));
    HWND dialog = v.WaitDialog("Lumiread", 20000);
    ASSERT_NE(nullptr, dialog);
    // Simplified Chinese, as the system is; restart not allowed.
    HWND restart = ::GetDlgItem(dialog, 1000);
    EXPECT_EQ("重起 Lumiread(&R)", driver::WindowText(restart));
    EXPECT_EQ(BST_UNCHECKED, ::SendMessageA(restart, BM_GETCHECK, 0, 0));
    EXPECT_FALSE(::IsWindowEnabled(restart));
    ::PostMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(v.WaitEnd(30000, &exitCode));
    EXPECT_EQ(0u, exitCode);
    ASSERT_TRUE(server.WaitConnections(1));
    std::vector<std::vector<unsigned char>> reports = server.Connections();
    ASSERT_EQ(1u, reports.size());
    const std::vector<unsigned char>& r = reports[0];
    ASSERT_EQ(240u, r.size());
    EXPECT_STREQ(GetProductGUID(), reinterpret_cast<const char*>(&r[4]));
    EXPECT_EQ(0x804, r[232] | r[233] << 8);
  }
};

TEST_F(ViewerCrash, FaultInLoopIsReportedToTheAgent) {
  std::string dir = driver::CopyViewer("lumiread-crash");
  ASSERT_TRUE(::CopyFileA((ProgramFolder() + "FaultpostProbe.dll").c_str(),
                          (dir + "Faultpost.dll").c_str(), FALSE));
  DWORD exitCode = 1;
  ASSERT_TRUE(StartAndFault(dir, &exitCode));
  EXPECT_EQ(0u, exitCode);
  std::vector<std::string> args = ReadFileLines(dir + "probe-sendbug.txt");
  ASSERT_EQ(9u, args.size());
  EXPECT_EQ(std::to_string(0x5EB0C0DEu), args[0]);  // what SetInitValues returned
  EXPECT_EQ("0", args[1]);
  EXPECT_EQ("0", args[2]);  // show the dialog
  EXPECT_EQ("0", args[3]);  // no owner window
  EXPECT_EQ("Lumiread", args[4]);
  EXPECT_EQ(0, lstrcmpiA((dir + "Lumiread.exe").c_str(), args[5].c_str())) << args[5];
  EXPECT_EQ("0", args[6]);   // no icon
  EXPECT_EQ("0", args[7]);   // restart not allowed
  EXPECT_EQ("-1", args[8]);  // the system's default language
}

TEST_F(ViewerCrash, FaultWithoutAgentEndsQuietly) {
  std::string dir = driver::CopyViewer("lumiread-crash-bare");
  DWORD exitCode = 1;
  ASSERT_TRUE(StartAndFault(dir, &exitCode));
  EXPECT_EQ(0u, exitCode);
  EXPECT_FALSE(FileExists(dir + "probe-sendbug.txt"));
}

TEST_F(ViewerCrash, FaultInLoopEndsInTheReportSent) {
  ExpectReportSent("lumiread-crash-report", false);
}

TEST_F(ViewerCrash, StackOverflowInLoopEndsInTheReportSent) {
#if !defined(__i386__)
  // 64-bit Wine needs more stack than the guard page leaves to dispatch an
  // overflow through some hundred thousand frameless calls, and ends the
  // process; FaultGuardTest covers the overflow itself on this build.
  GTEST_SKIP() << "32-bit only";
#endif
  ExpectReportSent("lumiread-crash-overflow", true);
}

}  // namespace
