// Calls the three exports of Hanconv.dll through its import library and
// through names looked up at run time.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "Hanconv.h"

namespace {

using ConvertFn = int(WINAPI*)(BYTE*, int);
using UnicodeFn = int(WINAPI*)(const char*, WCHAR*);

// Holds one module reference per test, so addresses looked up by name stay valid until TearDown.
class ExportTest : public testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA("Hanconv.dll");
    ASSERT_NE(nullptr, module_);
  }
  void TearDown() override {
    // TearDown also runs after a failed load, when module_ is still null.
    if (module_) FreeLibrary(module_);
  }
  FARPROC Find(const char* name) { return GetProcAddress(module_, name); }

  HMODULE module_ = nullptr;
};

TEST_F(ExportTest, PlainNamesOnly) {
  for (const char* name : {"Hanconv", "Big52Gb", "Gb2Unicode"}) {
    EXPECT_NE(nullptr, Find(name)) << name;
  }
  // On 32-bit x86, standard-call names carry the argument byte count, here @8 for two 4-byte
  // parameters; the exports must not show it.
  for (const char* name :
       {"Hanconv@8", "_Hanconv@8", "Big52Gb@8", "Gb2Unicode@8"}) {
    EXPECT_EQ(nullptr, Find(name)) << name;
  }
}

TEST_F(ExportTest, CallsThroughStandardConvention) {
  auto hanconv = reinterpret_cast<ConvertFn>(Find("Hanconv"));
  auto big52gb = reinterpret_cast<ConvertFn>(Find("Big52Gb"));
  auto gb2unicode = reinterpret_cast<UnicodeFn>(Find("Gb2Unicode"));
  ASSERT_TRUE(hanconv && big52gb && gb2unicode);

  BYTE text[] = "abc\xD6\xD0\xCE\xC4";
  // The count of 7 leaves out the literal's closing NUL, which the string comparison below needs.
  EXPECT_EQ(7, hanconv(text, 7));
  EXPECT_EQ(std::string("abc\xA4\xA4\xA4\xE5"), reinterpret_cast<char*>(text));
  EXPECT_EQ(7, big52gb(text, 7));
  EXPECT_EQ(std::string("abc\xD6\xD0\xCE\xC4"), reinterpret_cast<char*>(text));

  WCHAR out[2] = {1, 1};
  EXPECT_EQ(0, gb2unicode("\xB0\xA1", out));
  EXPECT_EQ(0x554A, out[0]);
  EXPECT_EQ(0, out[1]);
}

// Calls the declared functions directly, so a header and import library that disagree on names
// fail at link time.
TEST(Import, LinksByDeclaredNames) {
  BYTE text[] = "\xB0\xEA";
  EXPECT_EQ(2, Big52Gb(text, 2));
  EXPECT_EQ(std::string("\xB9\xFA"), reinterpret_cast<char*>(text));
  // Starts from the B9 FA that the call above left in text.
  EXPECT_EQ(2, Hanconv(text, 2));
  EXPECT_EQ(std::string("\xB0\xEA"), reinterpret_cast<char*>(text));
  WCHAR out[2] = {1, 1};
  EXPECT_EQ(0, Gb2Unicode("A", out));
  EXPECT_EQ(L'A', out[0]);
}

}  // namespace
