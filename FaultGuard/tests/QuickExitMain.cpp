// Test main for programs that take many processor faults on purpose. Wine
// can block in the process's exit path (library detach) after that, once
// every result is printed; so the process ends directly with the result.
#include <gtest/gtest.h>
#include <stdio.h>
#include <windows.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  fflush(stdout);
  fflush(stderr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
  return result;
}
