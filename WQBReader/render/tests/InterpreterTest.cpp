// The typeset page interpreter: every command with its operands followed
// by a sentinel character draws exactly the sentinel; state effects.
#include <gtest/gtest.h>

#include <string.h>

#include "PageFixture.h"
#include "RecordedDc.h"

using fixture::PageStream;
using render_test::Prepare;
using render_test::Recording;
using render_test::Show;

namespace {

// Checks the typeset interpreter from outside: PageStream collects 16-bit words, Prepare gives
// them to a CWitsS72 page under a variant number, and Show displays the page and returns what the
// device recorded. The tests then compare the recorded texts with the stream, or read the state,
// supplementary characters and picture records that the walk left in the page. Prepare has to come
// before Show, and the page has to outlive the checks, since GetPicture and State are read after
// the display. The table-driven cases rest on one sentinel character placed behind a command: it
// comes out right only if the command consumed exactly its own operands.
const uint16_t kSentinel = 0xB0A1;  // 啊

// The sentinel as the device records it when drawn alone.
std::wstring SentinelText(int variant) {
  // The baseline is drawn under the same variant as the command under test, so a difference in the
  // text comes from the command and not from the variant. A page that records no text gives an
  // empty string instead of an index past the end.
  CWitsS72 page;
  Prepare(page, variant, PageStream().Char(100, kSentinel).EndPage().words());
  Recording r = Show(page);
  return r.texts.empty() ? L"" : r.texts[0].text;
}

// One command word, the operand words that belong to it, and the variant it is read under. The
// variant matters to the length: 0x80F7 takes one operand under variant 2 but three under 1 and 4.
struct CommandCase {
  uint16_t command;
  std::vector<uint16_t> operands;
  int variant;
};

class EveryCommand : public ::testing::TestWithParam<CommandCase> {};

// A handler that steps over too few words leaves operands to be read as positions, characters or
// commands; one that steps over too many swallows the sentinel's own words. For 0x8028 the length
// depends on the data: five operands, or seven when the sixth word is 0xFFFF, so both forms are in
// the table.
TEST_P(EveryCommand, StepsOverItsOperandsAndDrawsOnlyTheSentinel) {
  const CommandCase& c = GetParam();
  PageStream s;
  s.Words({c.command}).Words(c.operands).Char(100, kSentinel).EndPage();
  CWitsS72 page;
  Prepare(page, c.variant, s.words());
  Recording r = Show(page);
  // An assertion, not an expectation, because the next line indexes texts[0]. The command is
  // printed in hex to identify the failing row.
  ASSERT_EQ(r.texts.size(), 1u) << std::hex << c.command;
  EXPECT_EQ(r.texts[0].text, SentinelText(c.variant));
}

// Operands are small positions and kinds so that the drawings stay on the
// page; 0x8051 is left out: it draws a glyph of its own.
const CommandCase kCommands[] = {
    {0x8001, {200}, 2},
    {0x8002, {0x0421}, 2},
    {0x8003, {500}, 2},
    {0x8006, {1, 10, 10, 50, 10}, 2},
    {0x8007, {1, 10, 10, 50, 10, 0xFF00, 3}, 2},
    {0x8008, {1, 10, 10, 50, 10}, 4},
    {0x8012, {1, 10, 10, 50, 10}, 2},
    {0x8015, {1, 10, 10, 50, 10, 0xFFFF, 0}, 2},
    {0x800A, {1, 10, 10, 40, 40, 'A', 0, 0, 0, 0, 0, 0, 0}, 2},
    {0x800B, {0, 20, 10, 60, 60, 0, 0, 0, 0, 0, 0}, 2},
    {0x800C, {0, 10, 10, 10, 80}, 2},
    {0x800D, {3, 10, 10, 10, 80}, 2},
    {0x8010, {0, 10, 10, 60, 60}, 2},
    {0x8011, {0, 10, 10, 60, 60, 0xFF00, 0}, 2},
    {0x8013, {1, 10, 10, 40, 40, 0xFF00, 0}, 2},
    {0x8014, {1, 10, 10, 0xFF00, 0}, 2},
    {0x8016, {0, 40, 40, 10, 10, 0xFF00, 0}, 2},
    {0x8017, {0, 40, 40, 10, 10}, 2},
    {0x8018, {0}, 2},
    {0x8019, {0}, 2},
    {0x801A, {0, 5, 5}, 2},
    {0x801B, {0}, 2},
    {0x801C, {3}, 2},
    {0x801D, {2}, 2},
    {0x801F, {0, 10, 10, 40, 40, 0xFF00, 0x0100}, 2},
    {0x8020, {0, 10, 10, 40, 40}, 2},
    {0x8021, {5}, 2},
    {0x8022, {0}, 2},
    {0x8024, {3}, 2},
    {0x8025, {0}, 2},
    {0x8028, {0, 10, 10, 50, 10}, 2},
    {0x8028, {0, 10, 10, 50, 10, 0xFFFF, 0}, 2},
    {0x8029, {0, 10, 10, 50, 10}, 2},
    {0x802A, {0, 10, 10, 50, 10, 0xFFFF, 0}, 2},
    {0x802B, {0, 2, 0, 10, 10, 20, 20}, 2},
    {0x802C, {0, 0, 0, 0, 0, 0, 0}, 2},
    {0x8036, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 2},
    {0x803B, {0, 0, 0, 0, 0, 0, 0}, 2},
    {0x8042, {0, 100, 100}, 2},
    {0x8048, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2},
    {0x8050, {20, 10, 10}, 2},
    {0x8063, {0}, 2},
    {0x8065, {0}, 2},
    {0x8067, {0}, 2},
    {0x8070, {100}, 2},
    {0x8071, {100}, 2},
    {0x8090, {0, 10, 10, 40, 20}, 2},
    {0x809A, {1, 10, 10, 40, 40, 0, 0, 0, 0, 'A', 0, 0, 0, 0, 0, 0, 0}, 2},
    {0x80CC, {0, 0, 0}, 2},
    {0x80F7, {0}, 2},
    {0x80F7, {0, 0, 0}, 1},
    {0x80F7, {0, 0, 0}, 4},
    {0x80FF, {0xB000}, 2},
    {0x810A, {1, 10, 10, 40, 40, 0, 3, 'A' | 'B' << 8, 'C'}, 2},
    {0x81FF, {0, 0, 0}, 2},
    {0xC000, {0}, 2},
    {0xFFFE, {0}, 2},
    {0xC052, {0, 0, 0}, 2},
    {0xFFFF, {0}, 2},
    {0x9123, {0}, 2},
};

INSTANTIATE_TEST_SUITE_P(Table, EveryCommand, ::testing::ValuesIn(kCommands));

TEST(Interpreter, EndOfDocumentAloneDrawsNothing) {
  CWitsS72 page;
  Prepare(page, 2, PageStream().EndDocument().words());
  Recording r = Show(page);
  EXPECT_TRUE(r.texts.empty());
  EXPECT_EQ(r.Count(EMR_LINETO), 0);
  EXPECT_EQ(page.GetPagePictureCount(), 0);
}

// A later x-word replaces an earlier one, so the first character stands at 100 and not at 50.
// After the x-word 70, the word 0x80A1 must be taken as a command that consumes the 0; read as a
// character it would add a third text.
TEST(Interpreter, XWordAfterXWordAndCommandAfterXWord) {
  CWitsS72 page;
  // 0x80A1 after an x-word has the high byte 0x80: a command of one operand.
  PageStream s;
  s.Words({50, 100, kSentinel}).Words({70, 0x80A1, 0}).Char(100, kSentinel).EndPage();
  Prepare(page, 2, s.words());
  Recording r = Show(page);
  ASSERT_EQ(r.texts.size(), 2u);
  EXPECT_EQ(r.texts[0].at.x, r.texts[1].at.x);  // both at x 100
}

TEST(Interpreter, StopsAtEndCommand) {
  CWitsS72 page;
  Prepare(page, 2, PageStream().EndPage().Char(100, kSentinel).words());
  EXPECT_TRUE(Show(page).texts.empty());
}

// Each command gets only two operand words and the stream has no end command, so the operands run
// out. The character before the command stays drawn, and the cut-off picture commands must not add
// a record.
TEST(Interpreter, OperandsPastTheLoadedWordsEndTheWalk) {
  for (uint16_t command : {0x800A, 0x8013, 0x801F, 0x802B, 0x810A, 0x8016}) {
    CWitsS72 page;
    PageStream s;
    s.Char(100, kSentinel).Words({command, 1, 2});
    Prepare(page, 2, s.words());
    Recording r = Show(page);
    EXPECT_EQ(r.texts.size(), 1u) << std::hex << command;
    EXPECT_EQ(page.GetPagePictureCount(), 0);
  }
}

// Codes 0xFDA1 and 0xFEFE are recorded together with the font number in force, here 5 from 0x801C.
// Their neighbours 0xFDA0 and 0xFEFF are not recorded, which fixes those two limits.
TEST(Interpreter, SupplementaryCharactersAndTheirContext) {
  CWitsS72 page;
  PageStream s;
  s.Cmd(0x801C, {5}).Char(10, 0xFDA1).Char(20, 0xFDA0).Char(30, 0xFEFF);
  for (int i = 0; i < 9; ++i) s.Char(40 + i, static_cast<uint16_t>(0xB0A1 + i));
  s.Char(60, 0xFEFE).EndPage();
  Prepare(page, 2, s.words());
  Show(page);
  ASSERT_EQ(page.GetBuZiCount(), 2);
  EXPECT_EQ(page.GetBiZiInfo(0).code, 0xFDA1);
  EXPECT_EQ(page.GetBiZiInfo(0).font, 5);
  EXPECT_EQ(page.GetBiZiInfo(1).code, 0xFEFE);
  char context[40];
  // The context is the text after the recorded character, high byte first, cut at eight
  // characters: 16 bytes and the NUL. Eleven characters follow the first record before the second,
  // so the last three are dropped; nothing follows the second, so its context is empty.
  page.GetBuZiAfterChar(0, context);
  // 0xFDA0 and 0xFEFF are ordinary characters, then six more.
  std::string expect = "\xFD\xA0\xFE\xFF\xB0\xA1\xB0\xA2\xB0\xA3\xB0\xA4\xB0\xA5\xB0\xA6";
  EXPECT_EQ(std::string(context), expect);
  page.GetBuZiAfterChar(1, context);
  EXPECT_STREQ(context, "");
}

TEST(Interpreter, StateCommands) {
  struct Case {
    std::vector<uint16_t> words;
    // A pointer to member lets one table check different int16_t fields of FontState. The command
    // stands first in words, which is why the stream is built with Words and not Cmd.
    int16_t wqb::FontState::*field;
    int16_t value;
  };
  // Operands are converted, not stored as they come. Weight operand 2 gives -200 and 13 gives 200,
  // while 11 gives 700, so the scale does not rise steadily. Rotation is negated and in tenths: 90
  // becomes -900. Command 0x8042 stores halves with the remainder dropped: 101 gives width 50, and
  // 60 gives height 30.
  const Case cases[] = {
      {{0x8021, 2}, &wqb::FontState::weight, -200},
      {{0x8021, 13}, &wqb::FontState::weight, 200},
      {{0x8021, 0}, &wqb::FontState::weight, 0},
      {{0x8021, 11}, &wqb::FontState::weight, 700},
      {{0x8024, 20}, &wqb::FontState::slant, -50},
      {{0x8024, 5}, &wqb::FontState::slant, 50},
      {{0x8025, 90}, &wqb::FontState::rotation, -900},
      {{0x8065, 0x201}, &wqb::FontState::rotation, -10},
      {{0x8042, 0, 101, 60}, &wqb::FontState::width, 50},
      {{0x8042, 0, 101, 60}, &wqb::FontState::height, 30},
      {{0x8070, 77}, &wqb::FontState::width, 77},
      {{0x8071, 66}, &wqb::FontState::height, 66},
      {{0x8063, 1}, &wqb::FontState::emphasis, 1},
      {{0x8018, 0}, &wqb::FontState::vertical, 1},
      {{0x801D, 9}, &wqb::FontState::secondFont, 9},
  };
  for (const Case& c : cases) {
    CWitsS72 page;
    Prepare(page, 2, PageStream().Words(c.words).EndPage().words());
    Show(page);
    EXPECT_EQ(page.State().font.*c.field, c.value) << std::hex << c.words[0];
  }
}

// The second byte of 0xB040 is 0x40, below the 0xA1 where GB2312 second bytes start. Such a
// character resets the font number from 3 to 0, and the ordinary character after it does not bring
// the 3 back.
TEST(Interpreter, GbkExtensionCharacterSetsFontNumberZero) {
  CWitsS72 page;
  PageStream s;
  s.Cmd(0x801C, {3}).Char(10, 0xB040).Char(20, kSentinel).EndPage();
  Prepare(page, 2, s.words());
  Show(page);
  EXPECT_EQ(page.State().font.fontNumber, 0);
}

TEST(Interpreter, OffsetStack) {
  CWitsS72 page;
  // A pop on an empty stack must leave both the offset and the depth at 0, not take the depth
  // below zero.
  Prepare(page, 2, PageStream().Cmd(0x801B, {0}).EndPage().words());
  Show(page);
  EXPECT_EQ(page.State().offsetX, 0);
  EXPECT_EQ(page.State().offsetDepth, 0);

  PageStream s;
  // Two pushes and one pop leave the first push as the only entry. 0xFFF6 is -10 as a signed
  // 16-bit word.
  s.Cmd(0x801A, {0, 100, 50}).Cmd(0x801A, {0, 0xFFF6, 7}).Cmd(0x801B, {0});
  Prepare(page, 2, s.words());
  Show(page);
  // DrawMarks at the end clears the offsets; the stack keeps its depth.
  EXPECT_EQ(page.State().offsetDepth, 1);
  EXPECT_EQ(page.State().offsetStack[0][0], 100);

  PageStream deep;
  // However many pushes come, the depth must stop at kOffsetStackDepth, or the entries would run
  // past the array.
  for (int i = 0; i < 20; ++i) deep.Cmd(0x801A, {0, 1, 1});
  Prepare(page, 2, deep.EndPage().words());
  Show(page);
  EXPECT_EQ(page.State().offsetDepth, wqb::kOffsetStackDepth);
}

TEST(Interpreter, PictureRecords) {
  CWitsS72 page;
  PageStream s;
  s.Cmd(0x800A, {7, 10, 20, 30, 40, 'A', 'B', 0, 0, 0, 0, 0, 0});
  // This form has four more words between the rectangle and the name than 0x800A. The 9s mark
  // them: name[2] is 'Z' only if all four were skipped.
  s.Cmd(0x809A, {8, 1, 2, 3, 4, 9, 9, 9, 9, 'X', 'Y', 'Z', 0, 0, 0, 0, 0});
  // "\A1234567.TIF": 13 bytes, then a backslash-led 19-byte name.
  const char name[] = "C:\\DIR\\A1234567.TIF";  // 19 bytes
  // Here the name is a byte string with its length in front, packed two bytes to a word, low byte
  // first. An odd length takes a padding byte, so 19 bytes fill 10 words.
  std::vector<uint16_t> words = {0x810A, 9, 5, 6, 7, 8, 0, 19};
  for (int i = 0; i < 20; i += 2) {
    words.push_back(static_cast<uint16_t>(
        static_cast<uint8_t>(name[i]) | (i + 1 < 20 ? static_cast<uint8_t>(name[i + 1]) : 0) << 8));
  }
  s.Words(words).Char(100, kSentinel).EndPage();
  Prepare(page, 2, s.words());
  Recording r = Show(page);
  EXPECT_EQ(r.texts.size(), 1u);  // 7 + 10 operand words stepped over
  ASSERT_EQ(page.GetPagePictureCount(), 3);
  EXPECT_EQ(page.GetPicture(0)->id, 7);
  EXPECT_EQ(page.GetPicture(0)->name[1], 'B');
  EXPECT_EQ(page.GetPicture(1)->id, 8);
  EXPECT_EQ(page.GetPicture(1)->x, 1);
  EXPECT_EQ(page.GetPicture(1)->name[2], 'Z');
  const PictureRecord* p = page.GetPicture(2);
  EXPECT_EQ(p->height, 8);
  // The directory part is dropped, and of A1234567.TIF only the first seven characters are kept,
  // with a zero in the eighth slot. The comparison covers all eight slots.
  const uint16_t expect[8] = {'A', '1', '2', '3', '4', '5', '6', 0};
  EXPECT_EQ(memcmp(p->name, expect, sizeof expect), 0);
}

// The stream moves y to 300 before the second character. If the first display left its y in the
// page, the first character of the second display would land lower than before.
TEST(Interpreter, SameOutputOnEveryDisplay) {
  CWitsS72 page;
  PageStream s;
  s.Cmd(0x8002, {0x0421}).Char(100, kSentinel).Cmd(0x8001, {300}).Char(200, 0xB0A2).EndPage();
  Prepare(page, 2, s.words());
  Recording a = Show(page), b = Show(page);
  ASSERT_EQ(a.texts.size(), 2u);
  ASSERT_EQ(b.texts.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(a.texts[i].at.x, b.texts[i].at.x);
    EXPECT_EQ(a.texts[i].at.y, b.texts[i].at.y);
  }
  EXPECT_GT(a.texts[1].at.y, a.texts[0].at.y);
}

}  // namespace

// Name slots from the NUL on hold no stream words in the picture table.
struct PictureNameCase {
  uint16_t command;
  std::vector<uint16_t> operands;
  std::vector<uint16_t> name;  // expected slots
};

class PictureNames : public ::testing::TestWithParam<PictureNameCase> {};

// The name ends at its first zero slot, and the words after it in the stream must come out as
// zeros, so that equal names also compare equal over all eight slots.
TEST_P(PictureNames, SlotsAfterTheNulAreZero) {
  const PictureNameCase& c = GetParam();
  CWitsS72 page;
  PageStream s;
  s.Words({c.command}).Words(c.operands).Char(100, kSentinel).EndPage();
  Prepare(page, 2, s.words());
  Show(page);
  ASSERT_EQ(page.GetPagePictureCount(), 1);
  std::vector<uint16_t> name(page.GetPicture(0)->name, page.GetPicture(0)->name + 8);
  EXPECT_EQ(name, c.name);
}

// The row with 'A' to 'H' fills all eight slots and leaves no terminating zero, so a reader of the
// name must stop at eight by itself.
const PictureNameCase kPictureNames[] = {
    {0x800A, {1, 2, 3, 4, 5, 'A', 'B', 0, 'G', 0x4747, 1, 2, 3}, {'A', 'B', 0, 0, 0, 0, 0, 0}},
    {0x800A, {1, 2, 3, 4, 5, 0, 'G', 'G', 'G', 'G', 'G', 'G', 'G'}, {0, 0, 0, 0, 0, 0, 0, 0}},
    // a slot whose character byte is 0 ends the name whatever its high byte
    {0x800A, {1, 2, 3, 4, 5, 'A', 0x4100, 'G', 0, 0, 0, 0, 0}, {'A', 0, 0, 0, 0, 0, 0, 0}},
    {0x800A,
     {1, 2, 3, 4, 5, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'},
     {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}},
    {0x809A,
     {1, 2, 3, 4, 5, 9, 9, 9, 9, 'X', 0, 'Q', 'Q', 'Q', 'Q', 'Q', 'Q'},
     {'X', 0, 0, 0, 0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Table, PictureNames, ::testing::ValuesIn(kPictureNames));
