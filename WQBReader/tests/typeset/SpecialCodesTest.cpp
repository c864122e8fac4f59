/*
 * Checks how two-byte codes are classified, turned into a glyph and face for drawing, and turned
 * into plain text. The document type decides how a code is read, so each table case names a
 * variant and sets it before the call. The mapping functions rewrite the code in place, and
 * drawing also depends on the second font in the state and may change the face, rotation and slant
 * there. The last test covers the ranges of user-defined and supplementary characters, which need
 * no document.
 */
#include <gtest/gtest.h>

#include <string>

#include "TypesetPages.h"

namespace {

// The third byte stays zero and ends the text after the pair, which leaves a writable buffer for
// functions that change the code.
std::string Code(uint8_t b, uint8_t s) {
  std::string c(3, '\0');
  c[0] = static_cast<char>(b), c[1] = static_cast<char>(s);
  return c;
}

struct SpecialCase {
  int variant;
  uint8_t b, s;
  bool special;
};

class IsSpecialCodeTest : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(IsSpecialCodeTest, ByVariant) {
  const SpecialCase& c = GetParam();
  TypesetPages doc;
  doc.SetDocType(c.variant);
  EXPECT_EQ(c.special, doc.IsSpecialCode(Code(c.b, c.s).c_str()) != 0)
      << c.variant << " " << std::hex << int(c.b) << " " << int(c.s);
}

// Several pairs sit on either side of a limit: 0x98F5 is special in variant 0 and 0x98F4 is not,
// and in variant 1 0x8E80 is and 0x8E7F is not. Others show the variant at work, such as 0x96A1,
// which is special in 1 but not in 2.
INSTANTIATE_TEST_SUITE_P(
    Codes, IsSpecialCodeTest,
    ::testing::Values(SpecialCase{2, 0xA3, 0xC1, true}, SpecialCase{1, 0xA3, 0xC1, true},
                      SpecialCase{0, 0xB0, 0xA1, false}, SpecialCase{1, 0xB0, 0xA1, false},
                      SpecialCase{2, 0xB0, 0xA1, false}, SpecialCase{3, 0xB0, 0xA1, false},
                      SpecialCase{1, 0x97, 0x41, false}, SpecialCase{1, 0x97, 0x10, true},
                      SpecialCase{0, 0x98, 0xF5, true}, SpecialCase{0, 0x98, 0xF4, false},
                      SpecialCase{1, 0x8E, 0x7F, false}, SpecialCase{1, 0x8E, 0x80, true},
                      SpecialCase{2, 0x96, 0xA1, false}, SpecialCase{1, 0x96, 0xA1, true},
                      SpecialCase{2, 0xAE, 0x80, true}, SpecialCase{2, 0xAE, 0x7F, false},
                      SpecialCase{2, 0xAD, 0x01, true}, SpecialCase{4, 0xAF, 0xFF, true},
                      SpecialCase{1, 0xAF, 0x01, true}, SpecialCase{2, 0x8D, 0xA1, false}));

struct MapCase {
  int variant;
  int secondFont;
  uint8_t b, s;
  uint8_t glyph;
  int face;
  int secondFontAfter;
  int rotation;
};

class MapSpecialCodeTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapSpecialCodeTest, GivesGlyphAndFace) {
  const MapCase& c = GetParam();
  TypesetPages doc;
  doc.SetDocType(c.variant);
  doc.State().font.secondFont = static_cast<int16_t>(c.secondFont);
  // A starting value that shows whether the face was touched: cases that expect 5 are those where
  // the mapping leaves it alone.
  doc.State().font.symbolFace = 5;
  std::string code = Code(c.b, c.s);
  doc.MapSpecialCode(&code[0]);
  EXPECT_EQ(c.glyph, static_cast<uint8_t>(code[0]));
  // The result is a single byte, so the second one must be cleared.
  EXPECT_EQ(0, code[1]);
  EXPECT_EQ(c.face, doc.State().font.symbolFace);
  EXPECT_EQ(c.secondFontAfter, doc.State().font.secondFont);
  EXPECT_EQ(c.rotation, doc.State().font.rotation);
}

// In variant 2 the second font picks the form of a code: 0xA3C1 gives glyph 0xA1 on face 0 without
// one, but 0x41 on face 20 for font 3 and on face 21 for font 7. Variant 0 replaces the second
// font instead, so the 9 set beforehand becomes 0 or 3. In the last case a second byte of 0x00
// gives the same glyph as 0x80.
INSTANTIATE_TEST_SUITE_P(
    Codes, MapSpecialCodeTest,
    ::testing::Values(
        MapCase{2, 0, 0x8E, 0x90, 0x21, 14, 0, 0}, MapCase{2, 0, 0x8F, 0x80, 0x21, 0, 0, 0},
        MapCase{2, 0, 0x91, 0x94, 0x20, 1, 0, 0},
        MapCase{2, 0, 0x92, 0x33, 0x92, 5, 0, 0},  // face kept
        MapCase{1, 0, 0x9F, 0xA1, 0x9F, 5, 0, 0}, MapCase{2, 0, 0xA3, 0xA4, 0xE1, 0, 0, 0},
        MapCase{2, 0, 0xA3, 0xC1, 0xA1, 0, 0, 0}, MapCase{2, 3, 0xA3, 0xC1, 0x41, 20, 3, 0},
        MapCase{2, 7, 0xA3, 0xC1, 0x41, 21, 7, 0}, MapCase{2, 14, 0xA0, 0xC1, 0xA1, 20, 14, 0},
        MapCase{2, 4, 0xA0, 0xC1, 0x41, 0, 4, 0},
        MapCase{2, 30, 0xA0, 0xC1, 0x41, 5, 30, 0},  // no adjustment
        MapCase{0, 9, 0x8F, 0x8F, 0x9A, 0, 0, 0}, MapCase{0, 9, 0x8F, 0xD4, 0x21, 20, 3, 0},
        MapCase{0, 9, 0x99, 0x80, 0xA1, 0, 0, -9000},
        MapCase{0, 9, 0x99, 0x00, 0xA1, 0, 0, -9000}));  // s raised

TEST(MapSpecialCode, SecondFontThreeClearsTheSlant) {
  TypesetPages doc;
  doc.SetDocType(2);
  doc.State().font.secondFont = 3;
  // The slant starts at a value other than zero, so the check proves that the mapping clears it.
  doc.State().font.slant = 150;
  std::string code = Code(0xA3, 0xC1);
  doc.MapSpecialCode(&code[0]);
  EXPECT_EQ(0, doc.State().font.slant);
}

struct TextCase {
  int variant;
  uint8_t b, s;
  std::string text;
};

class SpecialCodeToTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(SpecialCodeToTextTest, GivesPlainText) {
  const TextCase& c = GetParam();
  TypesetPages doc;
  doc.SetDocType(c.variant);
  std::string code = Code(c.b, c.s);
  doc.SpecialCodeToText(&code[0]);
  // Reading through c_str() stops at the first zero, so one-byte and two-byte results compare the
  // same way.
  EXPECT_EQ(c.text, std::string(code.c_str()))
      << c.variant << " " << std::hex << int(c.b) << " " << int(c.s);
}

// Variant 3 keeps full-width text: 0xA080 to 0xA0B3 are 52 codes running from the letter A to the
// letter z, and 0xA0B4 just past them gives a space. Variant 2 gives single bytes where it can, so
// 0xA3C1 becomes A there but stays as it is in variants 3 and 4. A space stands in for codes that
// have no text form, and ordinary characters such as 0xA4B0 in variant 0 come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Codes, SpecialCodeToTextTest,
    ::testing::Values(
        TextCase{3, 0xA0, 0x80, "\xA3\xC1"}, TextCase{3, 0xA0, 0xB3, "\xA3\xFA"},
        TextCase{3, 0xA0, 0xB4, " "}, TextCase{3, 0xA5, 0x8F, "\xA1\xA2"},
        TextCase{3, 0xA5, 0x87, "\xA6\xE1"}, TextCase{3, 0xA5, 0x81, "\xA5\x81"},
        TextCase{3, 0xA9, 0x10, "\xA3\x51"}, TextCase{3, 0xA9, 0xA1, "\xA9\xA1"},
        TextCase{3, 0xA1, 0x81, "\xA3\xB1"}, TextCase{3, 0xA1, 0x8A, "\xA3\xB0"},
        TextCase{3, 0xA1, 0xB3, "\xA1\xB3"}, TextCase{3, 0xA3, 0xC1, "\xA3\xC1"},
        TextCase{3, 0x90, 0x41, "\xA3\x41"}, TextCase{4, 0xA3, 0xC1, "\xA3\xC1"},
        TextCase{4, 0x90, 0x41, "\x90\x41"}, TextCase{1, 0x8E, 0x90, " "},
        TextCase{1, 0x8F, 0x80, "!"}, TextCase{2, 0x8F, 0xD4, "\x21"}, TextCase{2, 0x90, 0xC2, "/"},
        TextCase{2, 0x91, 0x85, "5"}, TextCase{2, 0x91, 0xA0, " "},
        TextCase{1, 0x96, 0x41, "\x96\x41"}, TextCase{2, 0xA0, 0xC1, "\xA3\xC1"},
        TextCase{2, 0xA0, 0x41, " "}, TextCase{2, 0xA3, 0xC1, "A"}, TextCase{2, 0xA3, 0xA0, " "},
        TextCase{2, 0xA6, 0x10, "\xA6\x10"}, TextCase{2, 0xA6, 0x41, " "},
        TextCase{2, 0xA6, 0xA1, "\xA6\xA1"}, TextCase{2, 0xA8, 0xA1, "\xA8\xA1"},
        TextCase{2, 0xA8, 0x41, " "}, TextCase{2, 0xAC, 0xA1, " "}, TextCase{0, 0x8E, 0x41, "b"},
        TextCase{0, 0x97, 0x41, "\xA5\xC1"}, TextCase{0, 0x98, 0xA1, "\xA4\xA1"},
        TextCase{0, 0xA4, 0xB0, "\xA4\xB0"}, TextCase{0, 0xA1, 0x80, "0"},
        TextCase{0, 0xA1, 0x89, "9"}, TextCase{0, 0xA2, 0xC2, ","}, TextCase{0, 0xA2, 0xC7, ":"},
        TextCase{0, 0xA3, 0xC1, "A"}, TextCase{0, 0xAA, 0xAE, "!"}, TextCase{0, 0xAA, 0xB2, "-"},
        TextCase{0, 0xAA, 0xAD, " "}, TextCase{0, 0x92, 0x80, " "}, TextCase{0, 0xAF, 0x80, " "},
        TextCase{0, 0xA5, 0xA1, "\xA5\xA1"}));

// User-defined codes have lead byte 0xFD or 0xFE and a second byte from 0xA1 to 0xFE. They count
// as supplementary too, as do codes with lead bytes 0xB0 to 0xFE and a low second byte, such as
// 0xB020. A second byte of 0xA0 falls in neither group, and 0xFCA1 is an ordinary character.
TEST(UserDefinedAndSupplementary, CodeRanges) {
  struct {
    uint8_t b, s;
    bool userDefined, supplementary;
  } cases[] = {{0xFD, 0xA1, true, true},   {0xFE, 0xFE, true, true},   {0xFD, 0xA0, false, false},
               {0xFE, 0xFF, false, false}, {0xFC, 0xA1, false, false}, {0xB0, 0x20, false, true},
               {0xFE, 0x7E, false, true},  {0xFF, 0x41, false, false}, {0xAF, 0x41, false, false}};
  for (auto c : cases) {
    std::string code = Code(c.b, c.s);
    EXPECT_EQ(c.userDefined, TypesetPages::IsUserDefinedChar(code.c_str()) != 0) << int(c.b);
    EXPECT_EQ(c.supplementary, TypesetPages::IsSupplementaryChar(code.c_str()) != 0) << int(c.b);
  }
}

}  // namespace
