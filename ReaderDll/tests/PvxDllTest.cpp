/*
 * Loads the built PVXDLL.dll as a program would and checks that it comes up, brings t1lib.dll with
 * it and can be unloaded again.
 */
#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(PvxDll, LoadsAndUnloads) {
  HMODULE dll = LoadLibraryA("PVXDLL.dll");
  ASSERT_NE(dll, nullptr) << GetLastError();
  EXPECT_TRUE(FreeLibrary(dll));
}

// Loading the library starts the Type 1 rasteriser: it takes fonts.
TEST(PvxDll, StartsTheRasteriser) {
  HMODULE dll = LoadLibraryA("PVXDLL.dll");
  ASSERT_NE(dll, nullptr) << GetLastError();
  // The test does not load t1lib.dll itself, so a handle here means that PVXDLL.dll did.
  HMODULE t1 = GetModuleHandleA("t1lib.dll");
  ASSERT_NE(t1, nullptr);
  typedef int(__cdecl * AddFont)(const char*);
  AddFont add = reinterpret_cast<AddFont>(GetProcAddress(t1, "T1_AddFont"));
  ASSERT_NE(add, nullptr);
  EXPECT_GE(add("Z:\\usr\\share\\fonts\\type1\\urw-base35\\NimbusSans-Regular.t1"), 0);
  EXPECT_TRUE(FreeLibrary(dll));
}

}  // namespace
