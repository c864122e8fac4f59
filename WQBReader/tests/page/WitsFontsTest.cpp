// Fonts under the test prefix: the Chinese faces are mapped onto an
// installed family, the symbol faces are not installed.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "FontFaces.h"
#include "WitsS72.h"

namespace {

const char kSong[] = "\xCB\xCE\xCC\xE5";     // 宋体
const char kBaoSong[] = "\xB1\xA8\xCB\xCE";  // 报宋
const char kHeiTi[] = "\xBA\xDA\xCC\xE5";    // 黑体
// 標楷體 in GBK: the name the GB system enumerates the Big5 table's face by.
const char kGbkKai[] = "\x98\xCB\xBF\xAC\xF3\x77";

// TearDown puts the DC's first font back before deleting the DC, because a font should not be
// deleted while a DC has it selected. The display code page is static, so it is reset for the next
// test.
class Fonts : public ::testing::Test {
 protected:
  void SetUp() override {
    CWitsS72::Init();
    dc = CreateCompatibleDC(nullptr);
    original = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
  }
  void TearDown() override {
    SelectObject(dc, original);
    DeleteDC(dc);
    CWitsS72::SetDisplayCodePage(936);
  }
  // Asks the DC which face GDI settled on, while Made reads back what the font was created with;
  // the two can differ when GDI substitutes a face.
  std::string Face() {
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof face, face);
    return face;
  }
  LOGFONTA Made(HFONT font) {
    LOGFONTA lf = {};
    GetObjectA(font, sizeof lf, &lf);
    return lf;
  }
  CWitsS72 doc;
  HDC dc = nullptr;
  HFONT original = nullptr;
};

TEST_F(Fonts, DisplayCodePageIsTheSystemsAfterInit) {
  EXPECT_EQ(936, CWitsS72::GetDisplayCodePage());
}

TEST_F(Fonts, InstalledChineseFacesAreFound) {
  EXPECT_GT(doc.FindSystemFont(kSong), 0);
  EXPECT_GT(doc.FindSystemFont(kBaoSong), 0);
  EXPECT_EQ(0, doc.FindSystemFont("wqbcd fntbz"));
  EXPECT_EQ(0, doc.FindSystemFont("No Such Face"));
}

// GDI names the vertical form of a face with a leading @, and that form has to stay unfound
// although kSong itself is found.
TEST_F(Fonts, VerticalFacesAreSkipped) {
  EXPECT_EQ(0, doc.FindSystemFont((std::string("@") + kSong).c_str()));
}

TEST_F(Fonts, FaceComparisonIgnoresCase) {
  int index = doc.FindSystemFont("SimSun");
  // Without this skip a missing face would compare 0 with 0 and pass without testing anything.
  if (index == 0) GTEST_SKIP() << "no SimSun in this prefix";
  EXPECT_EQ(index, doc.FindSystemFont("SIMSUN"));
}

struct FaceCase {
  int codePage;
  int fontNumber;
  const char* face;
};

class ChineseFaceTest : public Fonts, public ::testing::WithParamInterface<FaceCase> {};

// Under 936 the number picks the face, and 99 gives kSong just as 4 does; under 950 both 0 and 2
// give kGbkKai.
TEST_P(ChineseFaceTest, ChosenByFontNumberAndCodePage) {
  const FaceCase& c = GetParam();
  CWitsS72::SetDisplayCodePage(c.codePage);
  HFONT font = doc.SelectChineseFont(dc, c.fontNumber, 24, 24);
  ASSERT_TRUE(font != nullptr);
  EXPECT_EQ(font, GetCurrentObject(dc, OBJ_FONT));
  EXPECT_STREQ(c.face, Made(font).lfFaceName);
  EXPECT_EQ(c.face, Face());
}

INSTANTIATE_TEST_SUITE_P(Faces, ChineseFaceTest,
                         ::testing::Values(FaceCase{936, 0, kBaoSong}, FaceCase{936, 4, kSong},
                                           FaceCase{936, 2, kHeiTi}, FaceCase{936, 99, kSong},
                                           FaceCase{950, 0, kGbkKai}, FaceCase{950, 2, kGbkKai}));

// The last two arguments are width and height. 24 by 24 gives lfWidth 0, which leaves the width to
// GDI, while 24 by 32 gives 24 / 2 = 12. A negative lfHeight asks for character height, not cell
// height.
TEST_F(Fonts, WidthIsNaturalForSquareSizesAndHalvedOtherwise) {
  LOGFONTA square = Made(doc.SelectChineseFont(dc, 0, 24, 24));
  EXPECT_EQ(0, square.lfWidth);
  EXPECT_EQ(-24, square.lfHeight);
  EXPECT_EQ(DRAFT_QUALITY, square.lfQuality);
  LOGFONTA narrow = Made(doc.SelectChineseFont(dc, 0, 24, 32));
  EXPECT_EQ(12, narrow.lfWidth);
  EXPECT_EQ(-32, narrow.lfHeight);
}

// lfEscapement counts tenths of a degree, and -9000 becomes -900. At 20 by 30 that turn shifts x
// by the height, 30, while 2700 shifts it by minus the width, -20.
TEST_F(Fonts, RotationSetsEscapementAndShifts) {
  doc.State().font.rotation = -9000;
  LOGFONTA lf = Made(doc.SelectChineseFont(dc, 0, 20, 30));
  EXPECT_EQ(-900, lf.lfEscapement);
  EXPECT_EQ(30, doc.State().font.xShift);
  doc.State().font = wqb::FontState();
  doc.State().font.rotation = 2700;
  doc.SelectChineseFont(dc, 0, 20, 30);
  EXPECT_EQ(-20, doc.State().font.xShift);
}

// Slant 200 goes into the escapement unchanged and the width stays 16 instead of being halved as
// for upright text; slant 100 leaves the line level.
TEST_F(Fonts, SlantedTextUsesSongInItalic) {
  doc.State().font.slant = 200;
  LOGFONTA lf = Made(doc.SelectDefaultFont(dc, 0, 16, 24));
  EXPECT_STREQ(kSong, lf.lfFaceName);
  EXPECT_EQ(1, lf.lfItalic);
  EXPECT_EQ(16, lf.lfWidth);
  EXPECT_EQ(200, lf.lfEscapement);
  doc.State().font.slant = 100;
  lf = Made(doc.SelectDefaultFont(dc, 0, 16, 24));
  EXPECT_EQ(0, lf.lfEscapement);
}

TEST_F(Fonts, UprightDefaultFontIsTheChineseFont) {
  doc.State().font.fontNumber = 2;
  doc.SelectDefaultFont(dc, 0, 24, 24);
  EXPECT_EQ(kHeiTi, Face());
}

// A failed selection returns null and leaves the earlier font selected, so the DC still holds a
// usable font.
TEST_F(Fonts, MissingSymbolFacesSelectNothing) {
  HFONT before = doc.SelectChineseFont(dc, 0, 24, 24);
  for (int face = 0; face < kSymbolFaceCount; ++face) {
    doc.State().font.symbolFace = static_cast<int16_t>(face);
    if (doc.FindSystemFont(SymbolFace(face))) continue;  // e.g. a Western face
    EXPECT_EQ(nullptr, doc.SelectSymbolFont(dc, 0, 24, 24)) << face;
    EXPECT_EQ(before, GetCurrentObject(dc, OBJ_FONT)) << face;
  }
}

TEST_F(Fonts, EachNewFontReplacesThePrevious) {
  HFONT first = doc.SelectChineseFont(dc, 0, 24, 24);
  HFONT second = doc.SelectChineseFont(dc, 2, 24, 24);
  ASSERT_TRUE(second != nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(0, GetObjectType(first));  // deleted
}

// The override is static and reaches every document. Constructing a document empties it, so the
// next test's own doc keeps it from leaking.
TEST_F(Fonts, OverrideFaceReplacesEveryChineseFace) {
  CWitsS72::SetOverrideFaceName(kHeiTi);
  doc.SelectChineseFont(dc, 0, 24, 24);
  EXPECT_EQ(kHeiTi, Face());
  CWitsS72 fresh;  // empties the override
  fresh.SelectChineseFont(dc, 0, 24, 24);
  EXPECT_EQ(kBaoSong, Face());
}

// At 742 page units to the inch and 96 dpi, 742 maps to 96 and 1484 to 192, and unmapping takes 96
// back to 742.
TEST_F(Fonts, PlatformMappingMatchesTheCore) {
  doc.SetResolution(96, 96);
  POINT p = {742, 1484};
  doc.MapPagePoint(&p);
  EXPECT_EQ(96, p.x);
  EXPECT_EQ(192, p.y);
  RECT r = {0, 0, 742, 742};
  doc.MapPageRect(&r);
  EXPECT_EQ(96, r.right);
  doc.UnmapDeviceRect(&r);
  EXPECT_EQ(742, r.bottom);
}

}  // namespace

namespace {

TEST_F(Fonts, SymbolFaceShiftsByDocumentKind) {
  doc.State().font.symbolFace = 3;
  if (!doc.FindSystemFont(SymbolFace(3))) GTEST_SKIP() << "no Western symbol face installed";
  // At 20 by 30 the expected shifts are 15 for half the height, 20 for the width, 30 for the
  // height and 45 for one and a half heights. Rows with equal rotation but another type show the
  // effect of the document kind.
  struct {
    int type, rotation, xShift, yShift;
  } cases[] = {{1, -1800, 0, 15},  {2, -1800, 30, 45}, {1, -910, 0, 0}, {3, -910, 30, 0},
               {4, -1350, 30, 15}, {0, 2700, 20, 0},   {2, 900, 0, 30}, {1, -9000, 30, 0}};
  for (auto c : cases) {
    doc.SetDocType(c.type);
    doc.State().font.symbolFace = 3;
    doc.State().font.rotation = static_cast<int16_t>(c.rotation);
    doc.State().font.xShift = doc.State().font.yShift = 0;
    HFONT font = doc.SelectSymbolFont(dc, 0, 20, 30);
    ASSERT_TRUE(font != nullptr);
    EXPECT_EQ(c.xShift, doc.State().font.xShift) << c.type << " " << c.rotation;
    EXPECT_EQ(c.yShift, doc.State().font.yShift) << c.type << " " << c.rotation;
    EXPECT_EQ(SYMBOL_CHARSET, Made(font).lfCharSet);
    // -9000 is the one rotation here that is rescaled; -910, for instance, is used as it stands.
    EXPECT_EQ(c.rotation == -9000 ? -900 : c.rotation, Made(font).lfEscapement);
  }
}

}  // namespace
