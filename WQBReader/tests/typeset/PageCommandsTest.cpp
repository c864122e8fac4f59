/*
 * Checks how many words one page element takes up, operands included. The cases hand ElementLength
 * a word array, its size and a stream variant, so one command can be tried under different rules.
 * This length is what carries a reader from one element to the next, and -1 reports an element
 * that runs past the words given. Two smaller tests cover the counting of point lists and the
 * table lookup, which yields an entry even for a command it does not list.
 */
#include "PageCommands.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CountCase {
  const char* what;
  int variant;
  std::vector<uint16_t> element;  // command word and the words after it
  long words;                     // ElementLength, -1 when it cannot fit
};

class ElementLengthTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(ElementLengthTest, MatchesTheCommandTable) {
  const CountCase& c = GetParam();
  EXPECT_EQ(c.words, ElementLength(c.element.data(), c.element.size(), c.variant)) << c.what;
}

// The high bit is clear and the value is no end word, so it neither looks like a command nor
// extends a rule.
const uint16_t X = 0x1111;  // an ordinary operand word

// A rule takes 1 + 5 words, or 1 + 5 + 2 = 8 when an end word follows the fifth operand; which end
// words count depends on the command and the variant. The long picture name adds its packed bytes,
// rounded up to whole words: 1 + 7 + 10 = 18 for 19 bytes. An x-word makes a two-word character
// only with a fitting code word behind it, otherwise it counts as one word.
INSTANTIATE_TEST_SUITE_P(
    Commands, ElementLengthTest,
    ::testing::Values(
        CountCase{"set y", 1, {0x8001, 5, X}, 2},
        CountCase{"end of document has no operand", 1, {0x8005, X}, 1},
        CountCase{"end of page", 2, {0x8004, 0}, 2},
        CountCase{"rule extended by an end word", 1, {0x8006, X, X, X, X, X, 0xFF00, X}, 8},
        CountCase{"rule without extension", 1, {0x8006, X, X, X, X, X, 0x1234, X}, 6},
        CountCase{
            "headerless rule extends only on 0xFFFF", 0, {0x8006, X, X, X, X, X, 0xFF00, X}, 6},
        CountCase{"headerless rule with 0xFFFF", 0, {0x8010, X, X, X, X, X, 0xFFFF, X}, 8},
        CountCase{"0x8012 reads as a rule", 2, {0x8012, X, X, X, X, X, 0xFF01, X}, 8},
        CountCase{"0x8015 reads as a rule", 2, {0x8015, X, X, X, X, X, X, X}, 6},
        CountCase{"0x8016 extends on 0xFF00", 1, {0x8016, X, X, X, X, X, 0xFF00, X}, 8},
        CountCase{"0x8017 extends on 0xFF00", 1, {0x8017, X, X, X, X, X, 0xFF00, X}, 8},
        CountCase{"arrow line ignores 0xFF00", 1, {0x8028, X, X, X, X, X, 0xFF00, X}, 6},
        CountCase{"arrow line extends on 0xFFFF", 1, {0x8028, X, X, X, X, X, 0xFFFF, X}, 8},
        CountCase{"line", 2, {0x8029, X, X, X, X, X, 0xFFFF, X}, 8},
        CountCase{"line, more kinds", 4, {0x802A, X, X, X, X, X, 0, X}, 6},
        CountCase{"push offset", 0, {0x801A, 0, 10, 20}, 4},
        CountCase{"0x8073", 0, {0x8073, X, X, X}, 2}, CountCase{"0x8074", 1, {0x8074, X, X, X}, 2},
        CountCase{"0xC053", 0, {0xC053, X, X, X}, 2}, CountCase{"0xC052", 0, {0xC052, X, X, X}, 4},
        CountCase{"0x80F7 in variant 2", 2, {0x80F7, X, X, X}, 2},
        CountCase{"0x80F7 in variant 1", 1, {0x80F7, X, X, X}, 4},
        CountCase{"0x80F7 in variant 4", 4, {0x80F7, X, X, X}, 4},
        CountCase{"long picture name of 19 bytes",
                  2,
                  {0x810A, 1, 2, 3, 4, 5, 0, 19, X, X, X, X, X, X, X, X, X, X},
                  18},
        CountCase{"picture", 1, std::vector<uint16_t>(14, 0x800A), 14},
        CountCase{"long picture", 1, std::vector<uint16_t>(18, 0x809A), 18},
        CountCase{"polygon of two pairs", 1, {0x802B, X, 2, X, X, X, X, X}, 8},
        CountCase{"line path of two points", 1, {0x8013, 0, 1, 2, 3, 4, 0xFF00, 9}, 8},
        CountCase{"polyline", 1, {0x801F, 0, 1, 2, 0xFFFF, 0x0200}, 6},
        CountCase{"0x8014 as a polyline", 1, {0x8014, 0, 1, 2, 0xFF00, 0}, 6},
        CountCase{"unlisted command", 1, {0x8999, X, X}, 2},
        CountCase{"point list without an end", 1, {0x8013, 0, 1, 2, 3}, -1},
        CountCase{"operands past the end", 1, {0x800B, X, X}, -1},
        CountCase{"polygon count past the end", 1, {0x802B, X, 0xFFFF, X}, -1},
        CountCase{"character", 1, {0x0100, 0xB0A1}, 2},
        CountCase{"x-word before a command", 1, {0x0100, 0x8001, 5}, 1},
        CountCase{"x-word before an x-word", 1, {0x0100, 0x0200, 0xB0A1}, 1},
        CountCase{"code word with lead byte 0x80", 1, {0x0100, 0x80A1}, 1},
        CountCase{"x-word at the end", 1, {0x0100}, 1}));

TEST(PointListLength, CountsPointsUpToTheEndWord) {
  const uint16_t words[] = {5, 10, 20, 30, 40, 0xFF00};
  // The result is one more than the number of pairs behind the first word: (10, 20) and (30, 40)
  // give 3.
  EXPECT_EQ(3, PointListLength(words, 6));
  const uint16_t open[] = {5, 10, 20};
  // Without an end word the limit stops the count, so the single pair gives 2.
  EXPECT_EQ(2, PointListLength(open, 3));
}

TEST(FindPageCommand, GivesEveryWordAnEntry) {
  EXPECT_EQ(wqb::PageOp::kEndPage, FindPageCommand(0x8004).op);
  EXPECT_EQ(wqb::PageOp::kArrowHead, FindPageCommand(0xFFFE).op);
  EXPECT_EQ(wqb::PageOp::kNone, FindPageCommand(0x9123).op);
  // The fallback entry has one operand, which is why the unlisted 0x8999 above measures 2 words.
  EXPECT_EQ(1, FindPageCommand(0x9123).count);
}

}  // namespace
