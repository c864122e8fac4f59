// Damaged and hostile files: every one opens or fails cleanly, and no
// table or buffer is written past its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageFixture.h"
#include "TypesetPages.h"

namespace {

using fixture::Family;
using fixture::Head;
using fixture::PageStream;

std::string FirstFamily(const std::string& name, const PageStream& s) {
  Head head;
  head.family = Family::kFirst;
  return fixture::Write(name, head, s);
}

// The extension in the name matters as much as the bytes, since both decide which variant the file
// is opened as.
struct DamagedCase {
  const char* name;
  std::string bytes;
};

class DamagedFileTest : public ::testing::TestWithParam<DamagedCase> {};

// Even an empty file has to open and report at least one page. The count stays below kMaxOffsets
// because the offset table also holds the end of the last page.
TEST_P(DamagedFileTest, OpensAndLoadsEveryPageWithoutFault) {
  std::string path = fixture::Write(GetParam().name, GetParam().bytes);
  TypesetPages doc(TypesetPages::kContainerBufferBytes);
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  EXPECT_GE(doc.GetPageCount(), 1);
  EXPECT_LT(doc.GetPageCount(), TypesetPages::kMaxOffsets);
  for (int i = 0; i < doc.GetPageCount(); ++i) {
    ASSERT_EQ(1, doc.LoadPage(i));
    EXPECT_LE(static_cast<size_t>(doc.GetPageWords()), TypesetPages::kContainerBufferBytes / 2);
    EXPECT_LE(doc.GetPagePictureCount(), TypesetPages::kMaxPictures);
    EXPECT_LE(doc.GetBuZiCount(), TypesetPages::kMaxBuZi);
  }
}

std::string Stream(Family family, const PageStream& s) {
  Head head;
  head.family = family;
  return fixture::Bytes(head, s);
}

// 0x800A takes 13 operand words in ManyPictures but gets three here, so the file ends inside the
// command.
PageStream Truncated() {
  PageStream s;
  s.Char(1, 0xB0A1).Cmd(0x800A, {1, 2, 3});
  return s;
}

// The operand 0xFFFF is far larger than the 1,000 words that follow it.
PageStream HugePolygon() {
  PageStream s;
  s.Cmd(0x802B, {0, 0xFFFF, 0}).Words(std::vector<uint16_t>(1000, 7)).EndPage();
  return s;
}

// In ManyPicturesLong this seventh operand is 3 for a name of three bytes packed into two words;
// here it is 0xFFFF with only 40 words behind it.
PageStream HugeName() {
  PageStream s;
  s.Cmd(0x810A, {1, 2, 3, 4, 5, 6, 0xFFFF}).Words(std::vector<uint16_t>(40, 0x4141));
  return s;
}

// The list runs to the end of the file, and its 300,000 words are more than the 204,800 a page
// buffer holds.
PageStream EndlessList() {
  PageStream s;
  s.Cmd(0x8013, {0}).Words(std::vector<uint16_t>(300000, 5));
  return s;
}

PageStream EndlessCharacters() {
  PageStream s;
  // The mask keeps every x-word below 0x8000; larger values would look like command words.
  for (int i = 0; i < 300000; ++i) s.Char(static_cast<uint16_t>(i & 0x7FFF), 0xB0A1);
  return s;
}

PageStream ManyPictures() {
  PageStream s;
  for (int i = 0; i < 300; ++i)
    s.Cmd(0x800A, {static_cast<uint16_t>(i), 0, 0, 0, 0, 'A', 0, 0, 0, 0, 0, 0, 0});
  s.EndPage();
  return s;
}

// Each supplementary character is followed by an ordinary one, which gives GetBuZiAfterChar a
// known character to find.
PageStream ManySupplementary() {
  PageStream s;
  for (int i = 0; i < 3000; ++i) s.Char(1, 0xFDA1).Char(2, 0xB0A1);
  s.EndPage();
  return s;
}

PageStream ManyPages() {
  PageStream s;
  for (int i = 0; i < 3000; ++i) s.EndPage();
  return s;
}

// Mixes two longer picture commands, one with a fixed name field and one with a counted name, and
// ends without an end-of-page command.
PageStream ManyPicturesLong() {
  PageStream s;
  for (int i = 0; i < 200; ++i)
    s.Cmd(0x809A, {1, 2, 3, 4, 5, 0, 0, 0, 0, 'B', 0, 0, 0, 0, 0, 0, 0});
  for (int i = 0; i < 200; ++i) s.Cmd(0x810A, {1, 2, 3, 4, 5, 0, 3, 0x4241, 0x43});
  return s;
}

// The same streams return under several extensions and families because each pairing opens as
// another variant: .S72 of the first family as 2, .dat of the second as 3 and a headerless .S2 as
// 0.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"empty.S72", ""},
        DamagedCase{"short_head.S72", std::string("\xB1\xB1\xB4\xF3", 4)},
        DamagedCase{"odd_byte.S72", Stream(Family::kFirst, Truncated()) + "x"},
        DamagedCase{"truncated.S72", Stream(Family::kFirst, Truncated())},
        DamagedCase{"truncated.dat", Stream(Family::kSecond, Truncated())},
        DamagedCase{"truncated.S2", Stream(Family::kNone, Truncated())},
        DamagedCase{"huge_polygon.S72", Stream(Family::kFirst, HugePolygon())},
        DamagedCase{"huge_name.S72", Stream(Family::kFirst, HugeName())},
        DamagedCase{"endless_list.S72", Stream(Family::kFirst, EndlessList())},
        DamagedCase{"endless_list.S2", Stream(Family::kNone, EndlessList())},
        DamagedCase{"endless_chars.S72", Stream(Family::kFirst, EndlessCharacters())},
        DamagedCase{"endless_chars.dat", Stream(Family::kSecond, EndlessCharacters())},
        DamagedCase{"many_pictures.S72", Stream(Family::kFirst, ManyPictures())},
        DamagedCase{"many_pictures.dat", Stream(Family::kSecond, ManyPictures())},
        DamagedCase{"many_pictures.S2", Stream(Family::kNone, ManyPictures())},
        DamagedCase{"many_long_pictures.S72", Stream(Family::kFirst, ManyPicturesLong())},
        DamagedCase{"many_buzi.S72", Stream(Family::kFirst, ManySupplementary())},
        DamagedCase{"many_pages.S72", Stream(Family::kFirst, ManyPages())}));

// 3,000 end commands overrun the table. With 2,047 pages the valid indexes run from 0 to 2046, so
// loading 2047 has to fail.
TEST(DamagedFile, PageTableHoldsAtMost2047Pages) {
  std::string path = FirstFamily("pages3000.S72", ManyPages());
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  EXPECT_EQ(TypesetPages::kMaxOffsets - 1, doc.GetPageCount());
  EXPECT_EQ(0, doc.LoadPage(TypesetPages::kMaxOffsets - 1));
}

// The first entries are kept and later ones dropped: ids count up from 0, so picture 127 still has
// id 127 after 300 were offered.
TEST(DamagedFile, ExcessPicturesAndSupplementaryCharactersAreDropped) {
  TypesetPages doc;
  std::string path = FirstFamily("excess.S72", ManyPictures());
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  ASSERT_EQ(1, doc.LoadPage(0));
  EXPECT_EQ(TypesetPages::kMaxPictures, doc.GetPagePictureCount());
  EXPECT_EQ(127, doc.GetPicture(127)->id);
  path = FirstFamily("excess_buzi.S72", ManySupplementary());
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  ASSERT_EQ(1, doc.LoadPage(0));
  EXPECT_EQ(TypesetPages::kMaxBuZi, doc.GetBuZiCount());
  char context[32];
  doc.GetBuZiAfterChar(1023, context);
  EXPECT_STREQ("\xB0\xA1", context);
}

TEST(DamagedFile, StreamLongerThanThePageBufferEndsThePage) {
  std::string path = FirstFamily("long_page.S72", EndlessCharacters());
  TypesetPages doc(TypesetPages::kContainerBufferBytes);
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  // 600,000 words: two full pages; the rest ends with the file, not with
  // an end command, so it is no page of its own.
  EXPECT_EQ(2, doc.GetPageCount());
  ASSERT_EQ(1, doc.LoadPage(0));
  // The page is cut at the buffer's 204,800 words. Two such pages take 409,600 of the 600,000
  // words, and the 190,400 left over are not counted.
  EXPECT_EQ(204800, doc.GetPageWords());
}

TEST(DamagedFile, TruncatedElementIsNotKept) {
  std::string path = FirstFamily("cut.S72", Truncated());
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  ASSERT_EQ(1, doc.LoadPage(0));
  // The character's two words remain; the command word and its three operands are dropped
  // together.
  EXPECT_EQ(2, doc.GetPageWords());
  EXPECT_EQ(0, doc.GetPagePictureCount());
}

}  // namespace
