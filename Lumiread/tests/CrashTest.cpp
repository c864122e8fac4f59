#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "Driver.h"

using driver::Viewer;

namespace {

// Stops the viewer's message-loop thread, which waits for messages inside
// the loop, and sends it on at address 0: an access violation on that thread
// with the loop's frames below it, made without any help from the viewer.
// (A posted WM_TIMER naming a bogus timer procedure does not serve: Wine's
// DispatchMessage swallows every exception of a timer procedure, access
// violations and breakpoints alike.)
bool FaultLoopThread(HANDLE thread) {
  if (::SuspendThread(thread) == static_cast<DWORD>(-1)) return false;
  CONTEXT context = {};
  context.ContextFlags = CONTEXT_CONTROL;
  bool ok = ::GetThreadContext(thread, &context);
  if (ok) {
#if defined(__i386__)
    context.Eip = 0;
#else
    context.Rip = 0;
#endif
    ok = ::SetThreadContext(thread, &context);
  }
  ::ResumeThread(thread);
  return ok;
}

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ViewerCrash : public ::testing::Test {
 protected:
  void SetUp() override { driver::ResetSettings(); }
  void TearDown() override { driver::ResetSettings(); }

  // Starts the viewer of folder dir, faults its message loop and waits for
  // it to end; false when it did not start or did not end.
  bool StartAndFault(const std::string& dir, DWORD* exitCode) {
    Viewer v;
    if (!v.StartFrom(dir, dir)) return false;
    // Idle in the loop once the splash screen has gone.
    driver::WaitFor([&] { return v.FindPopup(400, 316) == nullptr; }, 6000);
    ::WaitForInputIdle(v.process(), 5000);
    return FaultLoopThread(v.thread()) && v.WaitEnd(15000, exitCode);
  }
};

TEST_F(ViewerCrash, FaultInLoopIsReportedToTheAgent) {
  std::string dir = driver::CopyViewer("lumiread-crash");
  ASSERT_TRUE(::CopyFileA((driver::BinDir() + "FaultpostProbe.dll").c_str(),
                          (dir + "Faultpost.dll").c_str(), FALSE));
  DWORD exitCode = 1;
  ASSERT_TRUE(StartAndFault(dir, &exitCode));
  EXPECT_EQ(0u, exitCode);
  std::vector<std::string> args = Lines(dir + "probe-sendbug.txt");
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
  EXPECT_FALSE(driver::Exists(dir + "probe-sendbug.txt"));
}

}  // namespace
