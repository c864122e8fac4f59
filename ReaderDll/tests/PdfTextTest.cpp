#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "PdfText.h"

namespace {

std::string Literal(const char* text, int size = 64, const char** end = nullptr) {
  char dest[64];
  int length = -1;
  const char* after = ReadStringLiteral(text, dest, size, &length);
  if (end) *end = after;
  EXPECT_LT(length, size);
  return std::string(dest, length);
}

TEST(PdfText, LiteralStrings) {
  struct Case {
    const char* text;
    std::string want;
    int consumed;
  } cases[] = {
      {"(a\\)b)", "a)b", 6}, {"(a\\\\)b)", "a\\", 5}, {"(x\\101y)", "xAy", 8},
      {"(1\\n2)", "12", 6},  {"(a(b)c)", "a(b", 5},   {"(\\0a)", std::string("\0a", 2), 5},
      {"(\\1234)", "S4", 7}, {"(open", "open", 5},
  };
  for (const Case& c : cases) {
    const char* end;
    EXPECT_EQ(Literal(c.text, 64, &end), c.want) << c.text;
    EXPECT_EQ(end - c.text, c.consumed) << c.text;
  }
}

TEST(PdfText, HexStrings) {
  struct Case {
    const char* text;
    std::string want;
  } cases[] = {
      {"<48656c6C6f>", "Hello"},
      {"<414>", "A\x40"},
      {"<41 42>", std::string("A\x04\x20", 3)},
      {"<4G>", "@"},
  };
  for (const Case& c : cases) EXPECT_EQ(Literal(c.text), c.want) << c.text;
  const char* end;
  Literal("<41>rest", 64, &end);
  EXPECT_STREQ(end, "rest");
}

TEST(PdfText, OtherTextIsNotAString) {
  const char* text = "abc";
  const char* end;
  EXPECT_EQ(Literal(text, 64, &end), "");
  EXPECT_EQ(end, text);
}

TEST(PdfText, StringsStopAtTheirDestination) {
  char dest[8];
  memset(dest, 'X', sizeof dest);
  int length;
  const char* text = "(0123456789abcdef)";
  const char* end = ReadStringLiteral(text, dest, 4, &length);
  EXPECT_EQ(length, 3);
  EXPECT_STREQ(dest, "012");
  EXPECT_EQ(dest[4], 'X');
  EXPECT_EQ(*end, 0);  // the whole string is still consumed
  ReadStringLiteral("<41424344454647>", dest, 4, &length);
  EXPECT_STREQ(dest, "ABC");
}

TEST(PdfText, NamesEndAtEveryDelimiter) {
  struct Case {
    const char* text;
    const char* name;
    const char* rest;
  } cases[] = {
      {"/Type/Catalog/Pages 3 0 R", "Type", "/Catalog/Pages 3 0 R"},
      {"/Filter /FlateDecode>>", "Filter", " /FlateDecode>>"},
      {" /FlateDecode>>", "FlateDecode", ">>"},
      {"[/FlateDecode]", "", "[/FlateDecode]"},
      {"/FlateDecode]", "FlateDecode", "]"},
      {"/A(b)", "A", "(b)"},
      {"/A<b>", "A", "<b>"},
      {"/A%c", "A", "%c"},
      {"/A{b}", "A", "{b}"},
      {"/A\tB", "A", "\tB"},
      {"Name", "Name", ""},
  };
  for (const Case& c : cases) {
    char dest[32];
    const char* rest = ReadName(c.text, dest, sizeof dest);
    EXPECT_STREQ(dest, c.name) << c.text;
    EXPECT_STREQ(rest, c.rest) << c.text;
    rest = ReadNameUntilDelimiter(c.text, dest, sizeof dest);
    EXPECT_STREQ(dest, c.name) << c.text;
    EXPECT_STREQ(rest, c.rest) << c.text;
  }
}

TEST(PdfText, NamesAndTokensStopAtTheirDestination) {
  char dest[6];
  memset(dest, 'X', sizeof dest);
  EXPECT_STREQ(ReadName("/ABCDEFGH", dest, 4), "DEFGH");
  EXPECT_STREQ(dest, "ABC");
  EXPECT_EQ(dest[4], 'X');
  EXPECT_STREQ(ReadToken("1234567 x", dest, 4), "4567 x");
  EXPECT_STREQ(dest, "123");
  EXPECT_STREQ(ReadNameAfterSlash("x /Abcdef", dest, 4), "def");
  EXPECT_STREQ(dest, "Abc");
}

TEST(PdfText, Tokens) {
  char dest[64];
  EXPECT_STREQ(ReadToken("12 0 R", dest, sizeof dest), " 0 R");
  EXPECT_STREQ(dest, "12");
  EXPECT_STREQ(ReadToken("R>>", dest, sizeof dest), ">>");
  EXPECT_STREQ(dest, "R");
  EXPECT_STREQ(ReadToken("a\tb[c", dest, sizeof dest), "[c");
  EXPECT_STREQ(dest, "a\tb");  // tab is no white space here
  EXPECT_STREQ(SkipWhite(" \r\n\tx"), "\tx");
  EXPECT_STREQ(SkipReference(" 12 0 R/Next"), "/Next");
  EXPECT_STREQ(SkipReference("12 0 R >>"), " >>");
}

TEST(PdfText, NameAfterSlashTakesLetters) {
  char dest[32];
  EXPECT_STREQ(ReadNameAfterSlash("<</Type /Page>>", dest, sizeof dest), " /Page>>");
  EXPECT_STREQ(dest, "Type");
  const char* text = "no slash";
  EXPECT_EQ(ReadNameAfterSlash(text, dest, sizeof dest), text + strlen(text));
  EXPECT_STREQ(dest, "");
}

TEST(PdfText, ArrayText) {
  char dest[64];
  int length;
  const char* text = "[1 2 [3]] x";
  EXPECT_STREQ(ReadArrayText(text, dest, sizeof dest, &length), "] x");
  EXPECT_STREQ(dest, "[1 2 [3]");
  EXPECT_EQ(length, 7);
  EXPECT_STREQ(ReadArrayText("[abcdef", dest, 5, &length), "");
  EXPECT_STREQ(dest, "[ab");
  EXPECT_EQ(length, 3);
  EXPECT_STREQ(ReadArrayText("[abcdef] y", dest, 5, &length), " y");
  EXPECT_STREQ(dest, "[ab]");
  EXPECT_EQ(ReadArrayText("x[1]", dest, sizeof dest, &length), std::string("x[1]"));
  EXPECT_EQ(length, 0);
}

TEST(PdfText, NameEscapes) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"A#20B", "A B"}, {"#2f", "/"}, {"#2F#2f", "//"}, {"Ab", "Ab"},
      {"A#", "A"},      {"A#4", "A"}, {"#zz1", "\x00"},
  };
  for (const Case& c : cases) {
    char dest[16];
    memset(dest, 'X', sizeof dest);
    EXPECT_EQ(UnescapeName(c.text, dest), 1);
    EXPECT_STREQ(dest, c.want) << c.text;
    EXPECT_LE(strlen(dest), strlen(c.text));
  }
  char text[] = "x#41y";
  EXPECT_EQ(UnescapeNameInPlace(text), 1);
  EXPECT_STREQ(text, "xAy");
}

TEST(PdfText, Numbers) {
  struct Case {
    const char* text;
    double want;
    int consumed;
  } cases[] = {
      {"/W 12.5 0", 12.5, 7}, {"-", 0, 1}, {".", 0, 1},      {"-3.25]", -3.25, 5},
      {"abc", 0, 3},          {"", 0, 0},  {"  .5", 0.5, 4},
  };
  for (const Case& c : cases) {
    const char* end = nullptr;
    EXPECT_DOUBLE_EQ(ReadNumber(c.text, &end), c.want) << c.text;
    EXPECT_EQ(end - c.text, c.consumed) << c.text;
  }
  std::string longNumber(150, '1');
  const char* end;
  ReadNumber(longNumber.c_str(), &end);
  EXPECT_EQ(end - longNumber.c_str(), 99);
}

TEST(PdfText, CharacterClasses) {
  EXPECT_TRUE(IsNumberChar('7') && IsNumberChar('-') && IsNumberChar('.'));
  EXPECT_FALSE(IsNumberChar('+') || IsNumberChar('e'));
  EXPECT_TRUE(IsNumberText("-1.5") && IsNumberText(""));
  EXPECT_FALSE(IsNumberText("1a"));
  EXPECT_TRUE(IsLetter('a') && IsLetter('Z'));
  EXPECT_FALSE(IsLetter('1'));
  for (char c : std::string("%()<>[]{}/")) EXPECT_TRUE(IsDelimiter(c)) << c;
  EXPECT_FALSE(IsDelimiter(' ') || IsDelimiter('a') || IsDelimiter(0));
  char dest[16];
  RemoveSpaces(" a b  c ", dest);
  EXPECT_STREQ(dest, "abc");
}

TEST(PdfText, CmykToRgb) {
  struct Case {
    float c, m, y, k;
    unsigned int want;
  } cases[] = {
      {0, 0, 0, 0, 0xFFFFFF},    {0, 0, 0, 1, 0},        {1, 0, 0, 0, 0xFFFF00},
      {0, 1, 0, 0, 0xFF00FF},    {0, 0, 1, 0, 0x00FFFF}, {2, -1, 0, 0, 0xFFFF00},
      {0, 0, 0, 0.5f, 0x7F7F7F},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CmykToColorRef(c.c, c.m, c.y, c.k), c.want) << c.c << c.m << c.y << c.k;
  float r, g, b;
  CmykToRgb(0.5f, 0, 0, 0, &r, &g, &b);
  EXPECT_FLOAT_EQ(r, 0.5f);
  EXPECT_FLOAT_EQ(g, 1);
  EXPECT_FLOAT_EQ(b, 1);
}

TEST(PdfText, PointsToDevice) {
  EXPECT_DOUBLE_EQ(PointsToDevice(72, 96), 96);
  EXPECT_DOUBLE_EQ(PointsToDevice(10, 300), 10 * 300 / 72.0);
  DevicePair p = PointPairToDevice(96, 300, 10, 10);
  EXPECT_EQ(p.x, 13);
  EXPECT_EQ(p.y, 41);
}

}  // namespace
