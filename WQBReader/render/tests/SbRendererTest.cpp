// The renderer of headerless (variant 0) pages.
#include <gtest/gtest.h>

#include "PageFixture.h"
#include "RecordedDc.h"

using fixture::PageStream;
using render_test::Prepare;
using render_test::Recording;
using render_test::Show;

namespace {

// The character placed after each tested command. It is drawn as one text only if the reader
// resumes at exactly the right word.
const uint16_t kSentinel = 0xB0A1;

// words[0] is the command, and also labels a failing case.
struct SbCase {
  std::vector<uint16_t> words;  // one command with its operands
};

class SbCommands : public ::testing::TestWithParam<SbCase> {};

// A length taken too long would swallow the sentinel, and one taken too short would let operands
// pass for characters. Either way the text count or the text itself would differ from the page
// that holds the sentinel alone.
TEST_P(SbCommands, StepOverTheirWordsAndDrawOnlyTheSentinel) {
  PageStream s;
  s.Words(GetParam().words).Char(100, kSentinel).EndPage();
  CWitsS72 page;
  Prepare(page, 0, s.words());
  Recording r = Show(page);
  ASSERT_EQ(r.texts.size(), 1u) << std::hex << GetParam().words[0];
  CWitsS72 alone;
  Prepare(alone, 0, PageStream().Char(100, kSentinel).EndPage().words());
  Recording expect = Show(alone);
  ASSERT_EQ(expect.texts.size(), 1u);
  EXPECT_EQ(r.texts[0].text, expect.texts[0].text);
}

// Many operands are small numbers such as 10 or 50, which could be taken for the position word of
// a character if a command were stepped over too briefly.
const SbCase kSbCases[] = {
    {{0x8001, 0x4123}},
    {{0x8002, 0x0421}},
    {{0x8003, 900}},
    {{0x8006, 1, 10, 10, 50, 10, 0xFFFF, 0}},
    {{0x8007, 1, 10, 10, 50, 10}},
    {{0x800A, 1, 10, 10, 40, 40, 'A', 0, 0, 0, 0, 0, 0, 0}},
    {{0x800B, 0, 20, 10, 60, 60, 0, 0, 0, 0, 0, 0}},
    {{0x800C, 0, 10, 10, 10, 80}},
    {{0x8010, 0, 10, 10, 60, 60}},
    {{0x8016, 0, 40, 40, 10, 10, 0xFFFF, 0}},
    {{0x8017, 0, 40, 40, 10, 10}},
    {{0x8018, 0}},
    {{0x801A, 0, 100, 50}},
    {{0x801B, 0}},
    {{0x801E, 0}},
    {{0x8020, 0, 10, 10, 40, 40}},
    {{0x8021, 7}},
    {{0x8024, 20}},
    {{0x8028, 0, 10, 10, 50, 10}},
    {{0x8029, 0, 10, 10, 50, 10, 0xFFFF, 0}},
    {{0x802A, 0, 10, 10, 50, 10}},
    {{0x8050, 20, 10, 10}},
    {{0x8070, 100}},
    {{0xC000, 0}},
    {{0xC052, 0, 0, 0}},
    {{0x8013, 0}},  // not an SB command: two words
    {{0x8042, 0}},
    {{0x810A, 0}},
    {{0xFFFF, 0}},
};

INSTANTIATE_TEST_SUITE_P(Table, SbCommands, ::testing::ValuesIn(kSbCases));

TEST(SbRenderer, PenYAndCharacters) {
  CWitsS72 page;
  PageStream s;
  // The operand 0x4123 carries a flag bit above the 14 coordinate bits: 0x4123 & 0x3FFF = 0x0123.
  // The second character, code 0x0041, is expected to add no text, so one text remains.
  s.Cmd(0x8001, {0x4123}).Char(0x0100, 0xB0A1).Char(0x0100, 0x0041).EndPage();
  Prepare(page, 0, s.words());
  Recording r = Show(page);
  EXPECT_EQ(page.State().penY, 0x0123);
  ASSERT_EQ(r.texts.size(), 1u);
  POINT at = {0x0100, 0x0123};
  page.MapPagePoint(&at);
  EXPECT_EQ(r.texts[0].at.x, at.x);
}

TEST(SbRenderer, OffsetsSlantAndPageSize) {
  CWitsS72 page;
  PageStream s;
  // The 0x801B command closes the offset opened by 0x801A, so offset and depth are back at 0. The
  // page size operand 900 is expected to give a width of 920.
  s.Cmd(0x801A, {0, 100, 50}).Cmd(0x801B, {0}).Cmd(0x8024, {20}).Cmd(0x8003, {900});
  Prepare(page, 0, s.EndPage().words());
  Show(page);
  EXPECT_EQ(page.State().offsetX, 0);
  EXPECT_EQ(page.State().offsetDepth, 0);
  EXPECT_EQ(page.State().font.slant, -50);
  EXPECT_EQ(page.GetFileHeader().width, 920);

  // Here the offset is left open, so the depth stays 1. The slant operand 5 gives 50, where 20
  // gave -50 above.
  Prepare(page, 0, PageStream().Cmd(0x8024, {5}).Cmd(0x801A, {0, 0xFFFF, 3}).words());
  Show(page);
  EXPECT_EQ(page.State().font.slant, 50);
  EXPECT_EQ(page.State().offsetDepth, 1);
}

TEST(SbRenderer, SupplementaryCharacterAndSpecialCodesDrawn) {
  CWitsS72 page;
  PageStream s;
  // The first code is counted as a supplementary character instead of being drawn as text, which
  // leaves two texts for three characters. The two codes after it form its context string.
  s.Char(10, 0xFEA1).Char(20, 0xB0A2).Char(30, 0xB0A3).EndPage();
  Prepare(page, 0, s.words());
  Recording r = Show(page);
  EXPECT_EQ(r.texts.size(), 2u);
  ASSERT_EQ(page.GetBuZiCount(), 1);
  char context[40];
  page.GetBuZiAfterChar(0, context);
  EXPECT_STREQ(context, "\xB0\xA2\xB0\xA3");
}

// Each stream stops inside an element: a picture or box command short of operands, a character
// position without its code, a pen command without its value. No text or picture may come of it.
TEST(SbRenderer, TruncatedStreamsEndQuietly) {
  for (std::vector<uint16_t> words :
       std::vector<std::vector<uint16_t>>{{0x800A, 1, 2}, {0x8016, 0, 1}, {100}, {0x8001}}) {
    CWitsS72 page;
    Prepare(page, 0, words);
    EXPECT_TRUE(Show(page).texts.empty());
    EXPECT_EQ(page.GetPagePictureCount(), 0);
  }
}

}  // namespace
