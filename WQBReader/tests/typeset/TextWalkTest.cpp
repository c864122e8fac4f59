/*
 * Checks the walk over a loaded page and what is built on it: text taken by rectangle or between
 * two points, and searching. Page puts a word stream straight into a document, and NextTextElement
 * then returns one character at a time, updating pen, offset and font in the document state from
 * the commands it passes. Text extraction turns special codes into plain text, places characters
 * by pen and type size, and records the ones it takes as marks. Marks last until the next search,
 * extraction or page change, and the final test covers the names and rectangles of pictures.
 */
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "PageFixture.h"
#include "TypesetPages.h"

namespace {

using fixture::PageStream;

// In variant 2 these special codes become one byte of text, the second byte less 0x80: 0xE1 gives
// 0x61, the letter a.
const uint16_t kA = 0xA3E1, kB = 0xA3E2, kX = 0xA3F8, kY = 0xA3F9;  // a b x y
const uint16_t kCapA = 0xA3C1, kCapB = 0xA3C2;                      // A B

// A document holding one page of the given variant (no file).
class Page {
 public:
  Page(int variant, const PageStream& s) {
    std::string bytes = fixture::Bytes(fixture::Head(), s);
    doc.SetDocType(variant);
    // The byte string ends with the constructor, so the tests rely on the document holding its own
    // copy of the page.
    doc.SetPageData(bytes.data(), static_cast<int>(bytes.size()));
  }
  struct Element {
    std::string code;
    int x, y;
  };
  std::vector<Element> Walk() {
    std::vector<Element> out;
    // Room for a two-byte code and the terminating zero.
    char code[3];
    // Each call goes on from the pointer the last one returned, and null ends the walk. The pen
    // has to be read before the next call moves it.
    for (const uint16_t* p = doc.NextTextElement(doc.GetPageBuffer(), code); p;
         p = doc.NextTextElement(p, code)) {
      out.push_back({code, doc.State().penX, doc.State().penY});
    }
    return out;
  }
  TypesetPages doc;
};

TEST(NextTextElement, ReturnsCharactersInStreamOrderWithTheirPositions) {
  PageStream s;
  s.Cmd(0x8001, {200}).Char(100, 0xB0A1).Cmd(0x8067, {10}).Char(150, 0xB0A2).Char(200, 0xB0A3);
  s.Cmd(0x8001, {400}).Char(100, 0xB0A4).EndPage();
  Page page(2, s);
  auto e = page.Walk();
  ASSERT_EQ(4u, e.size());
  // The line position 200 applies until 0x8067 adds 10. The next 0x8001 sets 400 and drops that
  // adjustment.
  EXPECT_EQ("\xB0\xA1", e[0].code);
  EXPECT_EQ(100, e[0].x);
  EXPECT_EQ(200, e[0].y);
  EXPECT_EQ(150, e[1].x);
  EXPECT_EQ(210, e[1].y);  // the adjustment stays for the rest of the line
  EXPECT_EQ(210, e[2].y);
  EXPECT_EQ(400, e[3].y);
}

TEST(NextTextElement, NoOperandComesBackAsACharacter) {
  PageStream s;
  // The operands hold pairs such as 0x0100, 0xB0A1 that would pass for characters. If a command
  // were measured too short, one of them would come back from the walk.
  s.Cmd(0x800A, {1, 0x0100, 0xB0A1, 4, 5, 0x0200, 0xB0A2, 0, 0, 0, 0, 0, 0});
  s.Cmd(0x8028, {0, 0, 0, 0, 0, 0xFFFF, 0xB0A3});
  s.Cmd(0x8013, {0, 0x0100, 0xB0A4, 0xFF00, 0});
  s.Cmd(0x810A, {1, 2, 3, 4, 5, 0, 3, 0x0100, 0xB0A5});
  s.Cmd(0x80F7, {0x0100, 0xB0A6, 0}).Char(7, 0xB0A7).EndPage();
  Page page(1, s);
  auto e = page.Walk();
  ASSERT_EQ(1u, e.size());
  EXPECT_EQ("\xB0\xA7", e[0].code);
}

TEST(NextTextElement, PositionWordsAndCommandsAfterAnXWord) {
  PageStream s;
  // 50, 60 and 70 have no character code behind them and are passed over. 0x80A1 is taken as a
  // command with one operand, not as the code belonging to 70.
  s.Words({50, 60}).Cmd(0x8001, {300}).Words({70, 0x80A1, 0}).Char(80, 0xB0A1);
  Page page(2, s);
  auto e = page.Walk();
  ASSERT_EQ(1u, e.size());
  EXPECT_EQ(80, e[0].x);
  EXPECT_EQ(300, e[0].y);
}

TEST(NextTextElement, EndsWithThePageDataEvenWithoutEndCommand) {
  PageStream s;
  // 0x800B needs more operands than the two left here, so the walk stops at it and the two
  // characters before it still count.
  s.Char(1, 0xB0A1).Char(2, 0xB0A2).Cmd(0x800B, {1, 2});  // cut short
  Page page(3, s);
  EXPECT_EQ(2u, page.Walk().size());
}

TEST(NextTextElement, OffsetsOfTheTwoForms) {
  PageStream s;
  // Two offsets are pushed and one is taken back. Variant 2 returns to the first pair, 0x4010 and
  // 5.
  s.Cmd(0x801A, {0, 0x4010, 5}).Cmd(0x801A, {0, 3, 3}).Cmd(0x801B, {0}).Char(1, 0xB0A1);
  Page first(1, s);
  first.Walk();
  EXPECT_EQ(0, first.doc.State().offsetX);  // 0x801B empties the stack at once
  Page second(2, s);
  second.Walk();
  EXPECT_EQ(0x4010, second.doc.State().offsetX);
  EXPECT_EQ(5, second.doc.State().offsetY);
  PageStream masked;
  masked.Cmd(0x801A, {0, 0x4010, 5}).Char(1, 0xB0A1);
  Page m(0, masked);
  m.Walk();
  // Variant 0 keeps only the low part of the operand: 0x4010 becomes 0x10.
  EXPECT_EQ(0x10, m.doc.State().offsetX);
}

// Two lines of two characters, type size 100/289 inch (24 pixels at 72 dpi).
PageStream TwoLines() {
  PageStream s;
  s.Cmd(0x8070, {100}).Cmd(0x8071, {100});
  // At 72 dpi, x 1000 and 1300 land on pixels 97 and 126, and the lines on 194 and 291.
  s.Cmd(0x8001, {2000}).Char(1000, 0xB0A1).Char(1300, 0xB0A2);
  s.Cmd(0x8001, {3000}).Char(1000, 0xB0A3).Char(1300, 0xB0A4).EndPage();
  return s;
}

TEST(GetText, TakesCharactersWhoseCentreIsInside) {
  Page page(2, TwoLines());
  char text[64];
  // With cells 24 pixels wide the centres lie at about 109 and 138. A right edge of 140 takes
  // both, 120 only the first, and a left edge of 110 only the second.
  EXPECT_EQ(4, page.doc.GetText({0, 0, 140, 250}, text, sizeof text));
  EXPECT_STREQ("\xB0\xA1\xB0\xA2", text);
  EXPECT_EQ(2u, page.doc.Marks().size());
  EXPECT_EQ(1000, page.doc.Marks()[0].x);
  EXPECT_EQ(2, page.doc.GetText({0, 0, 120, 250}, text, sizeof text));
  EXPECT_EQ(4, page.doc.GetText({110, 0, 140, 400}, text, sizeof text));  // a column
  EXPECT_STREQ("\xB0\xA2\xB0\xA4", text);
}

TEST(GetText, LengthLimitCutsAtACharacter) {
  Page page(2, TwoLines());
  char text[64];
  // Two characters need 4 bytes and the terminating zero a fifth, so only one fits into 4.
  EXPECT_EQ(2, page.doc.GetText({0, 0, 500, 500}, text, 4));
  EXPECT_STREQ("\xB0\xA1", text);
  // A length of 1 has room for nothing but the terminating zero.
  EXPECT_EQ(0, page.doc.GetText({0, 0, 500, 500}, text, 1));
  EXPECT_STREQ("", text);
}

TEST(GetText, DoesNotDependOnTheLastRendering) {
  Page page(2, TwoLines());
  // Offset, scroll and corner are left as a rendering might leave them; the result must match that
  // of an untouched state.
  page.doc.State().offsetX = 500;
  page.doc.State().scrollX = 300;
  page.doc.State().devLeft = 40;
  char text[64];
  EXPECT_EQ(4, page.doc.GetText({0, 0, 140, 250}, text, sizeof text));
}

TEST(GetText, SpecialCodesBecomePlainText) {
  PageStream s;
  s.Cmd(0x8070, {100}).Cmd(0x8071, {100}).Cmd(0x8001, {100}).Char(100, kCapA).Char(400, 0xB0A1);
  Page page(2, s);
  char text[64];
  EXPECT_EQ(3, page.doc.GetText({0, 0, 500, 500}, text, sizeof text));
  EXPECT_STREQ("A\xB0\xA1", text);
}

TEST(GetTextInPoints, BreaksLinesInReadingOrder) {
  Page page(2, TwoLines());
  char text[64];
  // Four characters of two bytes and the line break make 10 bytes. The line break gets no mark, so
  // there are 4 marks.
  EXPECT_EQ(10, page.doc.GetTextInPoints({0, 0}, {500, 500}, text, sizeof text));
  EXPECT_STREQ("\xB0\xA1\xB0\xA2\r\n\xB0\xA3\xB0\xA4", text);
  EXPECT_EQ(4u, page.doc.Marks().size());
}

TEST(GetTextInPoints, StopsAtTheEndPoint) {
  Page page(2, TwoLines());
  char text[64];
  // From the first character to the end of the first line.
  EXPECT_EQ(4, page.doc.GetTextInPoints({90, 190}, {200, 200}, text, sizeof text));
  EXPECT_STREQ("\xB0\xA1\xB0\xA2", text);
  EXPECT_EQ(0, page.doc.GetTextInPoints({600, 600}, {700, 700}, text, sizeof text));
}

TEST(GetTextInPoints, SpaceWhereTheCaseChanges) {
  PageStream s;
  s.Cmd(0x8070, {100}).Cmd(0x8071, {100}).Cmd(0x8001, {1000});
  s.Char(1000, kA).Char(1100, kB).Char(1200, kCapA).Char(1300, kCapB).EndPage();
  Page page(2, s);
  char text[64];
  // The letters are evenly spaced, so the fifth byte is a space put in where lower case turns to
  // upper case.
  EXPECT_EQ(5, page.doc.GetTextInPoints({0, 0}, {500, 500}, text, sizeof text));
  EXPECT_STREQ("ab AB", text);
}

PageStream Letters(std::initializer_list<uint16_t> codes) {
  PageStream s;
  uint16_t x = 100;
  // The position grows before it is used, so the first letter stands at 200.
  for (uint16_t c : codes) s.Char(x += 100, c);
  return s;
}

struct MarkCase {
  std::vector<uint16_t> page;
  const char* search;
  // Matches count occurrences and marks count characters: finding "ab" twice gives 2 and 4.
  int matches;
  size_t marks;
};

class MarkStringTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkStringTest, FindsEveryOccurrence) {
  const MarkCase& c = GetParam();
  PageStream s;
  uint16_t x = 100;
  for (uint16_t code : c.page) s.Char(x += 100, code);
  Page page(2, s);
  EXPECT_EQ(c.matches, page.doc.MarkString(c.search)) << c.search;
  EXPECT_EQ(c.marks, page.doc.Marks().size());
}

// After a false start the search must try again from the next character, as in a, a, b. Spaces in
// the search text are ignored, so "a b" finds ab, while text that is empty or holds only spaces
// finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Searches, MarkStringTest,
    ::testing::Values(MarkCase{{kX, kA, kB, kY}, "ab", 1, 2}, MarkCase{{kA, kA, kB}, "ab", 1, 2},
                      MarkCase{{kA, kB, kA, kB}, "ab", 2, 4}, MarkCase{{kA, kB}, "a b", 1, 2},
                      MarkCase{{kA, kB}, "ba", 0, 0}, MarkCase{{kA, kB}, "", 0, 0},
                      MarkCase{{kA, kB}, "  ", 0, 0},
                      MarkCase{{0xB0A1, kA, 0xB0A1}, "\xB0\xA1", 2, 2}));

// Font state words a command leaves for the next character.
struct StateCase {
  int variant;
  std::vector<uint16_t> command;
  // A pointer to member lets one test body check whichever font field a case names.
  int16_t wqb::FontState::*field;
  int16_t value;
};

class WalkStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(WalkStateTest, CommandSetsTheFontState) {
  const StateCase& c = GetParam();
  PageStream s;
  s.Words(c.command).Char(1, 0xB0A1).EndPage();
  Page page(c.variant, s);
  ASSERT_EQ(1u, page.Walk().size());
  EXPECT_EQ(c.value, page.doc.State().font.*c.field) << std::hex << c.command[0];
}

// Sizes are cut to whole units: 72 * 289 / 742 gives 28, and 0x8042 halves its operands, so 61
// becomes 30.
INSTANTIATE_TEST_SUITE_P(
    Commands, WalkStateTest,
    ::testing::Values(StateCase{2, {0x8002, 0x0C45}, &wqb::FontState::fontNumber, 3},
                      // Type-size codes 2 and 5 (72 and 108 page units) in font units.
                      StateCase{2, {0x8002, 0x0C45}, &wqb::FontState::width, 72 * 289 / 742},
                      StateCase{2, {0x8002, 0x0C45}, &wqb::FontState::height, 108 * 289 / 742},
                      StateCase{2, {0x8042, 0, 61, 80}, &wqb::FontState::width, 30},
                      StateCase{2, {0x8042, 0, 61, 80}, &wqb::FontState::height, 40},
                      StateCase{3, {0x8070, 55}, &wqb::FontState::width, 55},
                      StateCase{3, {0x8071, 66}, &wqb::FontState::height, 66},
                      StateCase{4, {0x8018, 0}, &wqb::FontState::vertical, 1},
                      StateCase{4, {0x8018, 0, 0x8019, 0}, &wqb::FontState::vertical, 0},
                      StateCase{2, {0x801C, 9}, &wqb::FontState::fontNumber, 9},
                      StateCase{2, {0x801D, 8}, &wqb::FontState::secondFont, 8},
                      StateCase{0, {0x801C, 9}, &wqb::FontState::fontNumber, 9},
                      StateCase{0, {0x8018, 0}, &wqb::FontState::vertical, 1}));

TEST(NextTextElement, FirstFormTakesThePageSizeOfAHeaderlessStream) {
  PageStream s;
  s.Cmd(0x8003, {0}).Cmd(0x8003, {500}).Cmd(0x8003, {700}).Cmd(0x8003, {900}).Char(1, 0xB0A1);
  Page first(0, s);
  first.Walk();
  // The second and third values give width and height, each with 20 added: 500 becomes 520 and 700
  // becomes 720. The 900 after them changes nothing.
  EXPECT_EQ(520, first.doc.GetFileHeader().width);
  EXPECT_EQ(720, first.doc.GetFileHeader().height);
  Page second(2, s);
  second.Walk();
  // Variant 2 leaves the head alone, so the width stays 0.
  EXPECT_EQ(0, second.doc.GetFileHeader().width);
}

TEST(GetTextInPoints, FirstFullWidthCapitalKeepsItsWidth) {
  // 72 dpi: a cell is 24 pixels, a special code 18, a capital letter 23;
  // the letters stand 14 pixels apart.
  PageStream s;
  s.Cmd(0x8070, {100}).Cmd(0x8071, {100}).Cmd(0x8001, {1000});
  s.Char(855, kA).Char(1000, kCapA).Char(1145, kA).EndPage();
  Page page(2, s);
  char text[64];
  // From the capital: 14 pixels is more than 70 percent of 18.
  EXPECT_EQ(3, page.doc.GetTextInPoints({100, 100}, {500, 500}, text, sizeof text));
  EXPECT_STREQ("A a", text);
  // From the letter before it: the capital is 23 pixels wide.
  EXPECT_EQ(4, page.doc.GetTextInPoints({0, 0}, {500, 500}, text, sizeof text));
  EXPECT_STREQ("a Aa", text);
}

TEST(NextTextElement, FirstFormTakesSlantAndRotation) {
  PageStream s;
  s.Cmd(0x8024, {20}).Cmd(0x8025, {90}).Char(1, 0xB0A1);
  Page first(1, s);
  first.Walk();
  // The values change sign and scale on the way into the state: 20 becomes a slant of -50 and 90 a
  // rotation of -900.
  EXPECT_EQ(-50, first.doc.State().font.slant);
  EXPECT_EQ(-900, first.doc.State().font.rotation);
}

TEST(Marks, NewPageDataEmptiesThem) {
  Page page(2, Letters({kA, kB}));
  ASSERT_EQ(1, page.doc.MarkString("ab"));
  std::string bytes = fixture::Bytes(fixture::Head(), Letters({kA}));
  page.doc.SetPageData(bytes.data(), static_cast<int>(bytes.size()));
  EXPECT_TRUE(page.doc.Marks().empty());
}

TEST(Marks, LoadingAPageEmptiesThem) {
  PageStream s;
  s.Char(10, 0xB0A1).EndPage().Char(10, 0xB0A1).EndPage().EndDocument();
  fixture::Head head;
  head.family = fixture::Family::kFirst;
  std::string path = fixture::Write("marks_pages.S72", head, s);
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  ASSERT_EQ(1, doc.LoadPage(0));
  // There must be a mark before the second load, or the check after it would prove nothing.
  ASSERT_EQ(1, doc.MarkString("\xB0\xA1"));
  ASSERT_EQ(1, doc.LoadPage(1));
  EXPECT_TRUE(doc.Marks().empty());
  ASSERT_EQ(1, doc.MarkString("\xB0\xA1"));
  EXPECT_EQ(0, doc.LoadPage(5));  // refused, and the marks are gone
  EXPECT_TRUE(doc.Marks().empty());
}

TEST(MarkString, NullTextEmptiesTheMarks) {
  Page page(2, Letters({kA, kB}));
  ASSERT_EQ(1, page.doc.MarkString("ab"));
  // A null search text counts as no match and must still drop the marks of the search before it.
  EXPECT_EQ(0, page.doc.MarkString(nullptr));
  EXPECT_TRUE(page.doc.Marks().empty());
}

TEST(PictureAccessors, NamesAndRectangles) {
  PageStream s;
  s.Cmd(0x800A, {1, 742, 1484, 742, 742, 'P', 'I', 'C', '.', 'B', 'M', 'P', 0}).EndPage();
  fixture::Head head;
  head.family = fixture::Family::kFirst;
  std::string path = fixture::Write("picture_names.S72", head, s);
  TypesetPages doc;
  ASSERT_EQ(1, doc.OpenTypesetFile(path.c_str()));
  ASSERT_EQ(1, doc.LoadPage(0));
  char name[16];
  EXPECT_TRUE(doc.GetPagePictureFileName(0, name));
  // The stored extension is replaced: PIC.BMP comes back as PIC.TIF.
  EXPECT_STREQ("PIC.TIF", name);
  EXPECT_FALSE(doc.GetPagePictureFileName(1, name));
  // A failed lookup clears the name, so the one read before does not linger in the buffer.
  EXPECT_STREQ("", name);
  EXPECT_FALSE(doc.GetPagePictureFileName(-1, name));
  // Position and size become edges before scaling to 72 dpi: the right edge is 742 + 742 = 1484,
  // or 144 pixels, and the bottom 1484 + 742 = 2226, or 216.
  PageRect r = doc.GetPagePictureInfo(0);
  EXPECT_EQ(72, r.left);
  EXPECT_EQ(144, r.top);
  EXPECT_EQ(144, r.right);
  EXPECT_EQ(216, r.bottom);
  // An index without a picture gives an empty rectangle.
  r = doc.GetPagePictureInfo(-1);
  EXPECT_EQ(0, r.right);
}

}  // namespace
