// Reading font programs: the file forms, encodings and the private part.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestFiles.h"
#include "Type1Font.h"

namespace {

// An unreadable file is recorded as a failure here, but a font that does not parse only gives
// false, so callers must check the result.
bool ParseFixture(const std::string& name, t1::Type1Font* font) {
  std::vector<unsigned char> data;
  if (!ReadFileBytes(FixturePath(name), &data)) {
    ADD_FAILURE() << "cannot read " << name;
    return false;
  }
  return t1::ParseType1Font(data.data(), data.size(), font);
}

void ExpectSameFont(const t1::Type1Font& a, const t1::Type1Font& b, const std::string& what) {
  for (int i = 0; i < 6; ++i) EXPECT_EQ(a.matrix[i], b.matrix[i]) << what;
  for (int code = 0; code < 256; ++code) EXPECT_EQ(a.encoding[code], b.encoding[code]) << what;
  // Whole tables are compared inside EXPECT_TRUE, which keeps their contents out of the failure
  // message.
  EXPECT_TRUE(a.subrs == b.subrs) << what;
  EXPECT_TRUE(a.charStrings == b.charStrings) << what;
}

// PFB segments, PFA hex text and the raw cleartext-plus-binary form (with
// and without its trailer) read the same; lenIV -1 means unencrypted
// charstrings.
TEST(Type1FontTest, FileFormsReadAlike) {
  t1::Type1Font t1, pfb, pfa;
  ASSERT_TRUE(ParseFixture("urw/NimbusSans-Regular.t1", &t1));
  ASSERT_TRUE(ParseFixture("urw/NimbusSans-Regular.pfb", &pfb));
  ASSERT_TRUE(ParseFixture("made/NimbusSans-Regular.pfa", &pfa));
  // Fixed counts come first, because two fonts that were both read as empty would pass the
  // comparisons below.
  EXPECT_EQ(t1.charStrings.size(), 855u);
  EXPECT_EQ(t1.subrs.size(), 5u);
  ExpectSameFont(t1, pfb, "PFB");
  ExpectSameFont(t1, pfa, "PFA");

  // Here the PFB form is the reference, and the other two files must give the same tables.
  t1::Type1Font made, raw, lenIV;
  ASSERT_TRUE(ParseFixture("made/made.pfb", &made));
  ASSERT_TRUE(ParseFixture("made/made.t1", &raw));
  ASSERT_TRUE(ParseFixture("made/made-lenIV.pfa", &lenIV));
  ExpectSameFont(made, raw, "raw without trailer");
  ExpectSameFont(made, lenIV, "lenIV -1");
  EXPECT_EQ(made.subrs.size(), 9u);
}

TEST(Type1FontTest, MatrixAndEncodings) {
  t1::Type1Font sans;
  ASSERT_TRUE(ParseFixture("urw/NimbusSans-Regular.t1", &sans));
  const double identity[6] = {0.001, 0, 0, 0.001, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(sans.matrix[i], identity[i]);
  EXPECT_EQ(sans.encoding['A'], "A");
  EXPECT_EQ(sans.encoding[0xE1], "AE");
  // A code without a glyph has an empty name, not .notdef, and GlyphOfCode gives null for it.
  EXPECT_EQ(sans.encoding[0x80], "");
  EXPECT_NE(sans.GlyphOfCode('A'), nullptr);
  EXPECT_EQ(sans.GlyphOfCode(0x80), nullptr);

  t1::Type1Font symbol;  // an encoding array of its own
  ASSERT_TRUE(ParseFixture("urw/StandardSymbolsPS.t1", &symbol));
  EXPECT_EQ(symbol.encoding['a'], "alpha");
  EXPECT_EQ(symbol.encoding[0x7F], "");

  t1::Type1Font latin;  // array entries only where the fixture put them
  ASSERT_TRUE(ParseFixture("made/charter-latin.t1", &latin));
  EXPECT_EQ(latin.encoding[0xC1], "Aacute");
  EXPECT_EQ(latin.encoding['a'], "a");
  EXPECT_EQ(latin.encoding[' '], "");
  // The glyph is in the font but no code names it: looking it up by code goes through the encoding
  // and fails, while looking it up by name finds it.
  EXPECT_EQ(latin.GlyphOfCode(' '), nullptr);
  EXPECT_NE(latin.Glyph("space"), nullptr);
}

}  // namespace
