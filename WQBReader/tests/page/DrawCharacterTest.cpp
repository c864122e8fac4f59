// Character output and marks, drawn into a 32-bit DIB section and read
// back pixel by pixel.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "PageCanvas.h"
#include "PageFixture.h"

namespace {

using canvas::Canvas;
using canvas::kBlue;
using canvas::kHeight;
using canvas::kWidth;

// 742 page units are one inch, so the character's cell starts at pixel 96 in both directions.
TEST_F(Canvas, CharacterIsDrawnWhereTheMappingPutsIt) {
  Draw(742, 742, "\xB0\xA1");
  EXPECT_GT(Inked(96, 96, 96 + 34, 96 + 34), 20);
  RECT ink = InkBox();
  EXPECT_GE(ink.left, 96);
  EXPECT_GE(ink.top, 96);
  // Within the character cell (the descent reaches below the height).
  EXPECT_LE(ink.right, 96 + 40);
  EXPECT_LE(ink.bottom, 96 + 40);
}

// The second call passes the coordinates the other way round, so with x and y exchanged the ink
// must start at the same pixel as before.
TEST_F(Canvas, VerticalTextExchangesXAndY) {
  Draw(742, 1484, "\xB0\xA1");
  RECT plain = InkBox();
  Clear();
  doc.State().font.vertical = 1;
  Draw(1484, 742, "\xB0\xA1");
  RECT vertical = InkBox();
  EXPECT_EQ(plain.left, vertical.left);
  EXPECT_EQ(plain.top, vertical.top);
}

TEST_F(Canvas, CharacterOutsideThePageRectangleIsSkipped) {
  doc.State().devLeft = 200;  // the page now starts 200 pixels in
  doc.State().font.xShift = 5;
  // -2000 units are about -259 pixels; with the page origin of 200 the character lands near -59,
  // far left of the page. Its shift is cleared all the same.
  Draw(-2000, 742, "\xB0\xA1");
  EXPECT_EQ(0, Inked(0, 0, kWidth, kHeight));
  EXPECT_EQ(0, doc.State().font.xShift);
}

// DrawCharacter leaves its font selected in the DC, so comparing the current font object shows
// whether a new one was made.
TEST_F(Canvas, OneFontForAnUnchangedFontState) {
  Draw(742, 742, "\xB0\xA1");
  HGDIOBJ first = GetCurrentObject(dc, OBJ_FONT);
  Draw(1484, 742, "\xB0\xA2");
  EXPECT_EQ(first, GetCurrentObject(dc, OBJ_FONT));
  doc.State().font.xShift = 3;
  Draw(742, 1484, "\xB0\xA3");
  EXPECT_NE(first, GetCurrentObject(dc, OBJ_FONT));
}

TEST_F(Canvas, EmphasisDotBelowTheCharacter) {
  Draw(742, 742, "\xB0\xA1");
  RECT plain = InkBox();
  Clear();
  doc.State().font.emphasis = 1;
  Draw(742, 742, "\xB0\xA1");
  EXPECT_GT(InkBox().bottom, plain.bottom);
}

// Nothing is drawn for this face, yet the symbol face is reset as after a drawn character, so it
// can't carry over to the next one.
TEST_F(Canvas, SpecialCodeWithoutSymbolFaceDrawsNothing) {
  doc.State().font.glyphClass = 3;
  doc.State().font.symbolFace = 6;
  Draw(742, 742, "A");
  EXPECT_EQ(0, Inked(0, 0, kWidth, kHeight));
  EXPECT_EQ(0, doc.State().font.symbolFace);
}

// The caller's buffer is changed, which is why the test passes its own string and not a literal
// through Draw.
TEST_F(Canvas, Big5DisplayConvertsTheCodeInPlace) {
  CWitsS72::SetDisplayCodePage(950);
  std::string code = "\xD6\xD0";  // 中
  doc.DrawCharacter(dc, 742, 742, &code[0], 0);
  EXPECT_EQ("\xA4\xA4", code);
}

// Two characters on one line, 96 pixels down; 742 and 2226 units put them 96 and 288 pixels in,
// far enough apart to tell their marks from each other.
fixture::PageStream TwoCharacters() {
  fixture::PageStream s;
  s.Cmd(0x8070, {100}).Cmd(0x8071, {100}).Cmd(0x8001, {742});
  s.Char(742, 0xD6D0).Char(2226, 0xCEC4).EndPage();  // 中文
  return s;
}

TEST_F(Canvas, MarksAreDrawnOnTheirBackgroundOnly) {
  std::string bytes = fixture::Bytes(fixture::Head(), TwoCharacters());
  doc.SetPageData(bytes.data(), static_cast<int>(bytes.size()));
  char text[16];
  // The first character only: rectangle in pixels at 96 dpi.
  ASSERT_EQ(2, doc.GetText(RECT{0, 0, 150, 200}, text, sizeof text));
  doc.SetResolution(96, 96);
  doc.DrawMarks(dc);
  int blueFirst = 0, blueSecond = 0, blueElsewhere = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (Pixel(x, y) != kBlue) continue;
      // Each character's cell: 33 pixels wide, its height the font's
      // ascent and descent.
      if (x >= 96 && x < 96 + 40 && y >= 96 && y < 96 + 48) {
        ++blueFirst;
      } else if (x >= 288 && x < 288 + 40 && y >= 96 && y < 96 + 48) {
        ++blueSecond;
      } else {
        ++blueElsewhere;
      }
    }
  EXPECT_GT(blueFirst, 100);
  EXPECT_EQ(0, blueSecond);
  EXPECT_EQ(0, blueElsewhere);
}

TEST_F(Canvas, TextAndSearchInBig5) {
  std::string bytes = fixture::Bytes(fixture::Head(), TwoCharacters());
  doc.SetPageData(bytes.data(), static_cast<int>(bytes.size()));
  // Set after the page data: the page holds GB codes, and conversion takes place when text is
  // asked for.
  CWitsS72::SetDisplayCodePage(950);
  char text[16];
  ASSERT_EQ(4, doc.GetText(RECT{0, 0, 400, 300}, text, sizeof text));
  EXPECT_STREQ("\xA4\xA4\xA4\xE5", text);
  ASSERT_EQ(4, doc.GetTextInPoints(POINT{0, 0}, POINT{400, 300}, text, sizeof text));
  EXPECT_STREQ("\xA4\xA4\xA4\xE5", text);
  // The search string is in the display code too. One match is returned, but it leaves two marks,
  // one for each character.
  EXPECT_EQ(1, doc.MarkString("\xA4\xA4\xA4\xE5"));
  EXPECT_EQ(2u, doc.Marks().size());
}

}  // namespace

namespace {

// The face is read from the font that Draw leaves selected. Kind 1 ignores font number 2, and kind
// 2 follows it.
TEST_F(Canvas, FirstKindsDrawEveryCharacterInTheFaceOfFontNumber4) {
  doc.SetDocType(1);
  doc.State().font.fontNumber = 2;
  Draw(742, 742, "\xB0\xA1");
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, sizeof face, face);
  EXPECT_STREQ("\xCB\xCE\xCC\xE5", face);  // 宋体
  doc.SetDocType(2);
  doc.State().font.weight = 700;  // a changed state makes a new font
  Draw(742, 742, "\xB0\xA1");
  GetTextFaceA(dc, sizeof face, face);
  EXPECT_STREQ("\xBA\xDA\xCC\xE5", face);  // 黑体
}

TEST_F(Canvas, OneShotAdjustmentMovesOnlyTheNextCharacter) {
  Draw(742, 742, "\xB0\xA1");
  RECT plain = InkBox();
  Clear();
  // 494 * 3 / 2 is 741 units, and 741 * 96 / 742 is 95.87, cut to 95. A large value is used so
  // that the move is plain in pixels.
  doc.State().yAdjust = 494;  // 741 page units: 95 pixels
  Draw(742, 742, "\xB0\xA1");
  EXPECT_EQ(plain.top + 95, InkBox().top);
  EXPECT_EQ(0, doc.State().yAdjust);
  Clear();
  // Drawn once more without setting anything: the ink is back at its first place, so the
  // adjustment was used up.
  Draw(742, 742, "\xB0\xA1");
  EXPECT_EQ(plain.top, InkBox().top);
}

}  // namespace
