// The charstring interpreter on programs written here (plain bytes: the
// font's encryption is not involved).
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "CharString.h"

namespace {

using t1::Bytes;
using t1::Point;

// A program from integers and operator names.
Bytes Program(const std::string& text) {
  // Operator bytes by name; the two-byte entries are escapes that begin with 12. The entries
  // unknown and unknownescape are codes the interpreter is expected to refuse.
  static const std::map<std::string, std::vector<int>> kOperators = {
      {"hstem", {1}},
      {"vstem", {3}},
      {"vmoveto", {4}},
      {"rlineto", {5}},
      {"hlineto", {6}},
      {"vlineto", {7}},
      {"rrcurveto", {8}},
      {"closepath", {9}},
      {"callsubr", {10}},
      {"return", {11}},
      {"hsbw", {13}},
      {"endchar", {14}},
      {"rmoveto", {21}},
      {"hmoveto", {22}},
      {"vhcurveto", {30}},
      {"hvcurveto", {31}},
      {"dotsection", {12, 0}},
      {"vstem3", {12, 1}},
      {"hstem3", {12, 2}},
      {"seac", {12, 6}},
      {"sbw", {12, 7}},
      {"div", {12, 12}},
      {"callothersubr", {12, 16}},
      {"pop", {12, 17}},
      {"setcurrentpoint", {12, 33}},
      {"unknown", {2}},
      {"unknownescape", {12, 40}},
  };
  Bytes out;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    auto op = kOperators.find(word);
    if (op != kOperators.end()) {
      out.insert(out.end(), op->second.begin(), op->second.end());
      continue;
    }
    // Whatever is not an operator must be an integer: for a misspelt name std::stol throws, so a
    // typo fails the test instead of changing the program.
    long v = std::stol(word);
    // Small numbers take one byte: -107 becomes 32, 0 becomes 139 and 107 becomes 246.
    if (v >= -107 && v <= 107) {
      out.push_back(static_cast<uint8_t>(v + 139));
    } else if (v >= 108 && v <= 1131) {
      // Two bytes, the first from 247 to 250: for 600, 600 - 108 = 492, which gives 1 + 247 = 248
      // and then 236.
      out.push_back(static_cast<uint8_t>((v - 108) / 256 + 247));
      out.push_back(static_cast<uint8_t>((v - 108) % 256));
    } else if (v >= -1131 && v <= -108) {
      // The negative mirror, with first bytes from 251 to 254: -300 leaves 192, which gives 251
      // and then 192.
      out.push_back(static_cast<uint8_t>((-v - 108) / 256 + 251));
      out.push_back(static_cast<uint8_t>((-v - 108) % 256));
    } else {
      // Everything else is 255 and four bytes, the highest first: 2000 becomes 255 0 0 7 208. The
      // cast to unsigned turns a negative number into its two's complement before the shifts.
      uint32_t u = static_cast<uint32_t>(v);
      out.insert(out.end(), {255, static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16),
                             static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)});
    }
  }
  return out;
}

// The reserved subroutines: flex end, flex start, flex point, hint
// replacement.
t1::Type1Font FontWithSubrs(const std::vector<std::string>& more = {}) {
  t1::Type1Font font;
  // The position in this list is the subroutine number, 0 to 3, so the order must not change. The
  // programs in more therefore start at number 4, which the tests below count on.
  for (const char* text : {"3 0 callothersubr pop pop setcurrentpoint return",
                           "0 1 callothersubr return", "0 2 callothersubr return", "return"}) {
    font.subrs.push_back(Program(text));
  }
  for (const std::string& text : more) font.subrs.push_back(Program(text));
  return font;
}

bool RunText(const t1::Type1Font& font, const std::string& text, t1::GlyphProgram* glyph,
             bool widthOnly = false) {
  return t1::RunCharString(font, Program(text), widthOnly, glyph);
}

void ExpectPoint(Point p, double x, double y, const char* what) {
  // Compares within a few units in the last place, so results such as 100.1 or 99.85 need not
  // match bit for bit.
  EXPECT_DOUBLE_EQ(p.x, x) << what;
  EXPECT_DOUBLE_EQ(p.y, y) << what;
}

TEST(CharStringTest, SegmentsFollowTheCurrentPoint) {
  t1::GlyphProgram g;
  ASSERT_TRUE(RunText(FontWithSubrs(),
                      "20 600 hsbw 100 50 rmoveto 200 hlineto 100 vlineto 10 20 rlineto"
                      " 10 50 60 70 vhcurveto 30 40 50 20 hvcurveto 1 2 3 4 5 6 rrcurveto"
                      " closepath endchar",
                      &g));
  ExpectPoint(g.width, 600, 0, "width");
  ASSERT_EQ(g.outline.size(), 1u);
  const t1::Contour& c = g.outline[0];
  ExpectPoint(c.start, 120, 50, "start: side bearing plus the move");
  ASSERT_EQ(c.segments.size(), 6u);
  ExpectPoint(c.segments[0].end, 320, 50, "hlineto");
  ExpectPoint(c.segments[1].end, 320, 150, "vlineto");
  ExpectPoint(c.segments[2].end, 330, 170, "rlineto");
  // vhcurveto dy1 dx2 dy2 dx3: vertical start, horizontal end.
  ExpectPoint(c.segments[3].c1, 330, 180, "vhcurveto c1");
  ExpectPoint(c.segments[3].c2, 380, 240, "vhcurveto c2");
  ExpectPoint(c.segments[3].end, 450, 240, "vhcurveto end");
  // hvcurveto dx1 dx2 dy2 dy3: horizontal start, vertical end.
  ExpectPoint(c.segments[4].c1, 480, 240, "hvcurveto c1");
  ExpectPoint(c.segments[4].c2, 520, 290, "hvcurveto c2");
  ExpectPoint(c.segments[4].end, 520, 310, "hvcurveto end");
  // Each pair is relative to the point before it, not to the start of the curve: from (520, 310),
  // 1 2 gives (521, 312), then 3 4 gives (524, 316) and 5 6 gives (529, 322).
  ExpectPoint(c.segments[5].c1, 521, 312, "rrcurveto c1");
  ExpectPoint(c.segments[5].c2, 524, 316, "rrcurveto c2");
  ExpectPoint(c.segments[5].end, 529, 322, "rrcurveto end");
  EXPECT_TRUE(c.segments[5].curve);
  EXPECT_FALSE(c.segments[2].curve);
}

// closepath does not move the current point back to the contour's start;
// moves without drawing leave no contour.
TEST(CharStringTest, ContoursStartWhereTheyFirstDraw) {
  t1::GlyphProgram g;
  ASSERT_TRUE(
      RunText(FontWithSubrs(),
              "0 500 hsbw 10 10 rmoveto 100 0 rlineto 0 100 rlineto closepath"
              " 50 0 rmoveto 5 5 rmoveto 0 20 rlineto 30 hmoveto 40 vmoveto 1 1 rlineto endchar",
              &g));
  // Five moves give only three contours, since a move opens one only when a line follows. The
  // second contour has no closepath; the next move ends it.
  ASSERT_EQ(g.outline.size(), 3u);
  // The first contour ends at (110, 110) and closepath leaves the point there, so the moves 50 0
  // and 5 5 add up to (165, 115). Going back to the start (10, 10) would give (65, 15) instead.
  ExpectPoint(g.outline[1].start, 165, 115, "after closepath");
  // From (165, 115) the line goes up 20 to (165, 135), then 30 hmoveto and 40 vmoveto lead to
  // (195, 175).
  ExpectPoint(g.outline[2].start, 195, 175, "after hmoveto and vmoveto");
}

TEST(CharStringTest, SbwSetsTheSideBearingPointAndBothWidths) {
  t1::GlyphProgram g;
  // The operands are the side bearing point (30, 100) followed by the width vector (650, -40). The
  // move of 0 0 adds nothing, so the contour starts at the side bearing point itself.
  ASSERT_TRUE(RunText(FontWithSubrs(), "30 100 650 -40 sbw 0 0 rmoveto 10 0 rlineto endchar", &g));
  ExpectPoint(g.width, 650, -40, "width");
  ExpectPoint(g.outline[0].start, 30, 100, "start");
}

TEST(CharStringTest, WidthOnlyStopsAtHsbw) {
  t1::GlyphProgram g;
  // The unknown operator stands right after hsbw, so the run succeeds only if it ends there. The
  // same program must fail when it is run in full.
  std::string damaged = "20 640 hsbw unknown endchar";
  EXPECT_TRUE(RunText(FontWithSubrs(), damaged, &g, true));
  ExpectPoint(g.width, 640, 0, "width");
  EXPECT_FALSE(RunText(FontWithSubrs(), damaged, &g));
}

TEST(CharStringTest, DivGivesFractions) {
  t1::GlyphProgram g;
  // The encoding has no fractions, so they are made by division: 1001 / 10 = 100.1 and 7 / 2 = 3.5
  // for the start, then 1 / -4 = -0.25, which ends the line at 99.85.
  ASSERT_TRUE(RunText(FontWithSubrs(),
                      "0 500 hsbw 1001 10 div 7 2 div rmoveto 1 -4 div 0 rlineto endchar", &g));
  ExpectPoint(g.outline[0].start, 100.1, 3.5, "start");
  ExpectPoint(g.outline[0].segments[0].end, 99.85, 3.5, "end");
}

// Seven flex points (a reference point and two curves) through the
// reserved subroutines; setcurrentpoint leaves the point at the end.
TEST(CharStringTest, FlexDrawsTwoCurves) {
  t1::GlyphProgram g;
  ASSERT_TRUE(
      RunText(FontWithSubrs(),
              "50 700 hsbw 0 0 rmoveto 600 0 rlineto 0 500 rlineto 1 callsubr"
              " -300 0 rmoveto 2 callsubr 200 0 rmoveto 2 callsubr -100 60 rmoveto 2 callsubr"
              " -100 0 rmoveto 2 callsubr -100 0 rmoveto 2 callsubr -100 -60 rmoveto 2 callsubr"
              " -100 0 rmoveto 2 callsubr 50 50 500 0 callsubr 0 -500 rlineto endchar",
              &g));
  ASSERT_EQ(g.outline.size(), 1u);
  const std::vector<t1::Segment>& s = g.outline[0].segments;
  // Two lines, the two curves and the closing line. The seven moves between the flex subroutines
  // must not open contours of their own.
  ASSERT_EQ(s.size(), 5u);
  EXPECT_TRUE(s[2].curve);
  // Flex starts at (650, 500). The first move, -300 0, reaches the reference point (350, 500),
  // which is not drawn, but the next move counts from it: 200 0 gives (550, 500).
  ExpectPoint(s[2].c1, 550, 500, "first curve c1");
  ExpectPoint(s[2].c2, 450, 560, "first curve c2");
  ExpectPoint(s[2].end, 350, 560, "first curve end");
  ExpectPoint(s[3].c1, 250, 560, "second curve c1");
  ExpectPoint(s[3].c2, 150, 500, "second curve c2");
  ExpectPoint(s[3].end, 50, 500, "second curve end");
  // The line after the flex drops 500 from (50, 500), so it also checks where the current point
  // was left.
  ExpectPoint(s[4].end, 50, 0, "after flex");
}

// "subr 1 3 callothersubr pop callsubr" calls the subroutine it names.
TEST(CharStringTest, HintReplacementCallsTheNamedSubroutine) {
  t1::GlyphProgram g;
  // The added program becomes subroutine 4 and draws a line. Subroutine 3 only returns, so the
  // line appears only if the number handed to callothersubr comes back through pop and is the one
  // called.
  t1::Type1Font font = FontWithSubrs({"650 30 hstem 0 77 rlineto return"});
  ASSERT_TRUE(
      RunText(font,
              "0 500 hsbw 0 50 hstem 10 20 vstem 0 0 rmoveto 4 1 3 callothersubr pop callsubr"
              " dotsection 0 20 300 20 600 20 hstem3 0 20 200 20 400 20 vstem3 endchar",
              &g));
  ExpectPoint(g.outline[0].segments[0].end, 0, 77, "drawn by subroutine 4");
}

// Other subroutines without a meaning here hand their arguments back, the
// first argument to the first pop.
TEST(CharStringTest, OtherSubroutinesHandTheirArgumentsBack) {
  t1::GlyphProgram g;
  ASSERT_TRUE(RunText(FontWithSubrs(),
                      "0 500 hsbw 0 0 rmoveto 7 9 2 25 callothersubr pop pop rlineto endchar", &g));
  // The first pop gives 7 and the second 9, so rlineto sees 7 9. The opposite order would end the
  // line at (9, 7).
  ExpectPoint(g.outline[0].segments[0].end, 7, 9, "line");
}

// The pieces of seac are named through StandardEncoding (65 A, 194 acute)
// whatever the font's own encoding. The base keeps its own side bearing;
// the accent's side bearing point lies (adx, ady) from the composite's.
TEST(CharStringTest, SeacPlacesTheAccentFromTheSideBearingPoint) {
  t1::Type1Font font = FontWithSubrs();
  font.charStrings["A"] = Program("20 600 hsbw 30 0 rmoveto 100 0 rlineto endchar");
  // The accent's side bearing of 80 equals the first seac operand, so the two cancel: 80 + (25 +
  // 150 - 80) = 175.
  font.charStrings["acute"] = Program("80 333 hsbw 0 750 rmoveto 150 100 rlineto endchar");
  t1::GlyphProgram g;
  ASSERT_TRUE(RunText(font, "25 610 hsbw 80 150 40 65 194 seac", &g));
  // The pieces have widths 600 and 333 of their own, which must not replace the composite's 610.
  ExpectPoint(g.width, 610, 0, "width of the composite");
  ASSERT_EQ(g.outline.size(), 2u);
  ExpectPoint(g.outline[0].start, 50, 0, "base");
  ExpectPoint(g.outline[1].start, 175, 790, "accent: 25 + 150, 40 + 750");
}

TEST(CharStringTest, LimitsAreInclusive) {
  t1::GlyphProgram g;
  std::string numbers;
  // With the two zeros after them, these numbers fill the operand stack to exactly kMaxOperands.
  for (int i = 0; i < t1::kMaxOperands - 2; ++i) numbers += "1 ";
  EXPECT_TRUE(RunText(FontWithSubrs(), "0 500 hsbw " + numbers + "0 0 rmoveto endchar", &g));
  // Subroutines 4.. each call the next; the last one draws.
  std::vector<std::string> chain;
  for (int i = 0; i < t1::kMaxSubrDepth - 1; ++i)
    chain.push_back(std::to_string(5 + i) + " callsubr return");
  // The callers before it number kMaxSubrDepth - 1, so this subroutine runs at exactly the allowed
  // depth.
  chain.push_back("0 0 rmoveto 5 5 rlineto return");
  EXPECT_TRUE(RunText(FontWithSubrs(chain), "0 500 hsbw 4 callsubr endchar", &g));
  // One more caller in front makes the chain one level too deep. It also moves every later program
  // up by one number, so the loop below rewrites their calls; the last program only draws and
  // stays as it is.
  chain.insert(chain.begin(), "5 callsubr return");
  for (size_t i = 1; i + 1 < chain.size(); ++i)
    chain[i] = std::to_string(5 + i) + " callsubr return";
  EXPECT_FALSE(RunText(FontWithSubrs(chain), "0 500 hsbw 4 callsubr endchar", &g));
}

// Programs that must fail, each after a good hsbw.
TEST(CharStringTest, DamagedProgramsFail) {
  struct Case {
    const char* what;
    std::string program;
  };
  std::string overflow;
  // The loop runs to kMaxOperands inclusive, which pushes one number more than the stack may hold.
  for (int i = 0; i <= t1::kMaxOperands; ++i) overflow += "1 ";
  std::string manyLines = "0 0 rmoveto";
  std::vector<std::string> subrs = {
      "4 callsubr return",                                                   // 4: calls itself
      "",                                                                    // 5: not defined
      "0 0 rmoveto 1 0 rlineto 1 0 rlineto 1 0 rlineto 1 0 rlineto return",  // 6
  };
  // 7..: each calls the next ten times, then 6.
  for (int i = 7; i < 14; ++i) {
    std::string calls;
    for (int k = 0; k < 10; ++k) calls += std::to_string(i + 1) + " callsubr ";
    subrs.push_back(calls + "return");
  }
  // This is subroutine 14, the end of the chain. Subroutines 7 to 13 each multiply the calls by
  // ten, so a single call of 7 would reach it 10,000,000 times. The program must be refused, not
  // run to its end.
  subrs.push_back("6 callsubr return");
  t1::Type1Font font = FontWithSubrs(subrs);
  font.charStrings["A"] = Program("0 500 hsbw 0 0 rmoveto 10 0 rlineto endchar");
  // The accent is itself a composite, while A is a good glyph, so the case that uses both can fail
  // only because of the nested seac.
  font.charStrings["acute"] = Program("0 500 hsbw 0 0 0 65 65 seac");
  // Leaves a flex open with no points collected, ready for the cases to continue.
  std::string flexStart = "0 0 rmoveto 10 0 rlineto 1 callsubr ";
  std::string sixPoints;
  // One point short of a full flex: the cases add one more to reach seven, or two to reach the
  // forbidden eighth.
  for (int i = 0; i < 6; ++i) sixPoints += "10 0 rmoveto 2 callsubr ";
  // Each program is meant to break one rule. For the quotient out of range, 1 / 2000 = 0.0005 and
  // 2000000000 / 0.0005 = 4,000,000,000,000, although each number written is in range.
  const Case cases[] = {
      {"operand stack overflow", overflow + "rlineto endchar"},
      {"operand stack underflow", "5 rlineto endchar"},
      {"subroutine calling itself", "4 callsubr endchar"},
      {"subroutine not defined", "5 callsubr endchar"},
      {"subroutine index past the end", "999 callsubr endchar"},
      {"negative subroutine index", "-1 callsubr endchar"},
      {"fractional subroutine index", "9 2 div callsubr endchar"},
      {"callsubr without an index", "callsubr endchar"},
      {"ten million subroutine calls", "7 callsubr endchar"},
      {"division by zero", "1 0 div endchar"},
      {"quotient out of range", "2000000000 1 2000 div div endchar"},
      {"flex point outside flex", "0 2 callothersubr endchar"},
      {"flex end without seven points",
       flexStart + "10 0 rmoveto 2 callsubr 0 0 0 0 callsubr endchar"},
      {"eight flex points",
       flexStart + sixPoints + "10 0 rmoveto 2 callsubr 10 0 rmoveto 2 callsubr endchar"},
      {"flex started twice", flexStart + "1 callsubr endchar"},
      {"drawing inside flex", flexStart + "10 0 rlineto endchar"},
      {"flex end with two arguments",
       flexStart + sixPoints + "10 0 rmoveto 2 callsubr 0 0 2 0 callothersubr endchar"},
      {"hint replacement without its argument", "0 3 callothersubr endchar"},
      {"callothersubr with more arguments than operands", "1 2 5 25 callothersubr endchar"},
      {"callothersubr with a negative count", "1 -1 25 callothersubr endchar"},
      {"pop with nothing to pop", "pop endchar"},
      {"pop after the results are used up", "7 1 25 callothersubr pop pop endchar"},
      {"seac whose accent is a seac", "0 0 0 65 194 seac"},
      {"seac whose base is missing", "0 0 0 66 194 seac"},
      {"seac code outside 0..255", "0 0 0 300 65 seac"},
      {"seac code without a StandardEncoding name", "0 0 0 1 65 seac"},
      {"unknown operator", "unknown endchar"},
      {"unknown escaped operator", "unknownescape endchar"},
      {"program ending without endchar", "0 0 rmoveto 10 0 rlineto"},
      {"return outside a subroutine", "return"},
      {"setcurrentpoint without operands", "setcurrentpoint endchar"},
      {"hsbw without operands", "hsbw endchar"},
  };
  for (const Case& c : cases) {
    t1::GlyphProgram g;
    EXPECT_FALSE(RunText(font, "0 500 hsbw " + c.program, &g)) << c.what;
  }
  // Truncated numbers and operators.
  for (Bytes tail : {Bytes{255, 1, 2}, Bytes{247}, Bytes{252}, Bytes{12}}) {
    Bytes program = Program("0 500 hsbw");
    // The tails are appended as raw bytes because Program writes only complete numbers and
    // operators. 255 needs four more bytes but has two; 247, 252 and 12 each lack their second
    // byte.
    program.insert(program.end(), tail.begin(), tail.end());
    t1::GlyphProgram g;
    EXPECT_FALSE(t1::RunCharString(font, program, false, &g)) << int(tail[0]);
  }
}

TEST(CharStringTest, SegmentsAreBounded) {
  // Subroutine 4 draws eight lines; 5, 6 and 7 each call the one before ten
  // times: 8000 lines.
  std::string lines;
  for (int k = 0; k < 8; ++k) lines += "1 hlineto ";
  std::vector<std::string> subrs = {lines + "return"};
  for (int i = 5; i < 8; ++i) {
    std::string calls;
    for (int k = 0; k < 10; ++k) calls += std::to_string(i - 1) + " callsubr ";
    subrs.push_back(calls + "return");
  }
  t1::Type1Font font = FontWithSubrs(subrs);
  t1::GlyphProgram g;
  EXPECT_TRUE(RunText(font, "0 500 hsbw 0 0 rmoveto 7 callsubr 7 callsubr endchar", &g));
  // Two calls of subroutine 7 draw 2 * 8000 lines, all in one contour, and must still be accepted.
  EXPECT_EQ(g.outline[0].segments.size(), 16000u);
  // A third call would make 24000 lines, so the limit must take effect somewhere above 16000 and
  // no later than that.
  EXPECT_FALSE(
      RunText(font, "0 500 hsbw 0 0 rmoveto 7 callsubr 7 callsubr 7 callsubr endchar", &g));
}

}  // namespace
