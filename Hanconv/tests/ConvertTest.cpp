/*
 * Checks both in-place conversions and the single-character lookup against fixed byte strings.
 * Parameterized cases pin down where the walk splits text and what it leaves alone; separate tests
 * cover refused arguments and a length shorter than the buffer.
 */
#include <gtest/gtest.h>

#include <string>

#include "Convert.h"

namespace {

using Converter = int (*)(uint8_t*, int);

struct WalkCase {
  const char* name;
  Converter convert;
  std::string input;
  std::string expected;
};

// Takes the text by value, so the shared case stays as written, and checks the returned length
// along the way.
std::string Apply(Converter convert, std::string text) {
  const int length = static_cast<int>(text.size());
  EXPECT_EQ(length, convert(reinterpret_cast<uint8_t*>(&text[0]), length));
  return text;
}

class WalkTest : public testing::TestWithParam<WalkCase> {};

TEST_P(WalkTest, ConvertsInPlace) {
  const WalkCase& c = GetParam();
  EXPECT_EQ(c.expected, Apply(c.convert, c.input));
}

// Many cases turn on where a pair begins. In GbkAfterLetter 81 D6 is consumed as one pair outside
// the table, so D6 D0 follows and becomes A4 A4; stepping one byte at 81 would pair D6 D6 instead.
// In Big5Trail7F the 7F is no trail, so A4 stays alone and A4 40 is still converted.
const WalkCase kWalkCases[] = {
    // Letters stay, 中文 becomes its Big5 codes, the length stays.
    {"AsciiAndHanzi", hanconv::GbToBig5, "abc\xD6\xD0\xCE\xC4",
     "abc\xA4\xA4\xA4\xE5"},
    {"LoneLeadByte", hanconv::GbToBig5, "\xB0", "\xB0"},
    // The walk goes on at the 0xFF byte.
    {"LeadBeforeFF", hanconv::GbToBig5, "\xB0\xFF\xD6\xD0", "\xB0\xFF\xA4\xA4"},
    {"LeadAtEnd", hanconv::GbToBig5, "abc\xD6", "abc\xD6"},
    {"ByteFFAlone", hanconv::GbToBig5, "\xFF\xD6\xD0", "\xFF\xA4\xA4"},
    {"Byte80Alone", hanconv::GbToBig5, "\x80\xD6\xD0", "\x80\xA4\xA4"},
    // GBK characters outside GB2312 are one character each and stay; the
    // text after them keeps its step.
    {"GbkAfterLetter", hanconv::GbToBig5, "a\x81\xD6\xD6\xD0",
     "a\x81\xD6\xA4\xA4"},
    {"GbkTrailInTableRange", hanconv::GbToBig5, "\x81\xD6\xD0", "\x81\xD6\xD0"},
    {"GbkTrail80", hanconv::GbToBig5, "\xD6\xD0\x81\x80\xD6\xD0",
     "\xA4\xA4\x81\x80\xA4\xA4"},
    {"GbkLowTrail", hanconv::GbToBig5, "\xB0\x40\xD6\xD0", "\xB0\x40\xA4\xA4"},
    {"UserAreaBeforeSpace", hanconv::GbToBig5, "\xF8\xA1\xA1\xA1",
     "\xF8\xA1\xA1\x40"},
    {"Big5One", hanconv::Big5ToGb, "\xA4\x40", "\xD2\xBB"},
    {"Big5LowTrailColumn", hanconv::Big5ToGb, "x\xAA\x46y", "x\xB6\xABy"},
    {"Big5Trail7F", hanconv::Big5ToGb, "\xA4\x7F\xA4\x40", "\xA4\x7F\xD2\xBB"},
    {"Big5ExtensionAfterLetter", hanconv::Big5ToGb, "a\x87\xA4\x40",
     "a\x87\xA4\x40"},
    {"Big5LeadAtEnd", hanconv::Big5ToGb, "\xB0\xEA\xB0", "\xB9\xFA\xB0"},
};

INSTANTIATE_TEST_SUITE_P(Hanconv, WalkTest, testing::ValuesIn(kWalkCases),
                         [](const testing::TestParamInfo<WalkCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(Walk, NullBufferOrNoLengthTouchesNothing) {
  for (Converter convert : {hanconv::GbToBig5, hanconv::Big5ToGb}) {
    EXPECT_EQ(0, convert(nullptr, 4));
    // A walk that ran would show: D6 D0 becomes A4 A4 from GB, and B0 EA becomes B9 FA from Big5.
    uint8_t text[] = {0xB0, 0xEA, 0xD6, 0xD0};
    EXPECT_EQ(0, convert(text, 0));
    EXPECT_EQ(0, convert(text, -2));
    EXPECT_EQ(std::string("\xB0\xEA\xD6\xD0"), std::string(text, text + 4));
  }
}

TEST(Walk, StopsAtTheGivenLength) {
  std::string text = "\xD6\xD0\xD6\xD0";
  // With length 3 the second D6 has its trail outside the range, so it stays although D0 follows
  // in the string.
  EXPECT_EQ(3, hanconv::GbToBig5(reinterpret_cast<uint8_t*>(&text[0]), 3));
  EXPECT_EQ("\xA4\xA4\xD6\xD0", text);
}

struct UnitCase {
  const char* name;
  const char* character;
  uint16_t expected;
};

class GbToUtf16Test : public testing::TestWithParam<UnitCase> {};

TEST_P(GbToUtf16Test, GivesOneUnitAndNul) {
  // Nonzero filler shows that both units are written, the terminating 0 included.
  uint16_t out[2] = {0xAAAA, 0xAAAA};
  EXPECT_EQ(0, hanconv::GbToUtf16(GetParam().character, out));
  EXPECT_EQ(GetParam().expected, out[0]);
  EXPECT_EQ(0, out[1]);
}

// U+003F arises in two ways: A1 FF is looked up at cell 1 * 96 + 95 = 191 and gets it from the
// table, while B0 40 and 81 A1 have a byte below 0xA0 and keep the default.
const UnitCase kUnitCases[] = {
    {"Letter", "A", 0x0041},
    {"LoneHighByte", "\xB0", 0x00B0},
    {"Hanzi", "\xB0\xA1", 0x554A},
    {"OnlyTwoBytesRead", "\xB0\xA1\xB0", 0x554A},
    {"IdeographicSpace", "\xA1\xA1", 0x3000},
    {"UserArea", "\xAA\xA1", 0xE000},
    {"UnassignedA2AB", "\xA2\xAB", 0xE766},
    {"UnassignedA2E3", "\xA2\xE3", 0xE76C},
    {"UnassignedA8BF", "\xA8\xBF", 0xE7C8},
    {"UnassignedD7FA", "\xD7\xFA", 0xE810},
    {"UserAreaF8A1", "\xF8\xA1", 0xE234},
    {"TrailFF", "\xA1\xFF", 0x003F},
    {"LeadFF", "\xFF\xA1", 0xF8F5},
    {"LeadFFTrailFF", "\xFF\xFF", 0xF8F5},
    {"RowA0", "\xA0\xA0", 0x724B},
    {"Empty", "", 0x003F},
    {"NullString", nullptr, 0x003F},
    {"TwoLetters", "AB", 0x003F},
    {"GbkLowTrail", "\xB0\x40", 0x003F},
    {"LowLead", "\x81\xA1", 0x003F},
};

INSTANTIATE_TEST_SUITE_P(Hanconv, GbToUtf16Test, testing::ValuesIn(kUnitCases),
                         [](const testing::TestParamInfo<UnitCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(GbToUtf16, NullOutIsRefused) {
  // Success returns 0 too, so what counts here is that nothing is written through the null
  // pointer.
  EXPECT_EQ(0, hanconv::GbToUtf16("\xB0\xA1", nullptr));
}

}  // namespace
