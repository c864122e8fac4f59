/*
 * Exercises the low-level readers of PDF text: strings, names, tokens, arrays and numbers, along
 * with colour and unit conversions. The readers share one pattern: they take a position in the
 * text, write a terminated result into a buffer of given size and return the position after what
 * they consumed. The tests therefore check both the result and the returned position, since a
 * caller goes on reading from there. String and array readers also take the end of their range,
 * while the name, token and number readers work on terminated text.
 */
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "PdfText.h"

namespace {

// Runs ReadStringLiteral over exactly the given text and returns what it decoded; size may be at
// most 64, the size of dest. The length must come out below size, because the terminator needs a
// place too. The result is built from that length, so NUL bytes inside a string survive.
std::string Literal(const std::string& text, int size = 64, size_t* consumed = nullptr) {
  char dest[64];
  int length = -1;
  const char* after =
      ReadStringLiteral(text.data(), text.data() + text.size(), dest, size, &length);
  if (consumed) *consumed = static_cast<size_t>(after - text.data());
  EXPECT_LT(length, size);
  return std::string(dest, length);
}

// Text strings end at their true end: balanced parentheses and every byte
// inside are text; control escapes give nothing, other escaped characters
// stand for themselves.
TEST(PdfText, LiteralStrings) {
  // An octal escape takes at most three digits: \1234 is \123, which is 83 or "S", followed by a
  // plain "4". A backslash before a line end joins the lines, while a bare \r\n or \r becomes a
  // single \n. Strings left open run to the end of the range, as "(open" does with all 5
  // characters consumed.
  struct Case {
    std::string text;
    std::string want;
    size_t consumed;
  } cases[] = {
      {"(a\\)b)", "a)b", 6},
      {"(a\\\\)b)", "a\\", 5},
      {"(x\\101y)", "xAy", 8},
      {"(1\\n2\\r\\t\\b\\f)", "12", 14},
      {"(a(b)c)", "a(b)c", 7},
      {"(g(t) > 0) Tj", "g(t) > 0", 10},
      {"(((x)))y", "((x))", 7},
      {"(\\0a)", std::string("\0a", 2), 5},
      {"(\\1234)", "S4", 7},
      {"(\\a\\])", "a]", 6},
      {"(a\\\r\nb\\\nc)", "abc", 10},
      {"(a\r\nb\rc)", "a\nb\nc", 8},
      {std::string("(a\0 10 10 50 50 re f) Tj", 24), std::string("a\0 10 10 50 50 re f", 19), 21},
      {"(open", "open", 5},
      {"(open (inner)", "open (inner)", 13},
      {"(ends in \\", "ends in ", 10},
  };
  for (const Case& c : cases) {
    size_t consumed = 0;
    EXPECT_EQ(Literal(c.text, 64, &consumed), c.want) << c.text;
    EXPECT_EQ(consumed, c.consumed) << c.text;
  }
}

TEST(PdfText, HexStrings) {
  // A missing last digit counts as 0, so <414> gives the bytes 0x41 and 0x40. White space between
  // digits does not break up a pair: <4 1 4> gives the same two bytes.
  struct Case {
    std::string text;
    std::string want;
  } cases[] = {
      {"<48656c6C6f>", "Hello"}, {"<414>", "A\x40"}, {"<41 42>", "AB"},    {"<4F\r\n 4B\t>", "OK"},
      {"<4 1 4>", "A\x40"},      {"<4G>", "@"},      {"<83 5D>", "\x83]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Literal(c.text), c.want) << c.text;
  size_t consumed = 0;
  Literal("<41>rest", 64, &consumed);
  EXPECT_EQ(consumed, 4u);
  EXPECT_EQ(Literal("<4142", 64, &consumed), "AB");  // left open: to the end
  EXPECT_EQ(consumed, 5u);
}

TEST(PdfText, OtherTextIsNotAString) {
  size_t consumed = 1;
  // Text that starts with neither "(" nor "<" is left where it is, with an empty result.
  EXPECT_EQ(Literal("abc", 64, &consumed), "");
  EXPECT_EQ(consumed, 0u);
}

// The end of the range is the end of the text, whatever follows it.
TEST(PdfText, StringsStopAtTheirRange) {
  const std::string text = "(abc) more";
  char dest[16];
  int length = 0;
  // The range covers only "(ab", so the "c" and the closing parenthesis behind it must not be
  // read.
  const char* after = ReadStringLiteral(text.data(), text.data() + 3, dest, sizeof dest, &length);
  EXPECT_EQ(std::string(dest, length), "ab");
  EXPECT_EQ(after, text.data() + 3);
  // An empty range: even the first character lies outside it.
  after = ReadArrayText(text.data(), text.data(), dest, sizeof dest, &length);
  EXPECT_EQ(after, text.data());
  EXPECT_EQ(length, 0);
}

TEST(PdfText, StringsStopAtTheirDestination) {
  char dest[8];
  memset(dest, 'X', sizeof dest);
  int length;
  const std::string text = "(0123456789abcdef)";
  // A size of 4 leaves room for three characters and the terminator. The "X" still found in
  // dest[4] shows that nothing was written past them.
  const char* end = ReadStringLiteral(text.data(), text.data() + text.size(), dest, 4, &length);
  EXPECT_EQ(length, 3);
  EXPECT_STREQ(dest, "012");
  EXPECT_EQ(dest[4], 'X');
  EXPECT_EQ(end, text.data() + text.size());  // the whole string is still consumed
  const std::string hex = "<41424344454647>";
  ReadStringLiteral(hex.data(), hex.data() + hex.size(), dest, 4, &length);
  EXPECT_STREQ(dest, "ABC");
}

TEST(PdfText, NamesEndAtEveryDelimiter) {
  // Leading white space is skipped but a bracket is not, so "[/FlateDecode]" gives an empty name
  // and stays unread. The slash is optional, as "Name" shows, and a second slash ends the name.
  // Both readers must agree on every case.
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
  // Unlike a string, a name that fills its buffer is not consumed to its end: reading stops after
  // "ABC", and "DEFGH" is left for the caller.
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
  // Skips white space and the three parts of a reference such as "12 0 R", and stops right behind
  // the "R".
  EXPECT_STREQ(SkipReference(" 12 0 R/Next"), "/Next");
  EXPECT_STREQ(SkipReference("12 0 R >>"), " >>");
}

TEST(PdfText, NameAfterSlashTakesLetters) {
  char dest[32];
  // Searches forward to the first slash, here past "<<". Without one it returns the end of the
  // text and an empty name.
  EXPECT_STREQ(ReadNameAfterSlash("<</Type /Page>>", dest, sizeof dest), " /Page>>");
  EXPECT_STREQ(dest, "Type");
  const char* text = "no slash";
  EXPECT_EQ(ReadNameAfterSlash(text, dest, sizeof dest), text + strlen(text));
  EXPECT_STREQ(dest, "");
}

std::string Array(const std::string& text, int size, int* length, std::string* rest) {
  char dest[64];
  const char* after = ReadArrayText(text.data(), text.data() + text.size(), dest, size, length);
  *rest = std::string(after, text.data() + text.size() - after);
  return dest;
}

// An array ends at the first "]" outside its strings; nested arrays are
// not followed.
TEST(PdfText, ArrayText) {
  // The length leaves out the closing bracket: "[1 2 [3]" has 8 characters but reports 7. A "]"
  // after "%" belongs to a comment and does not end the array. With a size of 5, one place is kept
  // for the bracket and one for the terminator, so "[abcdef]" is cut to "[ab]"; an array left open
  // gets no bracket.
  struct Case {
    std::string text;
    int size;
    std::string want;
    int length;
    std::string rest;
  } cases[] = {
      {"[1 2 [3]] x", 64, "[1 2 [3]", 7, "] x"},
      {"[([12])-354(in)] TJ", 64, "[([12])-354(in)]", 15, " TJ"},
      {"[(a\\)]) <5D> (b(])c)] TJ", 64, "[(a\\)]) <5D> (b(])c)]", 20, " TJ"},
      {"[(x) %]\n(y)] TJ", 64, "[(x) %]\n(y)]", 11, " TJ"},
      {"[(open] TJ", 64, "[(open] TJ", 10, ""},
      {"[abcdef", 5, "[ab", 3, ""},
      {"[abcdef] y", 5, "[ab]", 3, " y"},
      {"x[1]", 64, "", 0, "x[1]"},
  };
  for (const Case& c : cases) {
    int length = -1;
    std::string rest;
    EXPECT_EQ(Array(c.text, c.size, &length, &rest), c.want) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
  }
}

TEST(PdfText, NameEscapes) {
  // An escape cut off by the end of the name is dropped, so "A#4" gives "A". Digits that are not
  // hexadecimal give a zero byte, where the comparison of "#zz1" ends.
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
    // An escape turns three characters into one, so the result never outgrows its source.
    // UnescapeNameInPlace depends on that.
    EXPECT_LE(strlen(dest), strlen(c.text));
  }
  char text[] = "x#41y";
  EXPECT_EQ(UnescapeNameInPlace(text), 1);
  EXPECT_STREQ(text, "xAy");
}

TEST(PdfText, Numbers) {
  // Characters that cannot belong to a number are skipped first and count as consumed: "/W 12.5 0"
  // takes 3 for "/W " and 4 for "12.5", 7 in all. Without any digits the value is 0.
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
  // A single number takes at most 99 characters; the other 51 digits stay unread.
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
  // A COLORREF holds red in its lowest byte, so full cyan, which has no red, is 0xFFFF00. Inks
  // outside 0 to 1 are clamped: 2 and -1 act as 1 and 0. Half black gives 127.5, cut to 0x7F.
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
  // Device values are cut, not rounded: 10 points are 13.33 pixels at 96 dpi and 41.67 at 300 dpi,
  // giving 13 and 41.
  DevicePair p = PointPairToDevice(96, 300, 10, 10);
  EXPECT_EQ(p.x, 13);
  EXPECT_EQ(p.y, 41);
}

}  // namespace
