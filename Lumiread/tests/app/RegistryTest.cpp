/*
 * Tests CRegistry against the live registry, under a scratch key in HKEY_CURRENT_USER that is
 * deleted before and after each test. Odd types and sizes are stored through the Windows API and
 * read back through CRegistry, while the round-trip test uses the class in both directions. A key
 * is selected with SetKey before stored values are read or written.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <shlwapi.h>

#include <string>

#include "Registry.h"

namespace {

const char kTestKey[] = "Software\\Norvane\\LumireadRegistryTest";

class Registry : public ::testing::Test {
 protected:
  void SetUp() override { ::SHDeleteKeyA(HKEY_CURRENT_USER, kTestKey); }
  void TearDown() override { ::SHDeleteKeyA(HKEY_CURRENT_USER, kTestKey); }
  // Stores the bytes as given and adds no terminator, so size must include the NUL when one is
  // wanted. A failed assertion here ends only this helper; the calling test goes on.
  void SetRaw(const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0,
                                               KEY_WRITE, nullptr, &key, nullptr));
    ::RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
    ::RegCloseKey(key);
  }
};

TEST_F(Registry, ConstructionDefaults) {
  CRegistry r;
  EXPECT_EQ(0, r.GetLastResult());
  EXPECT_EQ(HKEY_CURRENT_USER, r.GetRootKey());
  EXPECT_TRUE(r.GetLazyWrite());
  EXPECT_STREQ("", r.GetCurrentPath());
  EXPECT_STREQ("dflt", r.ReadString("Anything", "dflt"));
  EXPECT_EQ(static_cast<DWORD>(REG_NONE), r.GetDataType("Anything"));
}

TEST_F(Registry, RootKeys) {
  struct Case {
    HKEY root;
    bool accepted;
  } cases[] = {
      {HKEY_CLASSES_ROOT, true},
      {HKEY_CURRENT_USER, true},
      {HKEY_LOCAL_MACHINE, true},
      {HKEY_USERS, true},
      {HKEY_CURRENT_CONFIG, false},
      {HKEY_PERFORMANCE_DATA, false},
      {reinterpret_cast<HKEY>(0x1234), false},
      {nullptr, false},
  };
  // A fresh object per case starts at HKEY_CURRENT_USER, so a refused root shows as that default
  // and not as the previous case's root.
  for (const Case& c : cases) {
    CRegistry r;
    EXPECT_EQ(c.accepted, r.SetRootKey(c.root) != 0);
    EXPECT_EQ(c.accepted ? c.root : HKEY_CURRENT_USER, r.GetRootKey());
  }
}

TEST_F(Registry, SetKeyAndClose) {
  CRegistry r;
  EXPECT_FALSE(r.SetKey(kTestKey, FALSE));  // missing, not created
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, r.GetLastResult());
  EXPECT_STREQ("", r.GetCurrentPath());
  EXPECT_FALSE(r.SetKey("\\Software", TRUE));
  EXPECT_TRUE(r.SetKey(kTestKey, TRUE));
  EXPECT_STREQ(kTestKey, r.GetCurrentPath());
  EXPECT_TRUE(r.SetKey(kTestKey, FALSE));
  EXPECT_TRUE(r.SetKey("", FALSE));
  EXPECT_STREQ("", r.GetCurrentPath());
  // Root and lazy write are moved off their defaults first, so that the checks after Close prove
  // it resets them.
  r.SetRootKey(HKEY_LOCAL_MACHINE);
  r.SetLazyWrite(FALSE);
  EXPECT_TRUE(r.Close());
  EXPECT_EQ(HKEY_CURRENT_USER, r.GetRootKey());
  EXPECT_TRUE(r.GetLazyWrite());
}

TEST_F(Registry, ReadStringCases) {
  // The limit lies at 255 bytes with the NUL: 254 characters fit, while 255 characters take 256
  // bytes and give the default.
  const std::string s254(254, 'a'), s255(255, 'b'), s300(300, 'c');
  DWORD number = 42;
  SetRaw("Dword", REG_DWORD, &number, sizeof(number));
  SetRaw("Text", REG_SZ, "hello", 6);
  SetRaw("Unterminated", REG_SZ, "abcdef", 3);  // "abc" without its NUL
  SetRaw("Expand", REG_EXPAND_SZ, "%WINDIR%\\x", 11);
  SetRaw("Long254", REG_SZ, s254.c_str(), 255);
  SetRaw("Long255", REG_SZ, s255.c_str(), 256);
  SetRaw("Long300", REG_SZ, s300.c_str(), 301);
  SetRaw("Binary", REG_BINARY, "xy", 2);
  CRegistry r;
  ASSERT_TRUE(r.SetKey(kTestKey, FALSE));
  // The default D is expected for a wrong type, an overlong string and a missing value. Expandable
  // text comes back with %WINDIR% unexpanded.
  struct Case {
    const char* name;
    std::string expected;
  } cases[] = {
      {"Text", "hello"},         {"Dword", "D"},    {"Unterminated", "abc"},
      {"Expand", "%WINDIR%\\x"}, {"Long254", s254}, {"Long255", "D"},
      {"Long300", "D"},          {"Binary", "D"},   {"Missing", "D"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, std::string(r.ReadString(c.name, "D"))) << c.name;
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), r.GetDataType("Dword"));
}

TEST_F(Registry, TypedValuesRoundTrip) {
  CRegistry r;
  ASSERT_TRUE(r.SetKey(kTestKey, TRUE));
  EXPECT_TRUE(r.WriteString("S", "text"));
  EXPECT_TRUE(r.WriteDword("N", 7));
  EXPECT_TRUE(r.WriteDouble("F", 2.5));
  EXPECT_STREQ("text", r.ReadString("S", ""));
  EXPECT_EQ(7u, r.ReadDword("N", 0));
  // A value of another type yields the caller's default: S holds text here, and N below holds a
  // DWORD, not a double.
  EXPECT_EQ(9u, r.ReadDword("S", 9));
  EXPECT_DOUBLE_EQ(2.5, r.ReadDouble("F", 0));
  EXPECT_DOUBLE_EQ(1.0, r.ReadDouble("N", 1.0));
  EXPECT_TRUE(r.ValueExists("S"));
  EXPECT_EQ(3, r.GetValueCount());
  EXPECT_TRUE(r.DeleteValue("S"));
  EXPECT_FALSE(r.ValueExists("S"));
  CFont font, back;
  font.CreateFont(-12, 0, 0, 0, FW_BOLD, 1, 0, 0, 0, 0, 0, 0, 0, "Arial");
  EXPECT_TRUE(r.WriteFont("Font", &font));
  // LOGFONTA takes 60 bytes: five LONGs make 20, eight single-byte fields 8 and the face name 32.
  EXPECT_EQ(60u, r.GetDataSize("Font"));
  ASSERT_TRUE(r.ReadFont("Font", &back));
  LOGFONTA lf = {};
  ::GetObjectA(back.m_hObject, sizeof(lf), &lf);
  EXPECT_EQ(-12, lf.lfHeight);
  EXPECT_EQ(FW_BOLD, lf.lfWeight);
}

}  // namespace
