#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(PvxDll, LoadsAndUnloads) {
  HMODULE dll = LoadLibraryA("PVXDLL.dll");
  ASSERT_NE(dll, nullptr) << GetLastError();
  EXPECT_TRUE(FreeLibrary(dll));
}

}  // namespace
