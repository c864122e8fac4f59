// Layout of text commands and the selection test: the one double-byte
// test, widths, spacing, text arrays, the selected pieces and the copied
// text with its word and line breaks.
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>

#include "Convert.h"
#include "CopiedText.h"
#include "TextLayout.h"

namespace {

FontRecord WidthsFont() {
  FontRecord f;
  f.hasWidths = true;
  f.firstChar = 32;
  f.lastChar = 126;
  for (int c = 32; c <= 126; ++c) f.widths[c] = 500;
  f.widths['A'] = 700;
  f.missingWidth = 250;
  return f;
}

LayoutParams Params(const FontRecord* font, bool doubleByte = false) {
  LayoutParams p;
  p.font = font;
  p.doubleByte = doubleByte;
  p.hem = p.vem = 200;  // 10 points
  return p;
}

TextLayout Lay(const LayoutParams& p, const std::string& run, bool isArray = false) {
  TextLayout l;
  LayoutRun(p, run.data(), static_cast<int>(run.size()), isArray, &l);
  return l;
}

TEST(TextLayout, OneDoubleByteTest) {
  const unsigned char s[] = {'a', 0xD6, 0xD0, 0x81, 0x40, 0xFF, 0xB0};
  struct {
    int i;
    bool doubleByte, expected;
  } cases[] = {{0, true, false}, {1, true, true},  {3, true, true},
               {5, true, false}, {6, true, false},  // no trail byte
               {1, false, false}};
  for (auto c : cases) EXPECT_EQ(IsDoubleByteAt(s, c.i, 7, c.doubleByte), c.expected) << c.i;
}

TEST(TextLayout, WidthsMissingWidthAndNoFont) {
  FontRecord f = WidthsFont();
  TextLayout l = Lay(Params(&f), std::string("AB\x7F", 3));
  ASSERT_EQ(l.glyphs.size(), 3u);
  EXPECT_FLOAT_EQ(l.glyphs[1].x, 140);  // 700 / 1000 em
  EXPECT_FLOAT_EQ(l.glyphs[2].x, 240);
  EXPECT_FLOAT_EQ(l.endX, 290);  // MissingWidth outside FirstChar..LastChar
  TextLayout none = Lay(Params(nullptr), "AB");
  EXPECT_FLOAT_EQ(none.endX, 200);  // half an em each without a font
  FontRecord avg;
  avg.avgWidth = 400;
  EXPECT_FLOAT_EQ(Lay(Params(&avg), "AB").endX, 160);
  LayoutParams own = Params(&avg);
  own.ownWidth = [](unsigned char) { return 600; };
  EXPECT_FLOAT_EQ(Lay(own, "AB").endX, 240);  // the font's own widths before AvgWidth
}

TEST(TextLayout, TwoByteCharactersTakeOneEm) {
  FontRecord f = WidthsFont();
  TextLayout l = Lay(Params(&f, true),
                     "A\xD6\xD0"
                     "B");
  ASSERT_EQ(l.glyphs.size(), 3u);
  EXPECT_EQ(l.glyphs[1].length, 2);
  EXPECT_FLOAT_EQ(l.glyphs[2].x, 140 + 200);
  // Without two-byte characters the same bytes are three characters.
  EXPECT_EQ(Lay(Params(&f, false),
                "A\xD6\xD0"
                "B")
                .glyphs.size(),
            4u);
}

// Tc is added after every character and Tw after each space, in strings
// and in text arrays alike; vertical text subtracts them from the em.
TEST(TextLayout, SpacingIsAddedTheSameWayEverywhere) {
  FontRecord f = WidthsFont();
  LayoutParams p = Params(&f);
  p.charSpacing = 10;
  p.wordSpacing = 30;
  TextLayout s = Lay(p, "a b");
  TextLayout a = Lay(p, "[(a b)]", true);
  EXPECT_FLOAT_EQ(s.endX, 3 * 100 + 3 * 10 + 30);
  EXPECT_FLOAT_EQ(a.endX, s.endX);
  EXPECT_FLOAT_EQ(a.glyphs[2].x, s.glyphs[2].x);
  p.direction = 2;
  TextLayout v = Lay(p, "a b");
  EXPECT_FLOAT_EQ(v.endX, 0);
  EXPECT_FLOAT_EQ(v.glyphs[1].y, 200 - 10);
  EXPECT_FLOAT_EQ(v.endY, 3 * 200 - 3 * 10 - 30);
}

TEST(TextLayout, TextArrays) {
  FontRecord f = WidthsFont();
  // A, -500, B: B moves right by half an em.
  TextLayout l = Lay(Params(&f), "[(A) -500 (B) 250 <4142>]", true);
  EXPECT_EQ(l.text, "ABAB");
  ASSERT_EQ(l.glyphs.size(), 4u);
  EXPECT_FLOAT_EQ(l.glyphs[1].x, 140 + 100);
  EXPECT_FLOAT_EQ(l.glyphs[2].x, 140 + 100 + 100 - 50);
  LayoutParams v = Params(&f);
  v.direction = 2;
  TextLayout down = Lay(v, "[(A) -500 (B)]", true);
  EXPECT_FLOAT_EQ(down.glyphs[1].y, 200 - 100);
  // Damaged arrays end where they end.
  for (const char* bad : {"[", "[(", "[(abc", "[-", "[<41", "[(a)(b"}) Lay(Params(&f), bad, true);
  EXPECT_TRUE(Lay(Params(&f), "", false).glyphs.empty());
}

TEST(TextLayout, ConvertedBeforeLayout) {
  FontRecord f;
  LayoutParams p = Params(&f, true);
  p.convert = [](unsigned char* b, int n) { hanconv::GbToBig5(b, n); };
  // "简体" in GB becomes "簡體" in Big5.
  TextLayout l = Lay(p, "[(\xBC\xF2) 100 (\xCC\xE5)]", true);
  EXPECT_EQ(l.text, "\xC2\xB2\xC5\xE9");
  EXPECT_EQ(l.glyphs.size(), 2u);
  // A font of a Unicode CMap: its strings become GB before they are laid
  // out, and before the Big5 mode converts them; ASCII stays one byte.
  snprintf(f.encoding, sizeof f.encoding, "/UniGB-UCS2-H");
  l = Lay(p, std::string("[(\x7B\x80) 100 (\x4F\x53\0A)]", 17), true);
  EXPECT_EQ(l.text,
            "\xC2\xB2\xC5\xE9"
            "A");
  EXPECT_EQ(l.glyphs.size(), 3u);
  p.convert = nullptr;
  l = Lay(p, "\x4E\x2D\x65\x87", false);
  EXPECT_EQ(l.text, "\xD6\xD0\xCE\xC4");
}

// A run "ABCD" of 100-unit characters at x 1000 on the baseline y 500,
// cell height 200.
struct TextRun {
  FontRecord font;
  TextLayout layout;
  TextRun(const std::string& text = "ABCD") {
    font.hasWidths = true;
    font.lastChar = 255;
    for (int& w : font.widths) w = 500;
    layout = Lay(Params(&font, true), text);
  }
  std::string Select(int mode, int left, int top, int right, int bottom) {
    Selection s;
    s.mode = mode;
    s.left = left;
    s.top = top;
    s.right = right;
    s.bottom = bottom;
    for (Glyph& g : layout.glyphs) g.selected = false;
    SelectGlyphs(s, 1000, 500, 200, &layout);
    CopiedText copied;
    copied.Add(layout, 1000, 500);
    return copied.Text();
  }
};

TEST(TextSelection, Rectangle) {
  TextRun r;
  EXPECT_EQ(r.Select(1, 990, 400, 2000, 600), "ABCD");
  EXPECT_EQ(r.Select(1, 1001, 400, 2000, 600), "");  // the start lies left of it
  EXPECT_EQ(r.Select(1, 900, 501, 2000, 600), "");
}

TEST(TextSelection, BetweenPoints) {
  TextRun r;
  // Start and end on the run's line, inside it.
  EXPECT_EQ(r.Select(0, 1150, 450, 1250, 450), "BC");
  EXPECT_EQ(r.Select(0, 1150, 450, 1150, 450), "B");
  // From inside the run to a later line: its tail.
  EXPECT_EQ(r.Select(0, 1250, 450, 900, 900), "CD");
  // From an earlier line to inside the run: its head.
  EXPECT_EQ(r.Select(0, 0, 100, 1150, 450), "AB");
  EXPECT_EQ(r.Select(0, 0, 100, 900, 450), "");  // the end lies before the run
  // A line between the two points is taken whole.
  EXPECT_EQ(r.Select(0, 5000, 100, 0, 900), "ABCD");
  EXPECT_EQ(r.Select(0, 0, 550, 5000, 900), "");  // below
  // Start left of the run with the end beyond it: whole.
  EXPECT_EQ(r.Select(0, 900, 450, 2000, 450), "ABCD");
}

// A vertical run "ABCD" at x 1000, y 500: its column spans x 1000..1200
// (the cell height), its characters one em (200) each down to y 1300.
// Columns are read from right to left: the selection starts at its
// top-right corner and ends at its bottom-left one.
TEST(TextSelection, VerticalColumns) {
  TextRun r;
  LayoutParams p = Params(&r.font, true);
  p.direction = 2;
  r.layout = Lay(p, "ABCD");
  ASSERT_FLOAT_EQ(r.layout.glyphs[1].y, 200);
  struct {
    int mode, left, top, right, bottom;
    const char* text;
  } cases[] = {
      {0, 1050, 750, 1150, 950, "BC"},   // inside the column
      {0, 1050, 750, 1150, 750, "B"},    // one point
      {0, 500, 750, 1150, 2000, "BCD"},  // on to a column further left
      {0, 1050, 100, 3000, 950, "ABC"},  // from a column further right
      {0, 0, 100, 3000, 100, "ABCD"},    // the column lies between
      {0, 1300, 100, 3000, 2000, ""},    // right of it
      {0, 0, 100, 900, 2000, ""},        // left of it
      {0, 1050, 1400, 1150, 1500, ""},   // below it
      {1, 990, 400, 1010, 600, "ABCD"},  // the rectangle holds its start
      {1, 1001, 400, 2000, 1400, ""},    // not its start
  };
  for (const auto& c : cases)
    EXPECT_EQ(r.Select(c.mode, c.left, c.top, c.right, c.bottom), c.text)
        << c.mode << " " << c.left << "," << c.top << " " << c.right << "," << c.bottom;
}

TEST(TextSelection, TwoByteCharactersAreNeverSplit) {
  TextRun r(
      "A\xD6\xD0"
      "B");  // the Chinese character takes one em (200)
  EXPECT_EQ(r.Select(0, 1150, 450, 1160, 450), "\xD6\xD0");
  EXPECT_EQ(r.Select(0, 1250, 450, 1290, 450), "\xD6\xD0");
  EXPECT_EQ(r.Select(0, 1050, 450, 1310, 450),
            "A\xD6\xD0"
            "B");
}

// Runs laid out with 10-point ems (200 logical units), every single-byte
// character half an em wide, all of them selected, and copied one after
// the other: (text, x, y) each.
struct Piece {
  std::string text;
  float x, y;
  bool isArray;
};

std::string Copy(const std::vector<Piece>& pieces, int direction = 1) {
  FontRecord font;
  font.hasWidths = true;
  font.lastChar = 255;
  for (int& w : font.widths) w = 500;
  LayoutParams p = Params(&font, true);
  p.direction = direction;
  CopiedText copied;
  for (const Piece& piece : pieces) {
    TextLayout l = Lay(p, piece.text, piece.isArray);
    for (Glyph& g : l.glyphs) g.selected = true;
    copied.Add(l, piece.x, piece.y);
  }
  return copied.Text();
}

TEST(CopiedText, WordsAndLinesKeptApart) {
  const std::string gb1 = "\xBC\xF2\xCC\xE5", gb2 = "\xD6\xD0\xCE\xC4";  // 简体, 中文
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    std::string text;
  } cases[] = {
      // A text array's moves: a third of an em right is a word break, a
      // kern of a twentieth is not, nor is a move left.
      {"array word break", {{"[(two) -333 (words)]", 0, 0, true}}, "two words"},
      {"array kern", {{"[(ke) -50 (rned) 200 (x)]", 0, 0, true}}, "kernedx"},
      {"array break at the share",
       {{"[(a) -101 (b) -99 (c)]", 0, 0, true}},
       "a bc"},  // the share is a tenth of an em
      {"space already there", {{"[(two ) -333 ( words)]", 0, 0, true}}, "two  words"},
      // Runs of one line: the next starts 100 units (half an em) after
      // the first ends (3 characters of 100), or right after it.
      {"runs apart", {{"one", 1000, 500, false}, {"two", 1400, 500, false}}, "one two"},
      {"runs adjoining", {{"one", 1000, 500, false}, {"two", 1300, 500, false}}, "onetwo"},
      {"run overlapping", {{"one", 1000, 500, false}, {"two", 1250, 500, false}}, "onetwo"},
      // A raised run (a quarter em) is on the same line; a new baseline
      // more than half an em away starts a new line.
      {"raised run", {{"x", 1000, 500, false}, {"2", 1200, 450, false}}, "x 2"},
      {"two lines", {{"one", 1000, 500, false}, {"two", 1000, 740, false}}, "one\r\ntwo"},
      {"line above", {{"one", 1000, 500, false}, {"two", 1000, 200, false}}, "one\r\ntwo"},
      // Two-byte characters never get a space between them, lines still
      // break.
      {"GB runs apart", {{gb1, 1000, 500, false}, {gb2, 1800, 500, false}}, gb1 + gb2},
      {"GB array", {{"[(" + gb1 + ") -500 (" + gb2 + ")]", 0, 0, true}}, gb1 + gb2},
      {"GB lines", {{gb1, 1000, 500, false}, {gb2, 1000, 800, false}}, gb1 + "\r\n" + gb2},
      {"GB then Latin", {{gb1, 1000, 500, false}, {"ab", 1800, 500, false}}, gb1 + " ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(Copy(c.pieces), c.text) << c.what;
}

// Vertical runs: the line is the column (x), the words run down it.
TEST(CopiedText, VerticalColumns) {
  EXPECT_EQ(Copy({{"ab", 1000, 500, false}, {"cd", 1000, 1000, false}}, 2), "ab cd");
  EXPECT_EQ(Copy({{"ab", 1000, 500, false}, {"cd", 1000, 900, false}}, 2), "abcd");
  EXPECT_EQ(Copy({{"ab", 1000, 500, false}, {"cd", 700, 500, false}}, 2), "ab\r\ncd");
}

// The copied text stops before the first character that does not fit;
// a two-byte character is never cut.
TEST(CopiedText, LimitKeepsWholeCharacters) {
  std::string gb;
  for (size_t i = 0; i < kSelectionLimit / 2 + 10; ++i) gb += "\xBC\xF2";
  // "ab" leaves an odd number of bytes for the two-byte characters.
  std::string text = Copy({{"ab", 0, 0, false}, {gb, 200, 0, false}, {"c", 0, 2000, false}});
  EXPECT_EQ(text.size(), kSelectionLimit - 1);
  EXPECT_EQ(text.substr(0, 4), "ab\xBC\xF2");
  EXPECT_EQ(text.back(), '\xF2');
}

}  // namespace
