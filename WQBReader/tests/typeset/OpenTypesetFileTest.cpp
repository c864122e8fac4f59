/*
 * Opens small fixture files and checks which variant is chosen, where pages begin, and what
 * loading, closing and reopening leave behind. Opening scans the stream for end-of-page commands
 * and fills a table of byte offsets, and LoadPage uses that table to fill the page buffer. The
 * variant decides whether the scan starts behind a 64-byte head or at 0, and where the page size
 * comes from, so a wrong choice shows up in offsets and sizes too.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "PageFixture.h"
#include "TypesetPages.h"

namespace {

using fixture::Family;
using fixture::Head;
using fixture::PageStream;

// The x-words 100, 200 and 300 mark the pages, so the first word of the page buffer tells which
// page was loaded.
PageStream ThreePages() {
  PageStream s;
  s.Char(100, 0xB0A1).EndPage().Char(200, 0xB0A2).EndPage().Char(300, 0xB0A3).EndPage();
  s.EndDocument();
  return s;
}

struct VariantCase {
  const char* name;
  Family family;
  int type;
};

class VariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(VariantTest, ChosenByExtensionAndMagic) {
  const VariantCase& c = GetParam();
  Head head;
  head.family = c.family;
  head.width = 5936;
  head.height = 8000;
  std::string path = fixture::Write(c.name, head, ThreePages());
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  EXPECT_EQ(c.type, doc.GetDocType()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Files, VariantTest,
                         ::testing::Values(VariantCase{"first.S2", Family::kFirst, 1},
                                           VariantCase{"first_lower.s2", Family::kFirst, 1},
                                           VariantCase{"first.dat", Family::kFirst, 2},
                                           VariantCase{"first.S72", Family::kFirst, 2},
                                           VariantCase{"second.PS2", Family::kSecond, 3},
                                           VariantCase{"second.S2", Family::kSecond, 0},
                                           VariantCase{"plain.S72", Family::kOther, 1},
                                           VariantCase{"plain.ps2", Family::kOther, 4},
                                           VariantCase{"other.dat", Family::kOther, 0},
                                           VariantCase{"plain.S2", Family::kNone, 0},
                                           VariantCase{"plain.dat", Family::kNone, 0},
                                           VariantCase{"plain.S2.bak", Family::kNone, 0}));

// The extension is in lower case and the buffer is writable, so folding case in place would show
// up as a changed string.
TEST(OpenTypesetFile, LeavesTheCallersPathAlone) {
  Head head;
  head.family = Family::kOther;
  std::string path = fixture::Write("lower_case.s72", head, ThreePages());
  std::string copy = path;
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(&copy[0]));
  EXPECT_EQ(path, copy);
}

TEST(OpenTypesetFile, OnlyTheExtensionChoosesTheVariant) {
  // ".S2" inside the name but not as its extension.
  std::string path = fixture::Write("pages.S2_plain.dat", Head(), ThreePages());
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  EXPECT_EQ(0, doc.GetDocType());
  // The stream has no 0x8003 command to take a size from, so the width stays 0.
  EXPECT_EQ(0u, doc.GetFileHeader().width);
}

TEST(OpenTypesetFile, FolderNamesDoNotChooseTheVariant) {
  std::string folder = fixture::Folder("book.S2");
  // Write puts the temporary folder in front of the name again, so that part of the path is cut
  // off here.
  std::string name = folder.substr(fixture::Path("").size()) + "page.dat";
  std::string path = fixture::Write(name, Head(), ThreePages());
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  EXPECT_EQ(0, doc.GetDocType());
  EXPECT_EQ(0u, doc.GetPageOffset(0));
  EXPECT_EQ(3, doc.GetPageCount());
}

// Each page is 4 words or 8 bytes, so the offsets behind the 64-byte head are 64, 72 and 80. The
// entry after the last page, 88, is where it ends, and the end-of-document word adds no page.
TEST(OpenTypesetFile, CountsPagesByTheirEndCommands) {
  Head head;
  head.family = Family::kFirst;
  std::string path = fixture::Write("three.S72", head, ThreePages());
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  EXPECT_EQ(3, doc.GetPageCount());
  EXPECT_EQ(64u, doc.GetPageOffset(0));
  EXPECT_EQ(64u + 8, doc.GetPageOffset(1));  // character, end: 4 words each
  EXPECT_EQ(64u + 16, doc.GetPageOffset(2));
  EXPECT_EQ(64u + 24, doc.GetPageOffset(3));
  EXPECT_EQ(0, doc.CurPage());
}

// The end of the file closes the page: two characters are 4 words, so it ends at 64 + 8.
TEST(OpenTypesetFile, StreamWithoutEndIsOnePage) {
  PageStream s;
  s.Char(100, 0xB0A1).Char(200, 0xB0A2);
  Head head;
  head.family = Family::kFirst;
  std::string path = fixture::Write("open_end.S2", head, s);
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  EXPECT_EQ(1, doc.GetPageCount());
  EXPECT_EQ(64u + 8, doc.GetPageOffset(1));
  ASSERT_EQ(1, doc.LoadPage(0));
  EXPECT_EQ(4, doc.GetPageWords());
}

TEST(OpenTypesetFile, HeaderlessStreamTakesItsSizeFromItsFirstWords) {
  PageStream s;
  // Only the second word of each pair supplies a value, in the order width, height, x origin, y
  // origin. The pairs stay part of page 0, whose offset is 0.
  s.Words({0x8003, 600, 0x8003, 800, 0x8001, 40, 0x8001, 30});
  s.Char(100, 0xB0A1).EndPage().EndDocument();
  std::string path = fixture::Write("headerless.S2", Head(), s);
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  EXPECT_EQ(0, doc.GetDocType());
  EXPECT_EQ(600, doc.GetFileHeader().width);
  EXPECT_EQ(800, doc.GetFileHeader().height);
  EXPECT_EQ(40, doc.GetFileHeader().originX);
  EXPECT_EQ(30, doc.GetFileHeader().originY);
  EXPECT_EQ(0u, doc.GetPageOffset(0));
  EXPECT_EQ(1, doc.GetPageCount());
}

// The scan and the load must count from the same base; otherwise the buffer would not begin with
// the x-words 100 and 200.
TEST(OpenTypesetFile, FileOfUnknownKindStartsAtZeroForScanAndLoad) {
  PageStream s;
  s.Char(100, 0xB0A1).EndPage().Char(200, 0xB0A2).EndPage().EndDocument();
  std::string path = fixture::Write("unknown.bin", Head(), s);
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  EXPECT_EQ(0u, doc.GetPageOffset(0));
  ASSERT_EQ(2, doc.GetPageCount());
  ASSERT_EQ(1, doc.LoadPage(0));
  EXPECT_EQ(100, doc.GetPageBuffer()[0]);
  ASSERT_EQ(1, doc.LoadPage(1));
  EXPECT_EQ(200, doc.GetPageBuffer()[0]);
}

// Here the size comes from the two 0x8003 commands, width first, and each value grows by 20: 600
// becomes 620 and 800 becomes 820. A headerless .S2 takes 600 and 800 unchanged.
TEST(OpenTypesetFile, HeaderlessFileOfUnknownKindSizesItselfFrom0x8003) {
  PageStream s;
  s.Cmd(0x8003, {600}).Cmd(0x8003, {800}).Char(100, 0xB0A1).EndPage().EndDocument();
  std::string path = fixture::Write("sized.bin", Head(), s);
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  EXPECT_EQ(620, doc.GetFileHeader().width);
  EXPECT_EQ(820, doc.GetFileHeader().height);
}

TEST(OpenTypesetFile, MissingFileFailsAndChangesNothing) {
  TypesetPages doc;
  EXPECT_EQ(0, doc.OpenTypesetFile(fixture::Path("no_such_file.S2").c_str()));
  EXPECT_EQ(0, doc.GetPageCount());
  EXPECT_EQ(0, doc.OpenTypesetFile(nullptr));
}

TEST(OpenTypesetFile, OverlongPathFails) {
  std::string path(300, 'a');
  TypesetPages doc;
  EXPECT_EQ(0, doc.OpenTypesetFile(path.c_str()));
}

// A refused index leaves the loaded page as it was: page 2 stays current, its marker 300 stays in
// the buffer and its length stays 8 bytes.
TEST(LoadPage, RefusesIndexesOutsideThePages) {
  Head head;
  head.family = Family::kFirst;
  std::string path = fixture::Write("bounds.S72", head, ThreePages());
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  ASSERT_EQ(1, doc.LoadPage(2));
  EXPECT_EQ(0, doc.LoadPage(-1));
  EXPECT_EQ(0, doc.LoadPage(3));
  EXPECT_EQ(2, doc.CurPage());
  EXPECT_EQ(300, doc.GetPageBuffer()[0]);
  EXPECT_EQ(8, doc.GetPageLength());
}

TEST(CloseTypesetFile, ResetsRatioAndResolution) {
  Head head;
  head.family = Family::kFirst;
  std::string path = fixture::Write("close.S72", head, ThreePages());
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  // Both values are moved off their defaults first, so that the return to ratio 1 and 72 dpi can
  // be seen.
  doc.SetDisplayRatio(2.0f);
  doc.SetResolution(300, 300);
  doc.CloseTypesetFile();
  EXPECT_EQ(1.0f, doc.GetDisplayRatio());
  EXPECT_EQ(72, doc.ScaleX());
  EXPECT_EQ(0, doc.GetPageCount());
  EXPECT_EQ(0, doc.LoadPage(0));
}

// The files hold three pages and one, so a count of 1 shows that the page table was replaced and
// not extended.
TEST(OpenTypesetFile, SecondOpenReplacesTheFirst) {
  Head head;
  head.family = Family::kFirst;
  std::string first = fixture::Write("reopen_a.S72", head, ThreePages());
  PageStream one;
  one.Char(7, 0xB0A1).EndPage().EndDocument();
  std::string second = fixture::Write("reopen_b.S72", head, one);
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(first.c_str()));
  ASSERT_EQ(1, doc.OpenTypesetFile(second.c_str()));
  EXPECT_EQ(1, doc.GetPageCount());
  // The first file is closed: it can be removed on every platform.
  EXPECT_EQ(0, remove(first.c_str()));
}

TEST(TypesetPages, DestructorClosesTheFile) {
  Head head;
  head.family = Family::kFirst;
  std::string path = fixture::Write("destroyed.S72", head, ThreePages());
  {
    // The inner scope ends the document's life before the file is removed. Windows refuses to
    // remove a file that is still open this way, while POSIX systems allow it, so the check has
    // force on Windows.
    TypesetPages doc;
    ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  }
  EXPECT_EQ(0, remove(path.c_str()));
}

}  // namespace
