// Boxes, brackets, radical signs, the symbol glyph, ellipses and the page
// frame, recorded through an enhanced metafile.
#include <string>
#include <vector>

#include "DrawFixture.h"

using drawtest::Geometry;
using drawtest::Pens;
using drawtest::Record;

namespace {

class BoxTest : public DrawFixture {};

// DrawBox and DrawFrame take size then place, DrawSbBox place then size, and DrawCornerBox two
// corners; all must come to 742,742 to 942,842.
TEST_F(BoxTest, ThreeOperandOrdersOutlineTheSameRectangle) {
  const char* outline = "M 742,742 L 942,742 L 942,842 L 742,842 L 742,742";
  // 0xFF00 in the sixth word is what raises the result to 7.
  std::vector<uint16_t> corner = {0, 742, 742, 942, 842, 0xFF00, 0};
  int result = 0;
  auto box = Record([&](HDC dc) { drawing.DrawBox(dc, 0, 200, 100, 742, 742, 0, 0); });
  auto frame = Record([&](HDC dc) { drawing.DrawFrame(dc, 0, 200, 100, 742, 742, 0, 0); });
  auto sb = Record([&](HDC dc) { drawing.DrawSbBox(dc, 0, 742, 742, 200, 100); });
  auto cornerBox = Record(
      [&](HDC dc) { result = drawing.DrawCornerBox(dc, corner.data(), int(corner.size())); });
  for (const auto* calls : {&box, &frame, &sb, &cornerBox}) {
    EXPECT_EQ(Geometry(*calls), outline);
    EXPECT_EQ(Pens(*calls), "pen 0 2");
    EXPECT_TRUE(drawtest::PensBalanced(*calls));
  }
  EXPECT_EQ(result, 7);
}

// The result stays 5 for a sixth word below 0xFF00, for a sixth word that is not loaded, and for a
// list too short to draw.
TEST_F(BoxTest, CornerBoxResultAndBounds) {
  std::vector<uint16_t> w = {0, 1, 2, 3, 4, 0x1234};
  Record([&](HDC dc) {
    EXPECT_EQ(drawing.DrawCornerBox(dc, w.data(), 6), 5);
    EXPECT_EQ(drawing.DrawCornerBox(dc, w.data(), 5), 5);  // w5 not loaded
  });
  // With four words the second corner is incomplete, so nothing may be recorded, not even a pen.
  auto calls = Record([&](HDC dc) { EXPECT_EQ(drawing.DrawCornerBox(dc, w.data(), 4), 5); });
  EXPECT_EQ(calls.size(), 0u);
}

// 0x8014 becomes 20 while 0xC00A and 0x400A become 10, so the box runs from 20 to 20 + 10 = 30
// both ways.
TEST_F(BoxTest, WordsAreMaskedBeforeTheSums) {
  auto calls = Record([&](HDC dc) { drawing.DrawBox(dc, 0, 0xC00A, 0x400A, 0x8014, 20, 0, 0); });
  EXPECT_EQ(Geometry(calls), "M 20,20 L 30,20 L 30,30 L 20,30 L 20,20");
}

TEST_F(BoxTest, TypesetBoxDrawsNothing) {
  auto calls = Record([&](HDC dc) { drawing.DrawTypesetBox(dc, 0, 10, 10, 20, 20); });
  EXPECT_EQ(calls.size(), 0u);
}

// `variant` is the document type, which changes the outcome for kinds 1 and 5.
struct BracketCase {
  int variant;
  uint16_t kind, x1, y1, x2, y2;
  const char* geometry;
};

const BracketCase kBrackets[] = {
    {2, 0, 10, 20, 10, 80, "M 13,17 L 11,18 L 10,20 L 10,80 L 11,82 L 14,84"},
    {1, 1, 10, 20, 10, 80, "M 13,17 L 11,18 L 10,20 L 10,80 L 11,82 L 14,84"},
    {2, 1, 10, 20, 10, 80, "M 13,17 L 10,20 L 10,80 L 14,84"},
    {0, 2, 10, 20, 10, 80, "M 13,20 L 10,20 L 10,80 L 13,80"},
    {3, 3, 10, 20, 10, 80,
     "M 13,17 L 11,18 L 10,20 L 10,47 L 9,49 L 8,50 L 9,51 L 10,53 L 10,80 L 11,82 L 14,84"},
    {3, 3, 10, 20, 90, 20, "M 6,24 L 10,20 L 90,20 L 94,24"},
    {4, 4, 10, 20, 10, 80, "M 7,17 L 9,18 L 10,20 L 10,80 L 9,82 L 6,84"},
    {0, 5, 10, 20, 12, 80, "M 7,17 L 9,18 L 10,20 L 12,80 L 9,82 L 6,84"},
    {2, 5, 10, 20, 10, 80, "M 7,17 L 10,20 L 10,80 L 6,84"},
    {2, 6, 10, 20, 10, 80, "M 7,20 L 10,20 L 10,80 L 7,80"},
    {2, 7, 10, 20, 10, 80,
     "M 7,17 L 9,18 L 10,20 L 10,47 L 11,49 L 12,50 L 11,51 L 10,53 L 10,80 L 9,82 L 6,84"},
    {1, 7, 10, 20, 90, 20, "M 6,16 L 10,20 L 90,20 L 94,16"},
    {2, 8, 10, 20, 10, 80, ""},
};

class BracketTest : public DrawFixture, public ::testing::WithParamInterface<BracketCase> {};

// Brackets make no pen of their own, so the pen list must be empty for each kind.
TEST_P(BracketTest, DrawsTheKindsPointsWithTheContextsPen) {
  const BracketCase& c = GetParam();
  doc.SetDocType(c.variant);
  auto calls = Record([&](HDC dc) { drawing.DrawBracket(dc, c.kind, c.x1, c.y1, c.x2, c.y2); });
  EXPECT_EQ(Geometry(calls), c.geometry);
  EXPECT_EQ(Pens(calls), "");
  // An unknown kind must leave no record of any sort, which the empty geometry alone would not
  // prove.
  if (c.kind > 7) {
    EXPECT_EQ(calls.size(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BracketTest, ::testing::ValuesIn(kBrackets));

class RadicalTest : public DrawFixture {};

// The font width is 0 at first, so the sign starts at the box's left edge, 100. With 92 pixels it
// moves 92 / 3 = 30 to the left, while the upright's top stays at 120.
TEST_F(RadicalTest, StartsAThirdOfACharacterLeftOfTheBox) {
  auto draw = [&] {
    return Geometry(Record([&](HDC dc) { drawing.DrawRadical(dc, 0, 100, 50, 200, 100); }));
  };
  EXPECT_EQ(draw(), "M 100,150 L 100,130 L 120,150 L 120,50 L 300,50");
  doc.State().font.width = 36;  // 92 pixels at 742 dpi
  EXPECT_EQ(draw(), "M 70,150 L 70,130 L 90,150 L 120,50 L 300,50");
}

// Offsets must move the hook without changing its size: 50 units stay 50 pixels with the page
// shifted by 1000 and 30.
TEST_F(RadicalTest, HookSizeIsALengthWhereverThePageLies) {
  auto draw = [&] {
    return Geometry(Record([&](HDC dc) { drawing.DrawRadicalHook(dc, 50, 100, 200); }));
  };
  EXPECT_EQ(draw(), "M 100,240 L 110,250 L 116,200");
  doc.State().offsetX = 1000;
  doc.State().devTop = 30;
  EXPECT_EQ(draw(), "M 1100,270 L 1110,280 L 1116,230");
  // Half the resolution halves both place and size: 100,200 goes to 50,100 and 50 to 25, so the
  // last point is 50 + 25 / 3 = 58.
  doc.SetResolution(371, 371);  // half size
  doc.State().offsetX = 0;
  doc.State().devTop = 0;
  EXPECT_EQ(draw(), "M 50,120 L 55,125 L 58,100");
}

TEST_F(RadicalTest, SymbolGlyphWritesQInFaceFifteen) {
  CWitsS72::Init();
  doc.State().font.width = doc.State().font.height = 100;
  auto calls = Record([&](HDC dc) {
    drawing.DrawSymbolGlyph(dc, 0, 40, 60);
    // The glyph's font must not stay selected when the metafile is closed.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
  });
  // Text items carry no position, so this checks the letter and not where it stands.
  EXPECT_EQ(Geometry(calls), "T Q");
  EXPECT_EQ(doc.State().font.symbolFace, 15);
}

class EllipseTest : public DrawFixture {};

// Half axes 30 and 20 around 100,100 give 70 to 130 and 80 to 120. In the second call 0x4000 has
// to stay 16384; masked like other coordinates it would be 0.
TEST_F(EllipseTest, BoxAroundTheCentreFromWholeWords) {
  auto calls =
      Record([&](HDC dc) { drawing.DrawEllipse(dc, 0, 30, 20, 100, 100, 0, 0, 0, 0, 0, 0); });
  EXPECT_EQ(Geometry(calls), "E 70,80,129,119");  // recorded with right-1, bottom-1
  EXPECT_EQ(Pens(calls), "");
  calls = Record([&](HDC dc) { drawing.DrawEllipse(dc, 0, 10, 10, 0x4000, 20, 0, 0, 0, 0, 0, 0); });
  EXPECT_EQ(Geometry(calls), "E 16374,10,16393,29");
}

// Different left and top origins show up any mix of the axes. The outline stops 3 pixels short of
// the height, at 7 + 50 - 3 = 54, where the bottom band begins; the right band lies beyond the
// page width, from 105 to 107.
TEST_F(EllipseTest, PageFrameOutlinesThePageWithBands) {
  _SB_FILE_HEAD_ head = {};
  head.width = 100;
  head.height = 50;
  doc.SetFileHeader(head);
  doc.State().devLeft = 5;
  doc.State().devTop = 7;
  auto calls = Record([&](HDC dc) { drawing.DrawPageFrame(dc); });
  EXPECT_EQ(Geometry(calls),
            "M 5,7 L 105,7 L 105,54 L 5,54 L 5,7 "
            "M 5,54 L 105,54 L 105,56 L 5,56 L 5,54 "
            "M 105,7 L 107,7 L 107,56 L 105,56 L 105,7");
}

}  // namespace
