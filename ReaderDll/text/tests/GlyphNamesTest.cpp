// Glyph names: the characters they stand for (checked against fontTools'
// agl.toUnicode through GlyphNameVectors.inc), the names of the codes of the
// base encodings, the standard fonts' widths by name.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

#include "GlyphNames.h"
#include "StandardWidths.h"

namespace {

using pvx::BaseEncoding;
using pvx::GlyphNameToUnicode;

// UTF-16 units as upper-case hex, space-separated, for readable failures.
std::string Hex(const std::u16string& units) {
  std::string out;
  char cell[8];
  for (char16_t u : units) {
    // The longest cell is a space, four digits and the terminator, since a UTF-16 unit never needs
    // more than four hex digits.
    snprintf(cell, sizeof cell, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(u));
    out += cell;
  }
  return out;
}

// What GlyphNameToUnicode appends after "<", as hex; "" with a false return,
// "!" when it returns true but appends nothing or false but appends.
std::string Converted(const char* name) {
  // The "<" shows whether the function appends. If it replaced the string instead, a single
  // character would leave the size at 1 and give "!", and substr below would cut off a real unit.
  std::u16string out = u"<";
  bool ok = GlyphNameToUnicode(name, &out);
  if (ok != (out.size() > 1)) return "!";
  return Hex(out.substr(1));
}

struct NameCase {
  // It becomes part of the test's name, so it must be unique and made of ASCII letters, digits or
  // underscores.
  const char* label;
  const char* name;
  const char* expected;  // UTF-16 units in hex, "" for no character
};

// googletest finds this by the argument's namespace, so it has to stay next to the type. Without
// it a failure would show the struct as raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class GlyphNameTest : public testing::TestWithParam<NameCase> {};

// The suffix goes before the name is split at underscores: "a.b_c" is cut to "a" and gives 0061
// alone. With the steps the other way round, c would count as a component of its own.
TEST_P(GlyphNameTest, ToUnicode) {
  const NameCase& c = GetParam();
  // Converted returns a std::string, so this compares the text and not two pointers.
  EXPECT_EQ(c.expected, Converted(c.name));
}

// An unknown component is skipped, but one bad group spoils its whole component: "A_bogus" gives
// 0041, "uni0041D800" gives nothing. Code points past FFFF become a surrogate pair: for 1F600,
// taking off 10000 leaves F600, whose upper ten bits are 3D and lower ten 200, so the units are
// D83D and DE00.
const NameCase kNameCases[] = {
    // Glyph-list names.
    {"Letter", "A", "0041"},
    {"QuotedblLeft", "quotedblleft", "201C"},
    {"Emdash", "emdash", "2014"},
    {"Eacute", "eacute", "00E9"},
    {"LigatureFi", "fi", "FB01"},
    {"LigatureFfi", "ffi", "FB03"},
    {"Minus", "minus", "2212"},
    {"Euro", "Euro", "20AC"},
    {"Space", "space", "0020"},
    {"LegacyNbspace", "nbspace", "00A0"},
    {"LegacySmallCap", "Asmall", "F761"},
    {"SeveralCodePoints", "dalethatafpatah", "05D3 05B2"},
    {"SeveralCodePointsTwice", "dalethatafpatah_dalethatafpatah", "05D3 05B2 05D3 05B2"},
    {"NamesAreCaseSensitive", "EURO", ""},
    // Suffixes and ligature components.
    {"SuffixDropped", "a.sc", "0061"},
    {"SuffixFromFirstPeriod", "a.alt.1", "0061"},
    {"Components", "f_f_i", "0066 0066 0069"},
    {"ComponentsAndSuffix", "T_h.liga", "0054 0068"},
    {"UnderscoreAfterPeriodDropped", "a.b_c", "0061"},
    {"LongsT", "longs_t.oldstyle", "017F 0074"},
    {"UnknownComponentSkipped", "A_bogus", "0041"},
    {"UnknownFirstComponent", "bogus_B", "0042"},
    {"EmptyComponents", "_a__b_", "0061 0062"},
    {"OnlyUnknownComponents", "bogus_bogus", ""},
    {"OnlyUnderscore", "_", ""},
    // "uni" and groups of four upper-case digits.
    {"Uni", "uni00E9", "00E9"},
    {"UniTwoGroups", "uni00660069", "0066 0069"},
    {"UniFourGroups", "uni0041004200430044", "0041 0042 0043 0044"},
    {"UniWithSuffix", "uni0041.sc", "0041"},
    {"UniPrivateUse", "uniE000", "E000"},
    {"UniLastBmp", "uniFFFF", "FFFF"},
    {"UniNul", "uni0000", "0000"},
    {"UniLowerCaseHex", "uni00e9", ""},
    {"UniUpperCasePrefix", "Uni0041", ""},
    {"UniHighSurrogate", "uniD800", ""},
    {"UniLowSurrogate", "uniDFFF", ""},
    {"UniSurrogateInSecondGroup", "uni0041D800", ""},
    {"UniBeforeSurrogates", "uniD7FF", "D7FF"},
    {"UniThreeDigits", "uni004", ""},
    {"UniFiveDigits", "uni00410", ""},
    {"UniNoDigits", "uni", ""},
    {"UniNotHex", "uni0041G042", ""},
    {"UniSign", "uni+041", ""},
    // "u" and four to six upper-case digits.
    {"U", "u0041", "0041"},
    {"UFiveDigits", "u00041", "0041"},
    {"USixDigits", "u000041", "0041"},
    {"UAstral", "u1F600", "D83D DE00"},
    {"ULast", "u10FFFF", "DBFF DFFF"},
    {"UPastLast", "u110000", ""},
    {"USixFs", "uFFFFFF", ""},
    {"USurrogate", "uD800", ""},
    {"USurrogateFiveDigits", "u0D800", ""},
    {"UPrivateUse", "uE000", "E000"},
    {"UThreeDigits", "u041", ""},
    {"USevenDigits", "u0000041", ""},
    {"ULowerCaseHex", "u1f600", ""},
    {"UUpperCasePrefix", "U1F600", ""},
    {"ULetterIsListed", "u", "0075"},
    {"MixedForms", "uni0041_u1F600_B", "0041 D83D DE00 0042"},
    // Names of no character.
    {"Notdef", ".notdef", ""},
    {"Empty", "", ""},
    {"Period", ".", ""},
    {"Unknown", "unknownname", ""},
    {"Null", nullptr, ""},
    {"NonAscii", "\xC3\xA9", ""},
    // fontTools' patterns take a trailing newline; the rules do not.
    {"UniTrailingNewline", "uni0041\n", ""},
    {"UTrailingNewline", "u0041\n", ""},
    {"TrailingSpace", "A ", ""},
};

INSTANTIATE_TEST_SUITE_P(GlyphNames, GlyphNameTest, testing::ValuesIn(kNameCases),
                         [](const testing::TestParamInfo<NameCase>& info) {
                           // The label replaces the running number that googletest would otherwise
                           // put in the test's name.
                           return std::string(info.param.label);
                         });

struct Vector {
  const char* name;
  const char* expected;  // UTF-16 units in hex, "" for no character
};

// The included file supplies the rows of this array, so each row must keep to the two fields of
// Vector in their order.
const Vector kVectors[] = {
#include "GlyphNameVectors.inc"
};

// Every glyph-list name and a few hundred made-up ones as fontTools reads
// them.
TEST(GlyphNames, MatchFontTools) {
  // All rows run in one test, so the glyph name is added to the message to tell which row failed.
  for (const Vector& v : kVectors) EXPECT_EQ(v.expected, Converted(v.name)) << v.name;
}

// "A" is a known name, so the false result can only come from the null output.
TEST(GlyphNames, NoOutputNoCharacters) { EXPECT_FALSE(GlyphNameToUnicode("A", nullptr)); }

struct CodeCase {
  BaseEncoding encoding;
  int code;
  const char* name;  // NULL for none
};

// The code is printed in hex to match the way the table below writes it.
void PrintTo(const CodeCase& c, std::ostream* os) {
  *os << static_cast<int>(c.encoding) << " 0x" << std::hex << c.code;
}

class BaseEncodingTest : public testing::TestWithParam<CodeCase> {};

TEST_P(BaseEncodingTest, NameOfCode) {
  const CodeCase& c = GetParam();
  const char* name = pvx::BaseEncodingName(c.encoding, static_cast<unsigned char>(c.code));
  // A code without a glyph is reported by a null pointer, not by an empty string or ".notdef", so
  // callers have to test for null before they use the name.
  if (c.name == nullptr) {
    EXPECT_EQ(name, nullptr) << name;
  } else {
    EXPECT_STREQ(c.name, name);
  }
}

constexpr BaseEncoding kStd = BaseEncoding::kStandard, kMac = BaseEncoding::kMacRoman,
                       kWin = BaseEncoding::kWinAnsi;

// The encodings differ even within ASCII: 0x27 is quotesingle in WinAnsi and MacRoman but
// quoteright in Standard, and 0x60 is grave or quoteleft. Several codes may also share a name, as
// 0x20 and 0xA0 do in WinAnsi, so a name does not lead back to a single code.
const CodeCase kCodeCases[] = {
    {kWin, 0x93, "quotedblleft"},
    {kWin, 0x97, "emdash"},
    {kWin, 0xE9, "eacute"},
    {kWin, 0x80, "Euro"},
    {kWin, 0x27, "quotesingle"},
    {kWin, 0x60, "grave"},
    {kWin, 0x41, "A"},
    {kWin, 0x20, "space"},
    {kWin, 0xA0, "space"},
    {kWin, 0xAD, "hyphen"},
    {kWin, 0x2D, "hyphen"},
    {kWin, 0x95, "bullet"},
    {kWin, 0x83, "florin"},
    {kWin, 0x8E, "Zcaron"},
    {kWin, 0x9F, "Ydieresis"},
    {kWin, 0xB9, "onesuperior"},
    {kWin, 0xFF, "ydieresis"},
    // Codes cp1252 leaves unused.
    {kWin, 0x7F, "bullet"},
    {kWin, 0x81, "bullet"},
    {kWin, 0x8D, "bullet"},
    {kWin, 0x8F, "bullet"},
    {kWin, 0x90, "bullet"},
    {kWin, 0x9D, "bullet"},
    {kWin, 0x00, nullptr},
    {kWin, 0x1F, nullptr},
    {kStd, 0xAE, "fi"},
    {kStd, 0xAA, "quotedblleft"},
    {kStd, 0x27, "quoteright"},
    {kStd, 0x60, "quoteleft"},
    {kStd, 0xA9, "quotesingle"},
    {kStd, 0xC1, "grave"},
    {kStd, 0xD0, "emdash"},
    {kStd, 0xFB, "germandbls"},
    {kStd, 0x20, "space"},
    {kStd, 0x7F, nullptr},
    {kStd, 0xA0, nullptr},
    {kStd, 0xFF, nullptr},
    {kMac, 0xD2, "quotedblleft"},
    {kMac, 0x8E, "eacute"},
    {kMac, 0xDB, "currency"},
    {kMac, 0xCA, "space"},
    {kMac, 0x27, "quotesingle"},
    {kMac, 0x60, "grave"},
    {kMac, 0xD1, "emdash"},
    {kMac, 0xDE, "fi"},
    {kMac, 0xBD, "Omega"},
    {kMac, 0xB9, "pi"},
    {kMac, 0xF0, nullptr},
    {kMac, 0x01, nullptr},
    {kMac, 0x7F, nullptr},
    {kMac, 0xFF, "caron"},
};

INSTANTIATE_TEST_SUITE_P(GlyphNames, BaseEncodingTest, testing::ValuesIn(kCodeCases));

// Every name in the tables stands for a character; WinAnsi's ASCII and
// Latin-1 halves name the character of the code itself.
TEST(GlyphNames, BaseEncodingNamesAreCharacters) {
  for (BaseEncoding e : {kStd, kMac, kWin}) {
    for (int code = 0; code < 256; ++code) {
      const char* name = pvx::BaseEncodingName(e, static_cast<unsigned char>(code));
      if (name == nullptr) continue;
      // A new string is needed for each code because GlyphNameToUnicode appends to what is there.
      std::u16string out;
      EXPECT_TRUE(GlyphNameToUnicode(name, &out)) << name;
      // Only WinAnsi goes on to the comparison, where 0xE9, for instance, is eacute and so U+00E9.
      // Codes 0x7F to 0x9F hold other characters or bullets. 0xA0 and 0xAD are named space and
      // hyphen, which stand for U+0020 and U+002D and not for the code.
      if (e != kWin || (code >= 0x7F && code < 0xA0) || code == 0xA0 || code == 0xAD) continue;
      EXPECT_EQ(std::u16string(1, static_cast<char16_t>(code)), out) << name;
    }
  }
}

struct EncodingNameCase {
  const char* name;
  bool known;
  // Only looked at when known is true; the rows for unknown names just fill it in.
  BaseEncoding encoding;
};

TEST(GlyphNames, BaseEncodingOfName) {
  const EncodingNameCase cases[] = {
      {"StandardEncoding", true, kStd},
      {"/StandardEncoding", true, kStd},
      {"MacRomanEncoding", true, kMac},
      {"/MacRomanEncoding", true, kMac},
      {"WinAnsiEncoding", true, kWin},
      {"/WinAnsiEncoding", true, kWin},
      {"MacExpertEncoding", false, kStd},
      {"//WinAnsiEncoding", false, kStd},
      {"winansiencoding", false, kStd},
      {"WinAnsiEncodingX", false, kStd},
      {"WinAnsi", false, kStd},
      {" /WinAnsiEncoding", false, kStd},
      {"/", false, kStd},
      {"", false, kStd},
      {nullptr, false, kStd},
  };
  for (const EncodingNameCase& c : cases) {
    // Starting from a different value proves that a known name really writes its result: where
    // kMac is expected it starts as kWin, otherwise as kMac.
    BaseEncoding got = kMac == c.encoding ? kWin : kMac;  // not what is expected
    BaseEncoding before = got;
    ASSERT_EQ(c.known, pvx::BaseEncodingOfName(c.name, &got)) << (c.name ? c.name : "NULL");
    // For an unknown name the output must keep the value it had, so a caller can set a default
    // first.
    EXPECT_EQ(c.known ? c.encoding : before, got) << (c.name ? c.name : "NULL");
  }
}

struct WidthCase {
  const char* font;
  const char* glyph;
  // -1 stands for a glyph the font does not have, which keeps it apart from a real width.
  int width;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
  *os << c.font << " " << (c.glyph ? c.glyph : "NULL");
}

class GlyphWidthTest : public testing::TestWithParam<WidthCase> {};

TEST_P(GlyphWidthTest, ByName) {
  const WidthCase& c = GetParam();
  // Both style flags are 0 because the names in the table already hold the style, as in
  // "Times-BoldItalic".
  const StandardFont* font = FindStandardFont(c.font, 0, 0);
  // The next line dereferences the pointer, so a missing font has to end the test here.
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(c.width, StandardGlyphWidth(*font, c.glyph));
}

// Names are looked up exactly as written. "eacute.sc" and "uni00E9" give -1 although
// GlyphNameToUnicode understands both, and a trailing space is enough to miss.
const WidthCase kWidthCases[] = {
    {"Helvetica", "eacute", 556},  // not in the standard encoding
    {"Helvetica", "Euro", 556},
    {"Helvetica", "space", 278},
    {"Times-Roman", "quotedblleft", 444},
    {"Times-Roman", "emdash", 1000},
    {"Times-Roman", "A", 722},
    {"Times-BoldItalic", "fi", 556},
    {"Courier", "eacute", 600},
    {"Courier", "Euro", 600},
    {"Courier-BoldOblique", "zcaron", 600},
    {"Symbol", "alpha", 631},
    {"Symbol", "Euro", 750},
    {"ZapfDingbats", "a1", 974},
    {"Times-Roman", "nosuchglyph", -1},
    {"Symbol", "eacute", -1},
    {"ZapfDingbats", "A", -1},
    {"Helvetica", "eacute.sc", -1},
    {"Helvetica", "uni00E9", -1},
    {"Helvetica", "Eacute ", -1},
    {"Helvetica", "", -1},
    {"Helvetica", nullptr, -1},
};

INSTANTIATE_TEST_SUITE_P(StandardWidths, GlyphWidthTest, testing::ValuesIn(kWidthCases));

// In the text fonts the width of a code in the standard encoding is that of
// the glyph the encoding names there.
TEST(StandardWidths, ByNameMatchesByCode) {
  for (const StandardFont& font : kStandardFonts) {
    std::string name = font.name;
    // These two have encodings of their own, so the standard encoding's names say nothing about
    // their codes.
    if (name == "Symbol" || name == "ZapfDingbats") continue;
    for (int code = 0; code < 256; ++code) {
      const char* glyph = pvx::BaseEncodingName(kStd, static_cast<unsigned char>(code));
      // Code 0xAE, for example, is fi, so widths[0xAE] must equal the width found under "fi". A
      // code without a name compares 0 with 0, so only named codes are really tested.
      int expected = glyph ? font.widths[code] : 0;
      int got = glyph ? StandardGlyphWidth(font, glyph) : 0;
      EXPECT_EQ(expected, got) << name << " " << (glyph ? glyph : "none");
    }
  }
}

}  // namespace
