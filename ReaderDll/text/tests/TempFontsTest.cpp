/*
 * Exercises the lists of temporary font files against real files in the temporary folder: adding a
 * path, writing font bytes to a named file, and deleting what a list holds. The TrueType and Type
 * 1 lists outlive a single test, so a test that fills one also empties it with the matching delete
 * call; otherwise the checks for a null list in other tests would fail.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <windows.h>

#include <string>

#include "TempFolder.h"
#include "TempFonts.h"

namespace {

// The four bytes "font" also serve as a fingerprint: OthersFilesAreLeftAlone reads them back to
// show that the file was not overwritten. A failed ASSERT here leaves only this helper, and the
// calling test goes on.
void Touch(const std::string& path) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fputs("font", f);
  fclose(f);
}

TEST(TempFonts, TrueTypeFilesAreDeleted) {
  std::string a = TempFolder() + "pvx_temp_a.ttf", b = TempFolder() + "pvx_temp_b.ttf";
  Touch(a);
  Touch(b);
  ASSERT_EQ(AddTempFont(TempTrueTypeFonts(), a.c_str()), 1);
  ASSERT_EQ(AddTempFont(TempTrueTypeFonts(), b.c_str()), 1);
  // The result is a success flag and no count: two files were added, yet 1 is expected.
  EXPECT_EQ(DeleteTempTrueTypeFonts(), 1);
  EXPECT_FALSE(FileExists(a));
  EXPECT_FALSE(FileExists(b));
  EXPECT_EQ(TempTrueTypeFonts(), nullptr);
}

TEST(TempFonts, Type1FilesAreDeleted) {
  std::string path = TempFolder() + "pvx_temp_c.pfb";
  Touch(path);
  ASSERT_EQ(AddTempFont(TempType1Fonts(), path.c_str()), 1);
  EXPECT_EQ(HasTempFont(TempType1Fonts(), path.c_str()), 1);
  EXPECT_EQ(DeleteTempType1Fonts(), 1);
  EXPECT_FALSE(FileExists(path));
  EXPECT_EQ(TempType1Fonts(), nullptr);
}

TEST(TempFonts, OverlongNamesAreRefused) {
  // Longer than the 260-character path buffers used below; a refused name must leave no entry
  // behind.
  std::string name(300, 'x');
  EXPECT_EQ(AddTempFont(TempType1Fonts(), name.c_str()), 0);
  EXPECT_EQ(TempType1Fonts(), nullptr);
}

// A file that cannot be opened reads as empty. The int keeps a 0xFF byte distinct from EOF.
std::string Contents(const std::string& path) {
  std::string out;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return out;
  for (int c; (c = fgetc(f)) != EOF;) out += static_cast<char>(c);
  fclose(f);
  return out;
}

// Files go to the temporary folder only, under a cleaned name and a hash of
// their bytes; the same bytes reuse their file, others get their own.
TEST(TempFonts, WrittenFilesAndTheirNames) {
  // sizeof counts the terminating zero, so each program is 10 bytes, and the comparisons of
  // contents below include that zero.
  const unsigned char a[] = "program A", b[] = "program B";
  char first[260], again[260], other[260], hostile[260];
  ASSERT_EQ(WriteTempFontFile(TempType1Fonts(), "Times-Roman", a, sizeof a, ".pfb", first), 1);
  ASSERT_EQ(WriteTempFontFile(TempType1Fonts(), "Times-Roman", a, sizeof a, ".pfb", again), 1);
  ASSERT_EQ(WriteTempFontFile(TempType1Fonts(), "Times-Roman", b, sizeof b, ".pfb", other), 1);
  ASSERT_EQ(
      WriteTempFontFile(TempType1Fonts(), "..\\..\\C:\\win.ini|*?", b, sizeof b, ".pfb", hostile),
      1);
  const std::string folder = TempFolder();
  for (const char* path : {first, other, hostile}) {
    EXPECT_EQ(std::string(path).substr(0, folder.size()), folder) << path;
    // No backslash after the folder prefix means that the file lies directly in the folder, not in
    // a subfolder.
    EXPECT_EQ(std::string(path).find('\\', folder.size()), std::string::npos) << path;
  }
  EXPECT_STREQ(first, again);
  EXPECT_STRNE(first, other);
  EXPECT_EQ(std::string(first).substr(folder.size(), 12), "Times-Roman-");
  // Dots, backslashes, the colon and "|*?" are dropped from the name, which leaves "Cwinini" and
  // the hyphen before the hash: 8 characters.
  EXPECT_EQ(std::string(hostile).substr(folder.size(), 8), "Cwinini-");
  EXPECT_EQ(Contents(first), std::string(reinterpret_cast<const char*>(a), sizeof a));
  EXPECT_EQ(Contents(other), std::string(reinterpret_cast<const char*>(b), sizeof b));
  DeleteTempType1Fonts();
  EXPECT_FALSE(FileExists(first));
  EXPECT_FALSE(FileExists(other));
}

// A file of the same name that the library did not make is neither
// overwritten nor deleted.
TEST(TempFonts, OthersFilesAreLeftAlone) {
  const unsigned char data[] = "program";
  char path[260];
  ASSERT_EQ(WriteTempFontFile(TempTrueTypeFonts(), "Foreign", data, sizeof data, ".ttf", path), 1);
  std::string ours = path;
  // Deleting frees the name, so that Touch can create a file at the very path the library would
  // choose again.
  DeleteTempTrueTypeFonts();
  Touch(ours);  // now someone else's
  ASSERT_EQ(WriteTempFontFile(TempTrueTypeFonts(), "Foreign", data, sizeof data, ".ttf", path), 1);
  EXPECT_NE(ours, path);
  EXPECT_EQ(Contents(ours), "font");
  DeleteTempTrueTypeFonts();
  EXPECT_TRUE(FileExists(ours));
  EXPECT_FALSE(FileExists(path));
  // The library leaves this file alone, so the test has to remove it.
  DeleteFileA(ours.c_str());
}

}  // namespace
