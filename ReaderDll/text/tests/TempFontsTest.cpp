#include <gtest/gtest.h>
#include <stdio.h>
#include <windows.h>

#include <string>

#include "TempFonts.h"

namespace {

std::string TempFolder() {
  char folder[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  return folder;
}

void Touch(const std::string& path) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fputs("font", f);
  fclose(f);
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(TempFonts, TrueTypeFilesAreDeleted) {
  std::string a = TempFolder() + "pvx_temp_a.ttf", b = TempFolder() + "pvx_temp_b.ttf";
  Touch(a);
  Touch(b);
  ASSERT_EQ(AddTempFont(TempTrueTypeFonts(), a.c_str()), 1);
  ASSERT_EQ(AddTempFont(TempTrueTypeFonts(), b.c_str()), 1);
  EXPECT_EQ(DeleteTempTrueTypeFonts(), 1);
  EXPECT_FALSE(Exists(a));
  EXPECT_FALSE(Exists(b));
  EXPECT_EQ(TempTrueTypeFonts(), nullptr);
}

TEST(TempFonts, Type1FilesAreFoundInTheTemporaryFolder) {
  std::string path = TempFolder() + "pvx_temp_c.pfb";
  Touch(path);
  ASSERT_EQ(AddTempFont(TempType1Fonts(), "pvx_temp_c"), 1);
  EXPECT_EQ(DeleteTempType1Fonts(), 1);
  EXPECT_FALSE(Exists(path));
  EXPECT_EQ(TempType1Fonts(), nullptr);
}

TEST(TempFonts, OverlongNamesAreRefused) {
  std::string name(300, 'x');
  EXPECT_EQ(AddTempFont(TempType1Fonts(), name.c_str()), 0);
  EXPECT_EQ(TempType1Fonts(), nullptr);
}

}  // namespace
