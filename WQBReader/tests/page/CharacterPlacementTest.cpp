// Character output recorded in an enhanced metafile: where each string is
// written, in which font and colour. At 742 dpi a page unit is one pixel.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "WitsS72.h"

namespace {

// 29 * 742 / 289 is 74.46, cut to 74.
const int kSize = 74;  // 29/289 inch at 742 dpi, pixels

struct Written {
  int x, y;
  std::wstring text;
};

// What Collect found in one metafile, in the order of the records. The lists are separate, so they
// don't tell which font or colour belongs to which string.
struct Recording {
  std::vector<Written> texts;
  std::vector<LOGFONTW> fonts;
  std::vector<COLORREF> colours;
};

// Called by EnumEnhMetaFile for each record, with the Recording to fill passed through data. Other
// record types are skipped.
int CALLBACK Collect(HDC, HANDLETABLE*, const ENHMETARECORD* r, int, LPARAM data) {
  Recording* out = reinterpret_cast<Recording*>(data);
  switch (r->iType) {
    case EMR_EXTTEXTOUTW: {
      const EMREXTTEXTOUTW* t = reinterpret_cast<const EMREXTTEXTOUTW*>(r);
      // offString counts bytes from the start of the record, hence the step through a BYTE
      // pointer. The length comes from nChars, not from a terminating NUL.
      const wchar_t* s =
          reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(r) + t->emrtext.offString);
      out->texts.push_back({static_cast<int>(t->emrtext.ptlReference.x),
                            static_cast<int>(t->emrtext.ptlReference.y),
                            std::wstring(s, t->emrtext.nChars)});
      break;
    }
    case EMR_EXTCREATEFONTINDIRECTW:
      out->fonts.push_back(reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(r)->elfw.elfLogFont);
      break;
    case EMR_SETTEXTCOLOR:
      out->colours.push_back(reinterpret_cast<const EMRSETTEXTCOLOR*>(r)->crColor);
      break;
    default:
      break;
  }
  // Zero would end the enumeration at this record.
  return 1;
}

// Records what DrawCharacter sends to GDI. Tests draw first, then call Stop once and examine the
// result; after that dc is null and nothing more can be drawn.
class Placement : public ::testing::Test {
 protected:
  void SetUp() override {
    CWitsS72::Init();
    doc.SetDocType(2);
    doc.SetResolution(742, 742);
    wqb::TypesetState& s = doc.State();
    s.devRight = s.devBottom = 4000;
    s.font.width = s.font.height = 29;
    s.font.weight = 400;
    // Without a file name the metafile is kept in memory.
    dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // Stop has already closed the DC in tests that called it; this covers a test that ended
    // earlier.
    if (dc) DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    // The display code page belongs to the class and not to doc, so a test that sets 950 would
    // otherwise affect the ones after it.
    CWitsS72::SetDisplayCodePage(936);
  }
  void Draw(int x, int y, const char* text = "\xB0\xA1", int colourIsValue = 0) {
    // DrawCharacter takes a writable buffer and may convert the code in place, so it gets a copy
    // and not the literal.
    std::string code = text;
    doc.DrawCharacter(dc, x, y, &code[0], colourIsValue);
  }
  Recording Stop() {
    // Closing the DC ends the recording and yields the metafile that can be enumerated. Clearing
    // dc keeps TearDown from closing it again.
    HENHMETAFILE file = CloseEnhMetaFile(dc);
    dc = nullptr;
    Recording out;
    EnumEnhMetaFile(nullptr, file, Collect, &out, nullptr);
    DeleteEnhMetaFile(file);
    return out;
  }
  CWitsS72 doc;
  HDC dc = nullptr;
};

TEST_F(Placement, WrittenAtTheMappedPoint) {
  Draw(1000, 2000);
  wqb::TypesetState& s = doc.State();
  // Offset and page origin are added and the scroll position is subtracted: x becomes 1000 + 7 -
  // 10 + 30 = 1027, y becomes 2000 - 5 + 40 = 2035.
  s.devLeft = 30, s.devTop = 40, s.scrollX = 10, s.scrollY = 5, s.offsetX = 7;
  Draw(1000, 2000);
  Recording r = Stop();
  ASSERT_EQ(2u, r.texts.size());
  EXPECT_EQ(1000, r.texts[0].x);
  EXPECT_EQ(2000, r.texts[0].y);
  EXPECT_EQ(std::wstring(L"\x554A"), r.texts[0].text);  // 啊
  EXPECT_EQ(1000 + 7 - 10 + 30, r.texts[1].x);
  EXPECT_EQ(2000 - 5 + 40, r.texts[1].y);
}

TEST_F(Placement, VerticalTextExchangesXAndY) {
  doc.State().font.vertical = 1;
  Draw(100, 200);
  Recording r = Stop();
  ASSERT_EQ(1u, r.texts.size());
  EXPECT_EQ(200, r.texts[0].x);
  EXPECT_EQ(100, r.texts[0].y);
}

// The adjustment is multiplied by 3 and divided by 2 in integers: 3 gives 4, and -3 gives -4,
// where rounding down would give -5. The second character is back at 200 because the first has
// used the value up.
TEST_F(Placement, OneShotAdjustmentMovesTheNextCharacterByHalfAgainAsMuch) {
  doc.State().yAdjust = 3;
  Draw(100, 200);
  Draw(200, 200);
  doc.State().yAdjust = -3;
  Draw(300, 200);
  Recording r = Stop();
  ASSERT_EQ(3u, r.texts.size());
  EXPECT_EQ(204, r.texts[0].y);  // 9 / 2 truncated
  EXPECT_EQ(200, r.texts[1].y);
  EXPECT_EQ(196, r.texts[2].y);  // toward zero
}

// Both shifts are added to the mapped point and then reset, so the second character stands at the
// unshifted place.
TEST_F(Placement, ShiftsMoveOneCharacter) {
  doc.State().font.xShift = 5;
  doc.State().font.yShift = -3;
  Draw(100, 200);
  EXPECT_EQ(0, doc.State().font.xShift);
  EXPECT_EQ(0, doc.State().font.yShift);
  Draw(100, 200);
  Recording r = Stop();
  ASSERT_EQ(2u, r.texts.size());
  EXPECT_EQ(105, r.texts[0].x);
  EXPECT_EQ(197, r.texts[0].y);
  EXPECT_EQ(100, r.texts[1].x);
  EXPECT_EQ(200, r.texts[1].y);
}

// Five characters make three fonts: for the first, for the one with the shift set, and for the
// next, where the shift is back to 0. The second and fifth find the state unchanged.
TEST_F(Placement, FontIsMadeOnlyWhenTheFontStateChanges) {
  Draw(100, 200);
  Draw(200, 200);
  doc.State().font.xShift = 1;  // part of the compared block
  Draw(300, 200);
  Draw(400, 200);  // the cleared shift differs from the last state again
  Draw(500, 200);
  Recording r = Stop();
  ASSERT_EQ(3u, r.fonts.size());
  // A negative lfHeight asks GDI for the height of the characters without internal leading.
  EXPECT_EQ(-kSize, r.fonts[0].lfHeight);
  EXPECT_EQ(0, r.fonts[0].lfWidth);  // square type
}

TEST_F(Placement, ClippedFormTurnsTextOfSlantMinus900) {
  doc.State().font.slant = -900;
  Draw(100, 200);
  doc.SetDocType(1);
  Draw(100, 200);
  Recording r = Stop();
  ASSERT_EQ(2u, r.texts.size());
  // In kind 2 the string starts one type size further right, at 100 + 74 = 174.
  EXPECT_EQ(100 + kSize, r.texts[0].x);
  EXPECT_EQ(100, r.texts[1].x);
}

TEST_F(Placement, EmphasisDotBelowInTheSameFont) {
  doc.State().font.emphasis = 1;
  Draw(100, 200);
  Recording r = Stop();
  ASSERT_EQ(2u, r.texts.size());
  EXPECT_EQ(std::wstring(L"\x00B7"), r.texts[1].text);  // GB 0xA1A4
  EXPECT_EQ(100, r.texts[1].x);
  // The dot is a second string at the same x, lower by three quarters of the size: 74 * 3 / 4 =
  // 55, so y is 255.
  EXPECT_EQ(200 + kSize * 3 / 4, r.texts[1].y);
  EXPECT_EQ(1u, r.fonts.size());
}

struct ClipCase {
  int variant;
  int x;
  bool drawn;
};

class ClipTest : public Placement, public ::testing::WithParamInterface<ClipCase> {};

// The page runs from 500 to 1000 and is widened by one type size on both sides, so x from 426 to
// 1074 is drawn, both ends included. The shift of 4 does not count for this: 425 is skipped
// although 429 would be inside. A skipped character still uses up its shift.
TEST_P(ClipTest, WhollyOutsideThePageRectangleIsSkipped) {
  const ClipCase& c = GetParam();
  doc.SetDocType(c.variant);
  wqb::TypesetState& s = doc.State();
  s.devLeft = 500, s.devRight = 1000;
  s.font.xShift = 4;
  Draw(c.x - 500, 200);  // mapped to c.x
  EXPECT_EQ(0, doc.State().font.xShift);
  Recording r = Stop();
  EXPECT_EQ(c.drawn ? 1u : 0u, r.texts.size()) << c.x;
}

// Kinds 2 and 4 clip, kinds 1 and 0 draw even beyond the limits. The cases sit on the last
// position drawn and the first one skipped: 426 and 425 at the left, 1074 and 1075 at the right.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ClipTest,
    ::testing::Values(ClipCase{2, 500 - kSize - 1, false}, ClipCase{2, 500 - kSize, true},
                      ClipCase{2, 1000 + kSize, true}, ClipCase{2, 1000 + kSize + 1, false},
                      ClipCase{4, 1000 + kSize + 1, false}, ClipCase{1, 1000 + kSize + 1, true},
                      ClipCase{0, 500 - kSize - 1, true}));

// The last argument decides how the state's colour is read: with 0 it is a colour word, with 1 it
// is used directly as the COLORREF.
TEST_F(Placement, ColourWordOrColourValue) {
  doc.State().colour = 0x123456;
  Draw(100, 200, "\xB0\xA1", 0);
  Draw(200, 200, "\xB0\xA1", 1);
  Recording r = Stop();
  ASSERT_EQ(2u, r.colours.size());
  EXPECT_EQ(0u, r.colours[0]);  // every colour word draws black
  EXPECT_EQ(0x123456u, r.colours[1]);
}

// One character makes two fonts, because after the extension code the font of the state is
// selected again for whatever follows.
TEST_F(Placement, GbkExtensionIsWrittenInTheFaceOfFontNumberZero) {
  doc.State().font.fontNumber = 2;
  Draw(100, 200, "\x81\x40");
  Recording r = Stop();
  ASSERT_EQ(2u, r.fonts.size());  // font number 0, then the state's again
  EXPECT_NE(std::wstring(r.fonts[0].lfFaceName), std::wstring(r.fonts[1].lfFaceName));
  ASSERT_EQ(1u, r.texts.size());
}

TEST_F(Placement, FirstKindsWriteEveryClassInTheFaceOfFontNumber4) {
  doc.State().font.fontNumber = 2;
  Draw(100, 200);
  // The changed glyph class and kind call for a second font. Font number 2 gave the first face in
  // kind 2 but has no effect in kind 1.
  doc.SetDocType(1);
  doc.State().font.glyphClass = 2;
  Draw(200, 200);
  Recording r = Stop();
  ASSERT_EQ(2u, r.fonts.size());
  EXPECT_EQ(std::wstring(L"\x9ED1\x4F53"), r.fonts[0].lfFaceName);  // 黑体
  EXPECT_EQ(std::wstring(L"\x5B8B\x4F53"), r.fonts[1].lfFaceName);  // 宋体
}

// Rotation is kept or cleared by its value: -9000 holds for one character, -900 remains. f refers
// to the state itself, so it shows what the call has left there.
TEST_F(Placement, OneCharacterValuesAreCleared) {
  wqb::FontState& f = doc.State().font;
  f.rotation = -9000;
  Draw(100, 200);
  EXPECT_EQ(0, f.rotation);
  f.rotation = -900;
  f.symbolFace = 3;
  f.slant = 120;
  Draw(100, 200);
  EXPECT_EQ(-900, f.rotation);  // a lasting rotation stays
  EXPECT_EQ(0, f.symbolFace);
  EXPECT_EQ(0, f.slant);
}

TEST_F(Placement, Big5DisplayWritesTheConvertedCode) {
  CWitsS72::SetDisplayCodePage(950);
  std::string code = "\xB0\xA1";  // 啊
  // Called directly and not through Draw, whose private copy would hide the converted bytes.
  doc.DrawCharacter(dc, 100, 200, &code[0], 0);
  EXPECT_EQ("\xB0\xDA", code);
  std::string special = "\xA3\xC1";
  doc.State().font.glyphClass = 3;
  doc.DrawCharacter(dc, 100, 200, &special[0], 0);
  EXPECT_EQ("\xA3\xC1", special);  // special codes stay unconverted
  Recording r = Stop();
  // Written in a Big5 font, so the same character appears.
  ASSERT_LE(1u, r.texts.size());
  EXPECT_EQ(std::wstring(L"\x554A"), r.texts[0].text);
  ASSERT_LE(1u, r.fonts.size());
  EXPECT_EQ(CHINESEBIG5_CHARSET, r.fonts[0].lfCharSet);
}

TEST_F(Placement, GbDisplayWritesInAGbFont) {
  Draw(100, 200);
  doc.State().font.slant = 120;  // slanted Western text
  doc.State().font.glyphClass = 2;
  Draw(200, 200, "\x81\x40");
  Recording r = Stop();
  ASSERT_EQ(3u, r.fonts.size());  // the extension code selects its font again after it
  for (const LOGFONTW& f : r.fonts) EXPECT_EQ(GB2312_CHARSET, f.lfCharSet);
  ASSERT_EQ(2u, r.texts.size());
  EXPECT_EQ(std::wstring(L"\x554A"), r.texts[0].text);
  EXPECT_EQ(std::wstring(L"\x4E02"), r.texts[1].text);  // 丂
}

TEST(ColorWordToRGB, EveryWordIsBlack) {
  for (uint32_t word : {0xB000u, 0x0FFFu, 0u, 0xFFFFu})
    EXPECT_EQ(0u, CWitsS72::ColorWordToRGB(word));
}

}  // namespace
