// Rules, lines, arrows and paths, recorded through an enhanced metafile.
#include <math.h>

#include <string>
#include <vector>

#include "DrawFixture.h"

using drawtest::Geometry;
using drawtest::Pens;
using drawtest::Record;

namespace {

// One call and the exact items it must record; `variant` is the document type set before drawing.
// The rule and the arrow line tests share it.
struct LineCase {
  int variant;
  uint16_t kind, x1, y1, x2, y2;
  const char* geometry;
};

class RuleTest : public DrawFixture, public ::testing::WithParamInterface<LineCase> {};

// At 742 dpi the rule pen is 742 / 289 = 2 pixels wide.
const LineCase kRules[] = {
    {2, 0xA1AD, 10, 20, 110, 20, "M 10,20 L 110,20"},
    {2, 0xA1FA, 10, 20, 110, 40,
     "M 10,20 L 110,20 M 105,17 L 110,20 L 105,23 M 57,17 L 60,20 L 57,23"},
    {2, 0xA384, 50, 10, 50, 90, "M 50,10 L 50,90 M 54,10 L 54,90"},
    {2, 0xA385, 10, 30, 90, 30, "M 10,30 L 90,30 M 10,34 L 90,34"},
    {2, 0xA386, 10, 30, 90, 30, "M 10,30 L 90,30 M 10,34 L 90,34"},
    {2, 0xA388, 10, 30, 90, 30, "M 10,30 L 90,30 M 10,32 L 90,32 M 10,33 L 90,33"},
    {2, 0xA389, 40, 10, 40, 50, "M 40,10 L 40,50 M 42,10 L 42,50 M 43,10 L 43,50"},
    {2, 0xA380, 10, 20, 30, 40, "M 10,20 L 30,40"},
    {0, 0x0001, 10, 20, 30, 40, "M 10,20 L 30,40"},
};

TEST_P(RuleTest, DrawsTheKindsGeometry) {
  const LineCase& c = GetParam();
  doc.SetDocType(c.variant);
  // The last two words are 0 in all these cases.
  auto calls = Record([&](HDC dc) { drawing.DrawRule(dc, c.kind, c.x1, c.y1, c.x2, c.y2, 0, 0); });
  EXPECT_EQ(Geometry(calls), c.geometry);
  EXPECT_TRUE(drawtest::PensBalanced(calls));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RuleTest, ::testing::ValuesIn(kRules));

// A plain TEST_F on a parameterized fixture: it runs once and must not call GetParam.
TEST_F(RuleTest, PensByKind) {
  auto pens = [&](uint16_t kind) {
    return Pens(Record([&](HDC dc) { drawing.DrawRule(dc, kind, 0, 0, 10, 0, 0, 0); }));
  };
  EXPECT_EQ(pens(0xA1AD), "pen 2 2");  // PS_DOT
  EXPECT_EQ(pens(0xA380), "pen 0 2");
  // The double rule makes two pens in drawing order, so the order of the items matters here.
  EXPECT_EQ(pens(0xA386), "pen 0 2 pen 0 1");  // thick, then thin
}

// Rule and line pens differ in what they follow. 96 / 289 is 0 in whole numbers, yet both pens
// come out 1 wide, so 1 is the least width. At 600 dpi the line pen is 600 / 289 = 2, while the
// display ratio of 2 doubles the rule pen to 4.
TEST_F(RuleTest, PenWidthFollowsResolutionAndRatio) {
  auto pens = [&](bool line) {
    return Pens(Record([&](HDC dc) {
      if (line) {
        drawing.DrawLine(dc, 0, 0, 0, 10, 0, 0, 0);
      } else {
        drawing.DrawRule(dc, 0, 0, 0, 10, 0, 0, 0);
      }
    }));
  };
  doc.SetResolution(96, 96);
  EXPECT_EQ(pens(false), "pen 0 1");
  EXPECT_EQ(pens(true), "pen 0 1");
  doc.SetResolution(600, 600);
  doc.SetDisplayRatio(2.0f);
  EXPECT_EQ(pens(false), "pen 0 4");
  EXPECT_EQ(pens(true), "pen 0 2");
}

// Font height 289 units at 742 dpi: VS = 742, so the arrows stand at
// y1 - 185 and y1 + 186.
const LineCase kArrowLines[] = {
    {2, 0x8EA3, 10, 300, 110, 300,
     "M 10,115 L 110,115 L 105,118 M 110,115 L 105,112 M 10,486 L 110,486 M 10,486 L 15,489 "
     "M 10,486 L 15,483"},
    {0, 0x8EA1, 10, 300, 110, 300,
     "M 10,115 L 110,115 L 105,112 M 10,486 L 110,486 M 10,486 L 15,489"},
    {0, 0xA381, 10, 20, 30, 40, "M 10,20 L 30,40"},
    {1, 0xA385, 10, 20, 30, 20, "M 10,20 L 30,20 M 10,22 L 30,22"},
    {1, 0x8E9D, 10, 20, 10, 40, "M 10,20 L 10,40 M 12,20 L 12,40"},
    {3, 0xA385, 10, 20, 10, 40, "M 10,20 L 10,40 M 10,22 L 10,42"},
    {0, 0x8E99, 10, 20, 30, 20, "M 10,20 L 30,20 M 10,22 L 30,22"},
    {4, 0x8E99, 10, 20, 30, 20, "M 10,20 L 30,20"},
    {1, 0x1234, 10, 20, 30, 40, "M 10,20 L 30,20"},
    {2, 0x1234, 10, 20, 30, 40, "M 10,20 L 30,40"},
};

// A class of its own gives these cases their own suite; instantiated on RuleTest, they would run
// through DrawRule instead.
class ArrowLineTest : public RuleTest {};

TEST_P(ArrowLineTest, DrawsTheKindsGeometryWithTheContextsPen) {
  const LineCase& c = GetParam();
  doc.SetDocType(c.variant);
  // Must be set before recording, since the arrow kinds take their distance from y1 out of the
  // font height. The plain kinds give the same lines at any height.
  doc.State().font.width = doc.State().font.height = 289;
  auto calls =
      Record([&](HDC dc) { drawing.DrawArrowLine(dc, c.kind, c.x1, c.y1, c.x2, c.y2, 0, 0); });
  EXPECT_EQ(Geometry(calls), c.geometry);
  // No pen may be made: the lines use the one already in the device context.
  EXPECT_EQ(Pens(calls), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ArrowLineTest, ::testing::ValuesIn(kArrowLines));

// The end points are the same for each case, 10,20 to 30,20; `ex` chooses DrawLineEx over
// DrawLine, which double different kinds for the same document type.
struct LineExCase {
  int variant;
  uint16_t kind;
  bool ex;
  const char* geometry;
};

const LineExCase kLines[] = {
    {0, 0x8E9C, false, "M 10,20 L 30,20 M 10,22 L 30,22"},
    {2, 0x8E9C, false, "M 10,20 L 30,20"},
    {1, 0x8E9E, false, "M 10,20 L 30,20"},
    {1, 0x8E9E, true, "M 10,20 L 30,20 M 10,22 L 30,22"},
    {3, 0x8E9E, false, "M 10,20 L 30,20 M 10,22 L 30,22"},
    {0, 0x8E9B, false, "M 10,20 L 30,20"},
    {0, 0x8E9B, true, "M 10,20 L 30,20 M 10,22 L 30,22"},
    {4, 0x8E9F, true, "M 10,20 L 30,20"},
    {2, 0xA384, false, "M 10,20 L 30,20 M 8,20 L 28,20"},
    {2, 0xA380, true, "M 10,20 L 30,20"},
};

class LineTest : public DrawFixture, public ::testing::WithParamInterface<LineExCase> {};

TEST_P(LineTest, DrawsTheKindsGeometry) {
  const LineExCase& c = GetParam();
  doc.SetDocType(c.variant);
  // Record takes a callback without a result, so the word count comes out through the captured
  // variable.
  int result = 0;
  auto calls = Record([&](HDC dc) {
    result = c.ex ? drawing.DrawLineEx(dc, c.kind, 10, 20, 30, 20, 0, 0)
                  : drawing.DrawLine(dc, c.kind, 10, 20, 30, 20, 0, 0);
  });
  EXPECT_EQ(Geometry(calls), c.geometry);
  EXPECT_EQ(Pens(calls), "pen 0 2");
  EXPECT_TRUE(drawtest::PensBalanced(calls));
  // Five words are counted because the word after the end point is 0 here.
  EXPECT_EQ(result, 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LineTest, ::testing::ValuesIn(kLines));

// The two further words count only when the first is exactly 0xFFFF; 0xFF00 is not enough, unlike
// in DrawCornerBox. Record runs the callback before it returns, so the expectations inside it are
// checked.
TEST_F(LineTest, ResultCountsTheExtensionOnlyForFFFF) {
  Record([&](HDC dc) {
    EXPECT_EQ(drawing.DrawLine(dc, 0, 1, 1, 2, 2, 0xFFFF, 0), 7);
    EXPECT_EQ(drawing.DrawLine(dc, 0, 1, 1, 2, 2, 0xFF00, 0), 5);
    EXPECT_EQ(drawing.DrawLineEx(dc, 0, 1, 1, 2, 2, 0xFFFF, 0), 7);
  });
}

// The top two bits are dropped: 0xC00A becomes 10 and 0x4014 becomes 20.
TEST_F(LineTest, CoordinatesTakeFourteenBits) {
  auto calls = Record([&](HDC dc) { drawing.DrawLine(dc, 0, 0xC00A, 0x4014, 30, 20, 0, 0); });
  EXPECT_EQ(Geometry(calls), "M 10,20 L 30,20");
}

class ArrowHeadTest : public DrawFixture {};

// A new fixture has drawn no line, so the head starts at 0,0 with direction 0: a shaft 8 pixels
// long, then the two barbs meeting at its end.
TEST_F(ArrowHeadTest, BeforeAnyLinePointsRightFromTheOrigin) {
  auto calls = Record([&](HDC dc) { drawing.DrawArrowHead(dc, 0); });
  // The barbs come out 3.99999 pixels off and truncate to 3.
  EXPECT_EQ(Geometry(calls), "M 0,0 L 8,0 M 0,-3 L 8,0 L 0,3");
}

TEST_F(ArrowHeadTest, FollowsTheLastLine) {
  auto calls = Record([&](HDC dc) {
    // Drawn from 100,100 to 100,50; device y grows downwards, so the line points up and the head
    // must end at 50 - 8 = 42.
    drawing.DrawRule(dc, 0, 100, 100, 100, 50, 0, 0);  // up
    drawing.DrawArrowHead(dc, 0);
  });
  std::string g = Geometry(calls);
  // The search skips the rule's own line and starts at the head's first move. If the head were
  // missing, substr would throw and the test would fail.
  EXPECT_EQ(g.substr(g.find("M 100,50 L")), "M 100,50 L 100,42 M 96,49 L 100,42 L 104,49");
  EXPECT_EQ(drawing.LastLineX(), 100);
  EXPECT_EQ(drawing.LastLineY(), 50);
}

// The remembered end point is the raw operand pair, neither masked nor shifted, while the
// direction comes from the coordinates as drawn. 0xC06E is drawn at x 110, but LastLineX gives
// back 0xC06E.
TEST_F(ArrowHeadTest, EndPointKeepsTheWholeWordsDirectionTheDrawnLine) {
  doc.State().font.height = 289;
  Record([&](HDC dc) { drawing.DrawArrowLine(dc, 0x8EA3, 10, 300, 0xC06E, 400, 0, 0); });
  EXPECT_EQ(drawing.LastLineX(), 0xC06E);
  EXPECT_EQ(drawing.LastLineY(), 400);
  // From (10, 115) to (110, 486): tilted although both drawn lines are flat.
  EXPECT_DOUBLE_EQ(drawing.LastLineDirection(), atan2(-371.0, 100.0));
  // After a reset the direction is 0 again, as before any line.
  drawing.ResetLastLine();
  EXPECT_EQ(drawing.LastLineDirection(), 0);
}

class PathTest : public DrawFixture {};

// The list holds three points after its first word, then 0xFF00 and one more word that has to be
// loaded too.
TEST_F(PathTest, PolylineVisitsEveryPointWithItsWidth) {
  std::vector<uint16_t> w = {0, 10, 20, 30, 40, 50, 20, 0xFF00, 0x0300};
  auto calls = Record([&](HDC dc) { drawing.DrawPolyline(dc, w.data(), 4, int(w.size())); });
  EXPECT_EQ(Geometry(calls), "M 10,20 L 30,40 L 50,20");
  EXPECT_EQ(Pens(calls), "pen 0 4");  // 3 * 742 / 742 + 1
  EXPECT_TRUE(drawtest::PensBalanced(calls));
}

// The list stops at 0xFF00 with nothing behind it. Even a pen would show up in the raw list, so
// its size is checked instead of the geometry.
TEST_F(PathTest, PolylineWithWordsMissingDrawsNothing) {
  std::vector<uint16_t> w = {0, 10, 20, 30, 40, 0xFF00};
  auto calls = Record([&](HDC dc) { drawing.DrawPolyline(dc, w.data(), 3, int(w.size())); });
  EXPECT_EQ(calls.size(), 0u);
}

// `result` is the number of words DrawLinePath reports as used, counting the kind word, the end
// word and the word after it: kind, one point, 0xFFFF and 0 make 5.
struct PathCase {
  std::vector<uint16_t> words;
  int result;
  const char* geometry;
};

const PathCase kPaths[] = {
    {{0xA380, 10, 20, 30, 40, 50, 60, 0xFF00, 0}, 9, "M 10,20 L 30,40 L 50,60"},
    {{0xA380, 10, 20, 0xFFFF, 0}, 5, "M 10,20"},
    // A marker stands for the preceding point's word.
    {{0xA382, 10, 20, 0xBEFB, 60, 70, 0xBEFB, 0xFF00, 0}, 9, "M 10,20 L 10,60 L 70,60"},
    // Markers count only for kinds 0xA380 to 0xA38E.
    {{0x0001, 10, 20, 30, 0xBEFB, 0xFF00, 0}, 7, "M 10,20 L 30,48891"},
    // A marker in the first point has no preceding point: 0.
    {{0xA380, 0xBEFB, 20, 30, 40, 0xFF00, 0}, 7, "M 0,20 L 30,40"},
    {{0xA390, 10, 20, 30, 40, 0xFF00, 0}, 7, ""},
    // No end word among the loaded words: nothing drawn, the rest taken.
    {{0xA380, 10, 20, 30, 40, 50}, 6, ""},
    {{0xA380}, 1, ""},
};

class LinePathTest : public DrawFixture, public ::testing::WithParamInterface<PathCase> {};

TEST_P(LinePathTest, DrawsAndCountsItsWords) {
  const PathCase& c = GetParam();
  // The words sit at the end of a heap block so that a read past them faults.
  std::vector<uint16_t> words(c.words);
  int result = 0;
  // Passes the exact size, so the count handed over ends where the block ends.
  auto calls =
      Record([&](HDC dc) { result = drawing.DrawLinePath(dc, words.data(), int(words.size())); });
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(Geometry(calls), c.geometry);
}

INSTANTIATE_TEST_SUITE_P(Paths, LinePathTest, ::testing::ValuesIn(kPaths));

// The list holds two complete points, yet no record of any sort may appear.
TEST_F(PathTest, PolygonDrawsNothing) {
  std::vector<uint16_t> w = {0, 2, 0, 10, 20, 30, 40};
  auto calls = Record([&](HDC dc) { drawing.DrawPolygon(dc, w.data(), int(w.size())); });
  EXPECT_EQ(calls.size(), 0u);
}

}  // namespace
