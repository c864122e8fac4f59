// The C interface: ids, fonts, widths, glyph layout and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Fixtures.h"
#include "t1lib.h"

namespace {

// Built during static initialisation by a function from another source file. That works because
// FixturePath uses only a literal and its argument, so it depends on no global that might not be
// built yet.
const std::string kSans = FixturePath("urw/NimbusSans-Regular.t1");
const std::string kSerif = FixturePath("urw/NimbusRoman-Regular.t1");

// The library keeps its state between calls, not in an object, so each test opens it anew and
// starts with no fonts. Ids therefore count from 0 in every test that uses this fixture.
class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops whatever was left open before. The result is ignored because closing a closed library
    // returns -1, which is the usual case here.
    T1_CloseLib();
    ASSERT_NE(T1_InitLib(6), nullptr);
  }
  void TearDown() override { T1_CloseLib(); }

  // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failure is
  // recorded and the test goes on with whatever id came back.
  int Load(const std::string& path) {
    int id = T1_AddFont(path.c_str());
    EXPECT_GE(id, 0) << path;
    EXPECT_EQ(T1_LoadFont(id), 0) << path;
    return id;
  }
};

// Reads one pixel counted from the glyph's top left corner, without a bounds check, so column and
// row must lie inside the box. Rows are padded to whole bytes: at width 20 the stride is 27 / 8 =
// 3, and column 10 of row 2 is bit 2 of byte 2 * 3 + 1 = 7.
bool Pixel(const GLYPH& g, int column, int row) {
  int stride = (g.metrics.rightSideBearing - g.metrics.leftSideBearing + 7) / 8;
  return g.bits[row * stride + column / 8] >> (column % 8) & 1;
}

TEST_F(LibraryTest, IdsFollowPathsAndStartAgainAtZeroAfterClosing) {
  EXPECT_EQ(T1_AddFont(kSans.c_str()), 0);
  EXPECT_EQ(T1_AddFont(kSerif.c_str()), 1);
  // Adding a known path gives back its first id instead of a new one.
  EXPECT_EQ(T1_AddFont(kSans.c_str()), 0);
  EXPECT_EQ(T1_FindFont(kSerif.c_str()), 1);
  EXPECT_EQ(T1_FindFont("fixtures/t1lib/urw/none.t1"), -1);
  EXPECT_EQ(T1_AddFont("fixtures/t1lib/urw/none.t1"), -1);
  // Font 1 is loaded here so that the null results after closing show a forgotten font, not one
  // that was never loaded.
  EXPECT_EQ(T1_LoadFont(1), 0);

  // Starting the library again while it is up keeps its fonts.
  EXPECT_NE(T1_InitLib(6), nullptr);
  EXPECT_EQ(T1_FindFont(kSerif.c_str()), 1);

  EXPECT_EQ(T1_CloseLib(), 0);
  EXPECT_EQ(T1_CloseLib(), -1);
  ASSERT_NE(T1_InitLib(6), nullptr);
  EXPECT_EQ(T1_FindFont(kSerif.c_str()), -1);
  EXPECT_EQ(T1_GetCharWidth(1, 'A'), 0);
  EXPECT_EQ(T1_SetChar(1, 'A', 12, nullptr), nullptr);
  // The serif font had id 1 before; as the first font added after reopening it gets 0.
  EXPECT_EQ(T1_AddFont(kSerif.c_str()), 0);
}

TEST_F(LibraryTest, NothingWorksWhileTheLibraryIsClosed) {
  // The font is loaded before closing, so the failures below come from the closed library and not
  // from an id that was never good.
  int id = Load(kSans);
  T1_CloseLib();
  EXPECT_EQ(T1_AddFont(kSans.c_str()), -1);
  EXPECT_EQ(T1_FindFont(kSans.c_str()), -1);
  EXPECT_EQ(T1_LoadFont(id), -1);
  EXPECT_EQ(T1_SetDeviceResolutions(96, 96), -1);
  // Widths have no separate error value: 0 stands for failure, where the other calls give -1 or
  // null.
  EXPECT_EQ(T1_GetCharWidth(id, 'A'), 0);
  EXPECT_EQ(T1_SetChar(id, 'A', 12, nullptr), nullptr);
}

TEST_F(LibraryTest, UnknownAndUnloadedIdsFail) {
  int id = T1_AddFont(kSans.c_str());
  EXPECT_EQ(T1_SetChar(id, 'A', 12, nullptr), nullptr);  // not loaded yet
  EXPECT_EQ(T1_GetCharWidth(id, 'A'), 0);
  // The only font has id 0, so these are an id below the range, the first one not handed out and
  // one far beyond.
  for (int bad : {-1, 1, 1000}) {
    EXPECT_EQ(T1_LoadFont(bad), -1);
    EXPECT_EQ(T1_GetCharWidth(bad, 'A'), 0);
    EXPECT_EQ(T1_SetChar(bad, 'A', 12, nullptr), nullptr);
  }
  EXPECT_EQ(T1_FindFont(nullptr), -1);
  EXPECT_EQ(T1_AddFont(nullptr), -1);
}

TEST_F(LibraryTest, ResolutionsOutsideTheRangeAreRefused) {
  EXPECT_EQ(T1_SetDeviceResolutions(0, 72), -1);
  EXPECT_EQ(T1_SetDeviceResolutions(72, 20000), -1);
  // NAN compares false with everything, so a range check that only asks whether a value is too
  // small or too large would let it through.
  EXPECT_EQ(T1_SetDeviceResolutions(NAN, 72), -1);
  EXPECT_EQ(T1_SetDeviceResolutions(72, -96), -1);
  EXPECT_EQ(T1_SetDeviceResolutions(600, 300), 0);
}

// The advance of R (AFM width 722) at 100 points: 72.2 pixels at 72 dpi,
// twice that at 144 dpi, and along y under a quarter turn.
TEST_F(LibraryTest, AdvanceFollowsSizeResolutionAndTransform) {
  int id = Load(kSans);
  EXPECT_EQ(T1_GetCharWidth(id, 'R'), 722);
  GLYPH* g = T1_SetChar(id, 'R', 100, nullptr);
  ASSERT_NE(g, nullptr);
  // 722 / 1000 of 100 pixels is 72.2, rounded to 72. The width above stays in thousandths of the
  // size and does not depend on the resolution.
  EXPECT_EQ(g->metrics.advanceX, 72);
  EXPECT_EQ(g->metrics.advanceY, 0);
  ASSERT_EQ(T1_SetDeviceResolutions(144, 144), 0);
  g = T1_SetChar(id, 'R', 100, nullptr);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->metrics.advanceX, 144);
  T1_TMATRIX quarter = {0, -1, 1, 0};
  // The 144 dpi set above is still in force. With both diagonal terms zero the advance of 144.4
  // pixels moves wholly to y, leaving 0 across.
  g = T1_SetChar(id, 'R', 100, &quarter);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->metrics.advanceX, 0);
  EXPECT_EQ(g->metrics.advanceY, 144);
}

// L's stem is its leftmost column, the whole height: bit 0 of every row's
// first byte. Its foot is the bottom row.
TEST_F(LibraryTest, RowsRunTopDownWithTheLeftmostPixelInBitZero) {
  int id = Load(kSans);
  GLYPH* g = T1_SetChar(id, 'L', 48, nullptr);
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->bits, nullptr);
  int width = g->metrics.rightSideBearing - g->metrics.leftSideBearing;
  int height = g->metrics.ascent - g->metrics.descent;
  EXPECT_EQ(g->metrics.descent, 0);
  EXPECT_GT(g->metrics.leftSideBearing, 0);
  // More than 20 pixels means at least three bytes a row, so the checks below also cover the step
  // from one byte to the next and the stride.
  EXPECT_GT(width, 20);
  for (int row = 0; row < height; ++row) EXPECT_TRUE(Pixel(*g, 0, row)) << row;
  for (int column = 0; column < width; ++column) {
    EXPECT_TRUE(Pixel(*g, column, height - 1)) << column;
  }
  // The corner opposite the stem and foot must be blank. A glyph that was mirrored, upside down or
  // filled solid would ink it.
  EXPECT_FALSE(Pixel(*g, width - 1, 0));
}

// The page drawer passes the text matrix with b and d negated: the glyph
// comes out upside down, its extents mirrored about the baseline.
TEST_F(LibraryTest, FlippedTransformMirrorsTheGlyph) {
  int id = Load(kSerif);
  for (char code : {'g', 'Q', 'R', 'f'}) {
    GLYPH* g = T1_SetChar(id, code, 36, nullptr);
    ASSERT_NE(g, nullptr);
    // The next T1_SetChar overwrites the record that g points to, so the metrics are copied here
    // and the pixel rows below. Copying the record alone would keep only the pointer to the rows.
    GLYPH upright = *g;
    int stride = (upright.metrics.rightSideBearing - upright.metrics.leftSideBearing + 7) / 8;
    int height = upright.metrics.ascent - upright.metrics.descent;
    std::vector<unsigned char> rows(upright.bits, upright.bits + stride * height);
    T1_TMATRIX flip = {1, 0, 0, -1};
    g = T1_SetChar(id, code, 36, &flip);
    ASSERT_NE(g, nullptr);
    // Mirroring swaps the two extents and their signs: ascent 25 with descent -8 becomes ascent 8
    // with descent -25. The x values stay as they are, since only y is negated.
    EXPECT_EQ(g->metrics.ascent, -upright.metrics.descent) << code;
    EXPECT_EQ(g->metrics.descent, -upright.metrics.ascent) << code;
    EXPECT_EQ(g->metrics.leftSideBearing, upright.metrics.leftSideBearing) << code;
    EXPECT_EQ(g->metrics.rightSideBearing, upright.metrics.rightSideBearing) << code;
    EXPECT_EQ(g->metrics.advanceX, upright.metrics.advanceX) << code;
    int differ = 0;
    for (int row = 0; row < height; ++row) {
      for (int b = 0; b < stride; ++b) {
        // Row 0 of the flipped glyph must equal the last upright row, and so on. Each differing
        // byte adds 1, so a bad glyph gives one failure with a count instead of one for each byte.
        differ += g->bits[row * stride + b] != rows[(height - 1 - row) * stride + b];
      }
    }
    EXPECT_EQ(differ, 0) << code;
  }
}

TEST_F(LibraryTest, BlankAndUnencodedGlyphs) {
  int id = Load(kSans);
  GLYPH* space = T1_SetChar(id, ' ', 100, nullptr);
  // A blank glyph is a success: the record is there with its advance, and only bits is null. A
  // null record means that the code could not be drawn.
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->bits, nullptr);
  EXPECT_EQ(space->metrics.ascent, 0);
  EXPECT_EQ(space->metrics.descent, 0);
  EXPECT_EQ(space->metrics.leftSideBearing, 0);
  EXPECT_EQ(space->metrics.rightSideBearing, 0);
  EXPECT_EQ(space->metrics.advanceX, 28);  // 278 / 1000 of 100 pixels
  EXPECT_EQ(T1_GetCharWidth(id, ' '), 278);
  // Code 1 and code 0x80 are not in StandardEncoding.
  for (char code : {'\x01', '\x80'}) {
    EXPECT_EQ(T1_SetChar(id, code, 12, nullptr), nullptr);
    EXPECT_EQ(T1_GetCharWidth(id, code), 0);
  }
}

TEST_F(LibraryTest, GlyphIsOneStaticRecordReplacedByTheNextCall) {
  int id = Load(kSans);
  GLYPH* first = T1_SetChar(id, 'F', 24, nullptr);
  ASSERT_NE(first, nullptr);
  // Copied as a number before the next call. Both pointers lead to the same record, so reading it
  // through first afterwards would compare the record with itself.
  int width = first->metrics.rightSideBearing;
  GLYPH* second = T1_SetChar(id, 'W', 24, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_NE(second->metrics.rightSideBearing, width);
}

TEST_F(LibraryTest, SizesThatCannotBeDrawnGiveNoGlyph) {
  int id = Load(kSans);
  EXPECT_EQ(T1_SetChar(id, 'A', 0, nullptr), nullptr);
  EXPECT_EQ(T1_SetChar(id, 'A', -12, nullptr), nullptr);
  EXPECT_EQ(T1_SetChar(id, 'A', NAN, nullptr), nullptr);
  EXPECT_EQ(T1_SetChar(id, 'A', INFINITY, nullptr), nullptr);
  EXPECT_EQ(T1_SetChar(id, 'A', 100000, nullptr), nullptr);  // beyond 16384 pixels
  T1_TMATRIX bad = {NAN, 0, 0, 1};
  EXPECT_EQ(T1_SetChar(id, 'A', 12, &bad), nullptr);
  // No resolution is set in this test, so a point is one pixel and 5000 stays below the limit. The
  // large ascent shows that the glyph is drawn at full size and not cut down.
  GLYPH* g = T1_SetChar(id, 'A', 5000, nullptr);  // 5000 pixels tall
  ASSERT_NE(g, nullptr);
  EXPECT_GT(g->metrics.ascent, 3000);
  // A transform that collapses the glyph leaves nothing inked.
  T1_TMATRIX flat = {0, 0, 0, 0};
  // Unlike the NAN matrix, an all-zero one is accepted: the result is a blank glyph, not a null
  // record.
  g = T1_SetChar(id, 'A', 12, &flat);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->bits, nullptr);
}

// Every code of each font against its AFM metrics (URW), or the width
// FreeType reads (fonts made for the tests), in each file form.
TEST_F(LibraryTest, WidthsEqualTheReferenceForEveryCode) {
  // Maps each font path to its id, so a font is loaded at its first line only. The number of
  // entries is also the number of fonts seen.
  std::map<std::string, int> ids;
  int checked = 0, wrong = 0;
  std::string firstWrong;
  for (const std::string& line : FixtureLines("widths.txt")) {
    std::istringstream in(line);
    std::string font;
    int code = 0, width = 0;
    ASSERT_TRUE(in >> font >> code >> width) << line;
    if (!ids.count(font)) ids[font] = Load(FixturePath(font));
    // Codes run to 255 while the interface takes a char, so the upper half may arrive as negative
    // values.
    int got = T1_GetCharWidth(ids[font], static_cast<char>(code));
    ++checked;
    if (got != width) {
      // The post-increment makes the condition true only for the first mismatch. The others are
      // just counted, which keeps a broken font from flooding the output.
      if (!wrong++) firstWrong = line + " got " + std::to_string(got);
    }
  }
  EXPECT_GT(ids.size(), 35u);
  // Each font must bring 256 lines. With the least number of fonts allowed above, 36, that is 9216
  // checks, so a list that was cut short fails.
  EXPECT_EQ(checked, 256 * static_cast<int>(ids.size()));
  EXPECT_EQ(wrong, 0) << "first: " << firstWrong;
}

TEST_F(LibraryTest, DamagedFontFilesDoNotLoad) {
  std::vector<std::string> names = FixtureLines("damaged.txt");
  // FixtureLines gives an empty list when the file cannot be read, and the loop would then pass
  // without testing anything.
  EXPECT_GE(names.size(), 10u);
  for (const std::string& name : names) {
    int id = T1_AddFont(FixturePath(name).c_str());
    // Adding succeeds because the file exists; the damage is only reported when the font is
    // loaded.
    ASSERT_GE(id, 0) << name;
    EXPECT_EQ(T1_LoadFont(id), -1) << name;
    EXPECT_EQ(T1_GetCharWidth(id, 'A'), 0) << name;
    EXPECT_EQ(T1_SetChar(id, 'A', 12, nullptr), nullptr) << name;
  }
}

// Glyph programs that fail keep the rest of the font usable; their width
// comes from hsbw, read before the damage.
TEST_F(LibraryTest, HostileGlyphProgramsGiveNoGlyph) {
  int id = Load(FixturePath("made/hostile.pfb"));
  std::vector<std::string> cases = FixtureLines("hostile.txt");
  EXPECT_GE(cases.size(), 8u);
  for (const std::string& line : cases) {
    std::istringstream in(line);
    int code = 0;
    std::string name;
    ASSERT_TRUE(in >> code >> name) << line;
    EXPECT_EQ(T1_SetChar(id, static_cast<char>(code), 24, nullptr), nullptr) << name;
    EXPECT_EQ(T1_GetCharWidth(id, static_cast<char>(code)), 500) << name;
    // A good glyph is drawn after each failing one, so a failure that left the font or the glyph
    // record unusable shows up at the case that caused it.
    GLYPH* ok = T1_SetChar(id, '!', 24, nullptr);
    ASSERT_NE(ok, nullptr) << name;
    EXPECT_NE(ok->bits, nullptr) << name;
  }
}

// What a code draws at 30 points: its width, whether T1_SetChar gave a
// glyph, and that glyph's metrics and rows.
struct Drawing {
  int width = 0;
  bool drawn = false;
  std::vector<int> metrics;
  std::vector<unsigned char> bits;
};

Drawing Draw(int id, int code) {
  Drawing d;
  d.width = T1_GetCharWidth(id, static_cast<char>(code));
  GLYPH* g = T1_SetChar(id, static_cast<char>(code), 30, nullptr);
  // The width is already stored, so a code that has a width but no glyph still differs from one
  // that has neither.
  if (!g) return d;
  d.drawn = true;
  const auto& m = g->metrics;
  d.metrics = {m.ascent, m.descent, m.leftSideBearing, m.rightSideBearing, m.advanceX, m.advanceY};
  int stride = (m.rightSideBearing - m.leftSideBearing + 7) / 8;
  // A blank glyph has null bits, and its row bytes stay an empty vector.
  if (g->bits) d.bits.assign(g->bits, g->bits + stride * (m.ascent - m.descent));
  return d;
}

void ExpectSameDrawing(const Drawing& got, const Drawing& want, const std::string& label) {
  EXPECT_EQ(got.width, want.width) << label;
  EXPECT_EQ(got.drawn, want.drawn) << label;
  EXPECT_EQ(got.metrics, want.metrics) << label;
  // Compared inside EXPECT_TRUE so that a failure prints the label and not the bytes of both
  // bitmaps.
  EXPECT_TRUE(got.bits == want.bits) << label;
}

// Checks for a code without a glyph, which is not the same as a blank one: a space has a width and
// a record, and would fail both checks.
void ExpectNothingDrawn(int id, int code, const std::string& label) {
  EXPECT_EQ(T1_GetCharWidth(id, static_cast<char>(code)), 0) << label << " code " << code;
  EXPECT_EQ(T1_SetChar(id, static_cast<char>(code), 30, nullptr), nullptr)
      << label << " code " << code;
}

// An encoding that names only the given codes; the other entries are NULL.
class Encoding {
 public:
  explicit Encoding(std::map<int, std::string> named) : names_(std::move(named)), entries_(256) {
    // Walks names_ and not the parameter, which has been moved from. An empty name gives a pointer
    // to its terminator, so it arrives as an empty string and not as NULL. Codes must be 0 to 255,
    // as they index the array directly.
    for (auto& entry : names_) entries_[static_cast<size_t>(entry.first)] = &entry.second[0];
  }
  Encoding(const Encoding&) = delete;
  Encoding& operator=(const Encoding&) = delete;
  char** get() { return entries_.data(); }
  bool Names(int code) const { return names_.count(code) != 0; }

 private:
  std::map<int, std::string> names_;
  std::vector<char*> entries_;
};

// Each code draws what the built-in encoding draws for the code of the
// glyph it now names; a glyph may be named twice, and codes may swap.
TEST_F(LibraryTest, ReencodedCodesDrawTheGlyphTheyName) {
  struct Case {
    int code;
    const char* name;
    int ownCode;  // the code that names it in the built-in encoding
  };
  // Covers a swap of A and B, one glyph under two codes, the first and last code, codes with no
  // glyph of their own, a blank glyph moved to a letter, and a code that keeps its own glyph.
  const Case cases[] = {
      {'A', "B", 'B'}, {'B', "A", 'A'}, {255, "A", 'A'},     {2, "fi", 0xAE}, {'a', "fl", 0xAF},
      {200, "Q", 'Q'}, {' ', "R", 'R'}, {'R', "space", ' '}, {0, "W", 'W'},   {'0', "zero", '0'},
  };
  for (const std::string& path : {kSans, kSerif}) {
    int id = Load(path);
    std::map<int, Drawing> want;
    std::map<int, std::string> names;
    for (const Case& c : cases) {
      // Drawn before the font is re-encoded, because ownCode only holds in the built-in encoding.
      // Afterwards 'B' would draw A.
      want[c.code] = Draw(id, c.ownCode);
      names[c.code] = c.name;
    }
    Encoding encoding(names);
    ASSERT_EQ(T1_ReencodeFont(id, encoding.get()), 0) << path;
    for (const Case& c : cases) {
      std::string label = path + " " + c.name;
      // Two codes that both failed would compare equal, so the expected drawing must be a real
      // one.
      EXPECT_TRUE(want[c.code].drawn) << label;
      EXPECT_GT(want[c.code].width, 0) << label;
      ExpectSameDrawing(Draw(id, c.code), want[c.code], label);
    }
    for (int code = 0; code < 256; ++code) {
      // A code left NULL loses its built-in glyph: 'C' draws nothing now, although the font still
      // contains it.
      if (!encoding.Names(code)) ExpectNothingDrawn(id, code, path);
    }
  }
}

// Glyphs of the font that its built-in encoding leaves without a code,
// against their AFM widths.
TEST_F(LibraryTest, ReencodingReachesGlyphsTheBuiltInEncodingLeavesOut) {
  struct Case {
    const std::string& path;
    const char* name;
    int width;
  };
  const Case cases[] = {
      {kSans, "Euro", 556},  {kSans, "Scaron", 667},  {kSans, "eacute", 556},  {kSans, "ffi", 778},
      {kSerif, "Euro", 500}, {kSerif, "Scaron", 556}, {kSerif, "eacute", 444}, {kSerif, "ffi", 844},
  };
  for (const Case& c : cases) {
    // The same path comes up several times and gives the same id, so each case also replaces the
    // encoding of the case before.
    int id = Load(c.path);
    Encoding encoding({{0x80, c.name}});
    ASSERT_EQ(T1_ReencodeFont(id, encoding.get()), 0);
    std::string label = c.path + " " + c.name;
    EXPECT_EQ(T1_GetCharWidth(id, '\x80'), c.width) << label;
    GLYPH* g = T1_SetChar(id, '\x80', 30, nullptr);
    ASSERT_NE(g, nullptr) << label;
    EXPECT_NE(g->bits, nullptr) << label;
    // Adding 500 before the division rounds to the nearest pixel: 556 * 30 = 16680, plus 500 is
    // 17180, which gives 17.
    EXPECT_EQ(g->metrics.advanceX, (c.width * 30 + 500) / 1000) << label;
  }
}

TEST_F(LibraryTest, UnknownNamesAndNullEntriesDrawNothing) {
  int id = Load(kSans);
  // Names must match exactly. A trailing space, the wrong case or a uniXXXX form finds nothing,
  // and .notdef draws nothing either.
  Encoding encoding({{'A', "nosuchglyph"},
                     {'B', ""},
                     {'C', ".notdef"},
                     {'D', "b "},
                     {'E', "FI"},
                     {'F', "uni0041"},
                     {'G', std::string(5000, 'A')}});
  // Unknown names are no error for the call as a whole; only their codes stay empty.
  ASSERT_EQ(T1_ReencodeFont(id, encoding.get()), 0);
  for (int code = 0; code < 256; ++code) ExpectNothingDrawn(id, code, "sans");
}

TEST_F(LibraryTest, NullGivesBackTheBuiltInEncoding) {
  int id = Load(kSerif);
  std::vector<Drawing> own;
  for (int code = 0; code < 256; ++code) own.push_back(Draw(id, code));
  Encoding encoding({{'A', "B"}, {2, "fi"}, {' ', "Euro"}});
  ASSERT_EQ(T1_ReencodeFont(id, encoding.get()), 0);
  // Proves that the re-encoding took hold. Without it the comparison below could pass because
  // nothing had ever changed.
  ASSERT_NE(T1_GetCharWidth(id, 2), 0);
  EXPECT_EQ(T1_ReencodeFont(id, nullptr), 0);
  for (int code = 0; code < 256; ++code) {
    ExpectSameDrawing(Draw(id, code), own[static_cast<size_t>(code)],
                      "code " + std::to_string(code));
  }
  // Giving the font back its own encoding twice changes nothing.
  EXPECT_EQ(T1_ReencodeFont(id, nullptr), 0);
  ExpectSameDrawing(Draw(id, 'A'), own['A'], "A");
}

TEST_F(LibraryTest, ANewEncodingReplacesTheLastOneWhole) {
  int id = Load(kSans);
  Drawing b = Draw(id, 'B'), d = Draw(id, 'D');
  Encoding first({{'A', "B"}, {'C', "C"}});
  // Leaves out 'A', which the first encoding named. If the two were merged, 'A' would still draw
  // B.
  Encoding second({{'C', "D"}});
  ASSERT_EQ(T1_ReencodeFont(id, first.get()), 0);
  ExpectSameDrawing(Draw(id, 'A'), b, "first A");
  ASSERT_EQ(T1_ReencodeFont(id, second.get()), 0);
  ExpectNothingDrawn(id, 'A', "second");
  ExpectSameDrawing(Draw(id, 'C'), d, "second C");
}

// The caller's array and names may change or go once the call returns.
TEST_F(LibraryTest, TheLibraryKeepsItsOwnCopyOfTheEncoding) {
  int id = Load(kSans);
  Drawing w = Draw(id, 'W');
  {
    std::vector<std::string> names(256, "W");
    std::vector<char*> entries;
    // The pointers stay good because names is not resized after this loop.
    for (std::string& name : names) entries.push_back(&name[0]);
    ASSERT_EQ(T1_ReencodeFont(id, entries.data()), 0);
    // Changes the names in place and then clears the array, before both are freed at the end of
    // the block. A library that had kept either pointer would draw I, or nothing, below.
    for (std::string& name : names) name[0] = 'I';
    std::fill(entries.begin(), entries.end(), nullptr);
  }
  for (int code : {0, int('A'), int('W'), 255}) {
    ExpectSameDrawing(Draw(id, code), w, "code " + std::to_string(code));
  }
}

TEST_F(LibraryTest, ReencodingNeedsALoadedFont) {
  Encoding encoding({{'A', "W"}});
  int unloaded = T1_AddFont(kSans.c_str());
  ASSERT_GE(unloaded, 0);
  std::vector<std::string> damaged = FixtureLines("damaged.txt");
  ASSERT_FALSE(damaged.empty());
  int broken = T1_AddFont(FixturePath(damaged[0]).c_str());
  ASSERT_GE(broken, 0);
  ASSERT_EQ(T1_LoadFont(broken), -1);
  // Mixes ids that were never given out with one font that was added but not loaded and one whose
  // loading failed.
  for (int bad : {-1, unloaded, broken, 1000, -1000}) {
    EXPECT_EQ(T1_ReencodeFont(bad, encoding.get()), -1) << bad;
    EXPECT_EQ(T1_ReencodeFont(bad, nullptr), -1) << bad;
  }
  // The refused call left nothing behind for the font once loaded.
  ASSERT_EQ(T1_LoadFont(unloaded), 0);
  // 667 is the width of A itself. Had the refused encoding been stored, 'A' would now have the 944
  // of W.
  EXPECT_EQ(T1_GetCharWidth(unloaded, 'A'), 667);
  EXPECT_EQ(T1_GetCharWidth(unloaded, 'W'), 944);
  ExpectNothingDrawn(unloaded, 2, "loaded");
  // The same id and encoding that were refused above work once the font is loaded, so loading was
  // all that was lacking.
  ASSERT_EQ(T1_ReencodeFont(unloaded, encoding.get()), 0);
  // Nor while the library is closed.
  T1_CloseLib();
  EXPECT_EQ(T1_ReencodeFont(unloaded, encoding.get()), -1);
  EXPECT_EQ(T1_ReencodeFont(unloaded, nullptr), -1);
}

// A re-encoding belongs to its id: loading or adding the font again keeps
// it, other fonts do not see it, and closing the library forgets it.
TEST_F(LibraryTest, ReencodingLastsUntilTheLibraryCloses) {
  int serif = Load(kSerif), sans = Load(kSans);
  // The serif font must be first, so that it gets the same id again after the library is reopened
  // below.
  ASSERT_EQ(serif, 0);
  Drawing serifA = Draw(serif, 'A'), serifW = Draw(serif, 'W'), sansA = Draw(sans, 'A');
  Encoding encoding({{'A', "W"}});
  ASSERT_EQ(T1_ReencodeFont(serif, encoding.get()), 0);
  EXPECT_EQ(T1_LoadFont(serif), 0);
  EXPECT_EQ(T1_AddFont(kSerif.c_str()), serif);
  ExpectSameDrawing(Draw(serif, 'A'), serifW, "serif reloaded");
  // W is now drawn by 'A' only; its own code is not named in the encoding.
  ExpectNothingDrawn(serif, 'W', "serif reloaded");
  ExpectSameDrawing(Draw(sans, 'A'), sansA, "sans");

  ASSERT_EQ(T1_CloseLib(), 0);
  ASSERT_NE(T1_InitLib(6), nullptr);
  // With the same id and path as before, an encoding left over from the earlier session would show
  // in the drawings below.
  ASSERT_EQ(Load(kSerif), serif);
  ExpectSameDrawing(Draw(serif, 'A'), serifA, "serif after closing");
  ExpectSameDrawing(Draw(serif, 'W'), serifW, "serif W after closing");
}

}  // namespace
