// The core's code tables against the system's code pages 936 and 950.
#include <gtest/gtest.h>
#include <windows.h>

#include "CodePageTables.h"

namespace {

// The cp936 code of u as the system writes it without best fit, kept only
// when it reads back as u; 0 for none.
int SystemGbCode(WCHAR u) {
  char bytes[4];
  BOOL usedDefault = FALSE;
  int n = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, &u, 1, bytes, sizeof(bytes), nullptr,
                              &usedDefault);
  if (n < 1 || n > 2 || usedDefault) return 0;
  WCHAR back[2] = {0, 0};
  if (MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes, n, back, 2) != 1 || back[0] != u) {
    return 0;
  }
  return n == 1 ? bytes[0] & 0xFF : (bytes[0] & 0xFF) << 8 | (bytes[1] & 0xFF);
}

TEST(CodePages, UnicodeToGbIsTheSystemsCp936) {
  int mismatches = 0;
  for (unsigned u = 1; u <= 0xFFFF; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    const int want = SystemGbCode(static_cast<WCHAR>(u));
    const int got = pvx::UnicodeToGb(static_cast<uint16_t>(u));
    if (got != want && ++mismatches <= 20) {
      ADD_FAILURE() << std::hex << "U+" << u << ": core " << got << ", system " << want;
    }
  }
  EXPECT_EQ(0, mismatches);
}

bool IsPrivate(unsigned u) { return u >= 0xE000 && u <= 0xF8FF; }

// Where the system gives a user glyph (the extension rows), the core may
// give the extension's own character instead.
TEST(CodePages, Big5ToUnicodeIsTheSystemsCp950WhereItIsDefined) {
  CPINFOEXW info = {};
  ASSERT_TRUE(GetCPInfoExW(950, 0, &info));
  int mismatches = 0, defined = 0;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail > 0x7E && trail < 0xA1) continue;
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      WCHAR want[2] = {0, 0};
      if (MultiByteToWideChar(950, MB_ERR_INVALID_CHARS, bytes, 2, want, 2) != 1 ||
          want[0] == info.UnicodeDefaultChar) {
        continue;
      }
      ++defined;
      const uint16_t got = pvx::Big5ToUnicode(lead, trail);
      if (IsPrivate(want[0]) && got != 0 && !IsPrivate(got)) continue;
      if (got != want[0] && ++mismatches <= 20) {
        ADD_FAILURE() << std::hex << "Big5 " << lead << trail << ": core " << got << ", system "
                      << want[0];
      }
    }
  }
  EXPECT_EQ(0, mismatches);
  // Far fewer would mean the system has no code page 950 to compare with.
  EXPECT_GT(defined, 13000);
}

}  // namespace
