// The alternative reader over the typeset files of every kind: the same
// characters drawn at the places their page streams give (and where the
// page document draws them), shapes, code conversions and bounds. Drawing
// is recorded in an enhanced metafile (96 dots per inch).
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "RecordedDc.h"
#include "SbFile.h"
#include "VariantFiles.h"
#include "WQBS2File.h"

namespace {

using fixture::PlacedChar;
using fixture::VariantFile;

// Writes the sample files on the first call and returns the same list after that, so the tests
// share one set and pick a file by its variant number.
const std::vector<VariantFile>& Files() {
  static const std::vector<VariantFile> files = fixture::WriteVariantFiles("sb");
  return files;
}

// Page units, 742 to the inch, to the metafile's 96 dots per inch. The division drops the
// fraction: 742 gives 96, and 1000 gives 96000 / 742 = 129.
int OnMetafile(int units) { return units * 96 / 742; }

// Code page 936 bytes as wide text, at most 4 characters. When the conversion fails or does not
// fit, it returns 0 and the result is an empty string.
std::wstring Wide(const char* text, int n) {
  wchar_t w[4] = {};
  const int m = MultiByteToWideChar(936, 0, text, n, w, 4);
  return std::wstring(w, m);
}

// Splits the code high byte first, the order of double-byte text: 0xB0A1 becomes the bytes B0 A1.
std::wstring Wide(uint16_t code) {
  const char gb[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  return Wide(gb, 2);
}

// The left and top edges and the two scroll distances all differ, so a swapped axis or a dropped
// term shifts the drawn position. Together they move x by 5 - 10 = -5 and y by 7 - 20 = -13.
const RECT kPage = {5, 7, 2000, 2000};
const POINT kScroll = {10, 20};

render_test::Recording Show(wqb::CSbFile& file) {
  return render_test::Record([&](HDC dc) { file.Show(dc, kPage, kScroll.x, kScroll.y); });
}

// One reader class paired with a file it accepts. `make` builds a fresh reader for each test, so
// no open file or current page carries over from one test to the next.
struct Kind {
  const char* name;
  std::function<std::unique_ptr<wqb::CSbFile>()> make;
  int variant;  // of the file it reads
};

class Kinds : public ::testing::TestWithParam<Kind> {};

TEST_P(Kinds, DrawEveryCharacterAtItsPlace) {
  const Kind& kind = GetParam();
  const VariantFile& file = Files()[kind.variant];
  std::unique_ptr<wqb::CSbFile> sb = kind.make();
  ASSERT_EQ(sb->Open(file.path.c_str()), 1) << file.path;
  ASSERT_EQ(sb->GetPageCount(), 2);
  // Going to the second page first and then back shows that a page is reached from its own start,
  // not just by reading on.
  for (int page : {1, 0}) {
    ASSERT_EQ(sb->GotoPage(page), 1);
    EXPECT_EQ(sb->CurPage(), page);
    const render_test::Recording r = Show(*sb);
    const std::vector<PlacedChar> chars = fixture::SampleCharacters(page);
    ASSERT_EQ(r.texts.size(), chars.size()) << "page " << page;
    for (size_t i = 0; i < chars.size(); ++i) {
      EXPECT_EQ(r.texts[i].text, Wide(chars[i].code)) << i;
      // The origin is taken off in page units before scaling, and the page edge and scroll are
      // added in dots after it. A character 742 units right of the origin is expected at 96 + 5 -
      // 10 = 91.
      EXPECT_EQ(r.texts[i].at.x, OnMetafile(chars[i].x - file.originX) + kPage.left - kScroll.x)
          << i;
      EXPECT_EQ(r.texts[i].at.y, OnMetafile(chars[i].y - file.originY) + kPage.top - kScroll.y)
          << i;
    }
  }
  // With two pages the valid numbers are 0 and 1, so these are the nearest ones outside on either
  // side.
  EXPECT_EQ(sb->GotoPage(2), 0);
  EXPECT_EQ(sb->GotoPage(-1), 0);
}

// The page document draws the same characters (all but the user-defined
// one, which it draws from glyph images) at the same places.
TEST_P(Kinds, MatchThePageDocument) {
  const Kind& kind = GetParam();
  const VariantFile& file = Files()[kind.variant];
  std::unique_ptr<wqb::CSbFile> sb = kind.make();
  ASSERT_EQ(sb->Open(file.path.c_str()), 1);
  ASSERT_EQ(sb->GotoPage(0), 1);
  const render_test::Recording ours = Show(*sb);
  WQB_S2File::Init();
  WQB_S2File api;
  // Open gets a pointer to writable characters here, hence a copy of the shared file's path.
  std::string path = file.path;
  ASSERT_EQ(api.Open(&path[0]), 1);
  ASSERT_EQ(api.LoadPage(0), 1);
  const render_test::Recording theirs =
      render_test::Record([&](HDC dc) { api.Show(dc, kPage, kScroll); });
  WQB_S2File::Exit();
  // Leaves out the one character the page document does not draw as text. The rest are then
  // compared index by index, so both sides must also draw them in the same order.
  std::vector<render_test::Text> drawnByBoth;
  for (const auto& t : ours.texts) {
    if (t.text != Wide(0xFDA1)) drawnByBoth.push_back(t);
  }
  ASSERT_EQ(drawnByBoth.size(), theirs.texts.size());
  for (size_t i = 0; i < theirs.texts.size(); ++i) {
    EXPECT_EQ(drawnByBoth[i].text, theirs.texts[i].text) << i;
    EXPECT_EQ(drawnByBoth[i].at.x, theirs.texts[i].at.x) << i;
    EXPECT_EQ(drawnByBoth[i].at.y, theirs.texts[i].at.y) << i;
  }
}

// Variant 2 is opened by both the base and the head class, which must draw it alike. The names
// become the last part of the test names.
INSTANTIATE_TEST_SUITE_P(
    Files, Kinds,
    ::testing::Values(
        Kind{"Raw", [] { return std::unique_ptr<wqb::CSbFile>(new wqb::CSbRawFile()); }, 0},
        Kind{"Base1", [] { return std::unique_ptr<wqb::CSbFile>(new wqb::CSbFile()); }, 1},
        Kind{"Base2", [] { return std::unique_ptr<wqb::CSbFile>(new wqb::CSbFile()); }, 2},
        Kind{"Base4", [] { return std::unique_ptr<wqb::CSbFile>(new wqb::CSbFile()); }, 4},
        Kind{"Head2", [] { return std::unique_ptr<wqb::CSbFile>(new wqb::CSbHeadFile()); }, 2},
        Kind{"Family2", [] { return std::unique_ptr<wqb::CSbFile>(new wqb::CSbFamily2File()); },
             3}),
    [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

// A second-family head with another version text is refused just like a first-family file, and the
// failed open leaves no pages behind.
TEST(SbFile, SecondFamilyNeedsItsVersionMagic) {
  wqb::CSbFamily2File family2;
  EXPECT_EQ(family2.Open(Files()[2].path.c_str()), 0);  // the first family
  fixture::Head head;
  head.family = fixture::Family::kSecond;  // version text "2.0"
  fixture::PageStream s;
  s.Char(742, 0xB0A1).EndPage().EndDocument();
  EXPECT_EQ(family2.Open(fixture::Write("sb_v2.dat", head, s).c_str()), 0);
  EXPECT_EQ(family2.GetPageCount(), 0);
}

TEST(SbFile, PageSizeAndDisplayRatio) {
  wqb::CSbFile sb;
  ASSERT_EQ(sb.Open(Files()[1].path.c_str()), 1);
  ASSERT_EQ(sb.GotoPage(0), 1);
  // The metafile context only serves as the reference device here. What is drawn into it is thrown
  // away.
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  SIZE size = sb.GetPageSize(dc);
  EXPECT_EQ(size.cx, fixture::kSampleWidth * 96 / 742);
  EXPECT_EQ(size.cy, fixture::kSampleHeight * 96 / 742);
  sb.SetDisplayRatio(0.5f);
  EXPECT_FLOAT_EQ(sb.GetDisplayRatio(), 0.5f);
  // Half the ratio is written as 48 dots per inch, not as half the earlier size, because halving a
  // result already cut to a whole number could differ by one.
  EXPECT_EQ(sb.GetPageSize(dc).cx, fixture::kSampleWidth * 48 / 742);
  sb.DrawPageFrame(dc);
  // Closing the context ends it and returns the metafile handle, which must be deleted separately.
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
  const render_test::Recording r = Show(sb);
  ASSERT_FALSE(r.texts.empty());
  const PlacedChar first = fixture::SampleCharacters(0)[0];
  // The ratio scales only the distance on the page; the page edge and the scroll distance of 10
  // are added unscaled.
  EXPECT_EQ(r.texts[0].at.x, (first.x - fixture::kSampleOriginX) * 48 / 742 + kPage.left - 10);
}

// Puts one of each shape on a page, then a picture command for which the file carries no picture,
// then two characters around an origin offset.
TEST(SbFile, ShapesAndPictureFrames) {
  fixture::Head head;
  head.family = fixture::Family::kFirst;
  head.width = 6000, head.height = 8000;
  fixture::PageStream s;
  s.Cmd(0x8006, {1, 100, 200, 900, 200});             // a rule
  s.Cmd(0x8016, {0, 300, 200, 100, 400, 0xFF00, 0});  // a box outline, with the extension
  s.Cmd(0x8017, {0, 50, 50, 600, 600});               // a filled box
  s.Cmd(0x800D, {0, 1000, 100, 1000, 700});           // a brace
  s.Cmd(0x8090, {0, 1200, 100, 300, 150});            // a radical sign
  s.Words({0x800A, 1, 2000, 2000, 742, 742, 'F', 0, 0, 0, 0, 0, 0, 0});
  // 0x801A moves the origin by 742 units both ways and 0x801B takes that back. Both characters
  // have x 0, so any difference between their places comes from the offset alone.
  s.Cmd(0x801A, {0, 742, 742}).Cmd(0x8070, {100}).Cmd(0x8071, {100}).Cmd(0x8001, {0});
  s.Char(0, 0xB0A1).Cmd(0x801B, {0}).Char(0, 0xB0A2);
  s.EndPage().EndDocument();
  wqb::CSbFile sb;
  ASSERT_EQ(sb.Open(fixture::Write("sb_shapes.dat", head, s).c_str()), 1);
  ASSERT_EQ(sb.GotoPage(0), 1);
  const render_test::Recording r = Show(sb);
  EXPECT_GE(r.Count(EMR_LINETO), 1);
  // GDI may record a polyline in a 16-bit or a 32-bit form, so the two counts are added.
  EXPECT_GE(r.Count(EMR_POLYLINE16) + r.Count(EMR_POLYLINE), 3);
  EXPECT_EQ(r.Count(EMR_RECTANGLE), 1);  // the picture's frame
  ASSERT_EQ(r.texts.size(), 2u);
  // The origin offset moves the first character by an inch; cleared after.
  EXPECT_EQ(r.texts[0].at.x, 96 + kPage.left - kScroll.x);
  EXPECT_EQ(r.texts[1].at.x, kPage.left - kScroll.x);
}

TEST(SbFile, SymbolCodesAreDrawnAsOneByte) {
  // For lead byte 0xAA both samples give the second byte less 0x81: 0xA1 gives 0x20 and 0xC0 gives
  // 0x3F. The others follow no such step, and 0xABFD and 0xABA8 share the result 0xD1.
  const unsigned char codes[][2] = {{0xAA, 0xA1}, {0xAA, 0xC0}, {0xA6, 0xB9},
                                    {0xAB, 0xB5}, {0xAB, 0xFD}, {0xAB, 0xA8}};
  const unsigned char expected[] = {0x20, 0x3F, 0xB6, 0x40, 0xD1, 0xD1};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_TRUE(wqb::CSbFile::IsSbSpecialCode(codes[i])) << i;
    EXPECT_EQ(wqb::CSbFile::MapSbSpecialCode(codes[i]), expected[i]) << i;
  }
  // The first two are direct neighbours of the special codes 0xA6B9 and 0xABB5, so they pin down
  // where the special codes stop.
  const unsigned char plain[][2] = {{0xA6, 0xB8}, {0xAB, 0xB6}, {0xB0, 0xA1}};
  for (const auto& code : plain) EXPECT_FALSE(wqb::CSbFile::IsSbSpecialCode(code));
  fixture::Head head;
  head.family = fixture::Family::kOther;
  fixture::PageStream s;
  // The stream has no end-of-document command, so the end of the file closes the document after
  // its one page.
  s.Cmd(0x8070, {100}).Cmd(0x8071, {100}).Char(742, 0xAAA1).Char(900, 0xB0A1).EndPage();
  wqb::CSbFile sb;
  ASSERT_EQ(sb.Open(fixture::Write("sb_symbols.dat", head, s).c_str()), 1);
  ASSERT_EQ(sb.GotoPage(0), 1);
  const render_test::Recording r = Show(sb);
  ASSERT_EQ(r.texts.size(), 2u);
  EXPECT_EQ(r.texts[0].text.size(), 1u);
  EXPECT_EQ(r.texts[1].text, Wide(0xB0A1));
}

// Runs each code through the four classes. The second-family class is held to the base results, so
// the table has no column for it.
TEST(SbFile, CodeConversionsOfEachKind) {
  struct Case {
    // The input followed by the result for each class. For 0xA080 the base class changes only the
    // first byte and gives 0xA380, while the raw and head classes turn the whole code into 0xA3C1.
    unsigned char in[2], base[2], raw[2], head[2];
  } cases[] = {
      {{0xA0, 0xC1}, {0xA3, 0xC1}, {0xA0, 0xC1}, {0xA3, 0xC1}},
      {{0xA0, 0x80}, {0xA3, 0x80}, {0xA3, 0xC1}, {0xA3, 0xC1}},  // A
      {{0xA9, 0xB3}, {0xA9, 0xB3}, {0xA3, 0xFA}, {0xA9, 0xB3}},  // z
      {{0xAB, 0xC6}, {0xAB, 0xC6}, {0xAB, 0xC6}, {0xA3, 0xA4}},
      {{0xAC, 0xB0}, {0xAC, 0xB0}, {0xAC, 0xB0}, {0xA1, 0xB0}},
      {{0xAF, 0x90}, {0xAF, 0x90}, {0xAF, 0x90}, {0xA8, 0xD1}},
      {{0xB0, 0xA1}, {0xB0, 0xA1}, {0xB0, 0xA1}, {0xB0, 0xA1}},
  };
  wqb::CSbFile base;
  wqb::CSbRawFile raw;
  wqb::CSbHeadFile head;
  wqb::CSbFamily2File family2;
  for (const Case& c : cases) {
    // ConvertCode rewrites the two bytes in place, so each class needs its own copy of the input.
    unsigned char a[2] = {c.in[0], c.in[1]}, b[2] = {c.in[0], c.in[1]};
    unsigned char h[2] = {c.in[0], c.in[1]}, f[2] = {c.in[0], c.in[1]};
    base.ConvertCode(a);
    raw.ConvertCode(b);
    head.ConvertCode(h);
    family2.ConvertCode(f);
    // Joining the two bytes makes a failed check print the whole code.
    EXPECT_EQ(a[0] << 8 | a[1], c.base[0] << 8 | c.base[1]);
    EXPECT_EQ(b[0] << 8 | b[1], c.raw[0] << 8 | c.raw[1]);
    EXPECT_EQ(h[0] << 8 | h[1], c.head[0] << 8 | c.head[1]);
    EXPECT_EQ(f[0] << 8 | f[1], c.base[0] << 8 | c.base[1]);
  }
}

TEST(SbFile, PagesBeyondTheOffsetTableAreNotAddressed) {
  fixture::Head head;
  head.family = fixture::Family::kOther;
  fixture::PageStream s;
  // The codes repeat after 90 pages, so the second byte runs from 0xA1 to 0xFA and stays in the
  // double-byte range.
  for (int p = 0; p < 250; ++p) s.Char(742, static_cast<uint16_t>(0xB0A1 + p % 90)).EndPage();
  s.EndDocument();
  wqb::CSbFile sb;
  ASSERT_EQ(sb.Open(fixture::Write("sb_many.dat", head, s).c_str()), 1);
  // The table of 200 offsets also needs an entry for the end of the last page, which leaves 199
  // pages. Their numbers run from 0 to 198, and the remaining 51 pages of the file cannot be
  // reached.
  EXPECT_EQ(sb.GetPageCount(), wqb::CSbFile::kMaxOffsets - 1);
  EXPECT_EQ(sb.GotoPage(198), 1);
  EXPECT_EQ(sb.GotoPage(199), 0);
}

// Covers a page longer than the page buffer, files cut off at awkward places, and opens that fail.
TEST(SbFile, ReadsStayInsideThePageBufferAndTheFile) {
  fixture::Head head;
  head.family = fixture::Family::kOther;
  fixture::PageStream s;
  s.Cmd(0x8070, {100}).Cmd(0x8071, {100});
  for (int i = 0; i < 15000; ++i) s.Char(static_cast<uint16_t>(i % 5000), 0xB0A1);  // 60000 bytes
  s.EndPage();
  s.Char(742, 0xD6D0).EndPage().EndDocument();
  const std::string path = fixture::Write("sb_long.dat", head, s);
  wqb::CSbFile base;  // a page buffer of 40960 bytes
  ASSERT_EQ(base.Open(path.c_str()), 1);
  ASSERT_EQ(base.GetPageCount(), 2);
  ASSERT_EQ(base.GotoPage(0), 1);
  // 40960 bytes are 20480 words. The two leading commands take 4 of them and each character 2, so
  // (20480 - 4) / 2 = 10238 characters fit; the bounds allow some room around that.
  const size_t drawn = Show(base).texts.size();
  EXPECT_GT(drawn, 9000u);
  EXPECT_LT(drawn, 10300u);  // what the buffer holds
  // Words that do not fit are dropped but still read, so the second page's start is found
  // correctly after the overlong one.
  ASSERT_EQ(base.GotoPage(1), 1);
  const render_test::Recording next = Show(base);
  ASSERT_EQ(next.texts.size(), 1u);
  EXPECT_EQ(next.texts[0].text, Wide(0xD6D0));
  wqb::CSbHeadFile large;  // 81920 bytes: the whole page
  ASSERT_EQ(large.Open(path.c_str()), 1);
  ASSERT_EQ(large.GotoPage(0), 1);
  // The page needs about 30000 words and this buffer holds 40960, so no character is lost.
  EXPECT_EQ(Show(large).texts.size(), 15000u);

  // Files that end inside a command or a character.
  std::string bytes = fixture::Bytes(head, s);
  // 64 bytes is the head alone and 65 adds half a word. 70 ends after the second command word,
  // before its operand, and 71 ends in the middle of that operand.
  for (size_t cut : {size_t{64}, size_t{65}, size_t{70}, size_t{71}, bytes.size() - 3}) {
    wqb::CSbFile sb;
    // A file with a complete head but no end-of-page command still counts as one page, so even the
    // shortest of these opens.
    ASSERT_EQ(sb.Open(fixture::Write("sb_cut.dat", bytes.substr(0, cut)).c_str()), 1) << cut;
    EXPECT_EQ(sb.GotoPage(0), 1);
    Show(sb);
  }
  wqb::CSbFile sb;
  // 300 characters exceed the 260-byte path buffer, so this is refused for its length.
  EXPECT_EQ(sb.Open(std::string(300, 'a').c_str()), 0);
  EXPECT_EQ(sb.Open(fixture::Path("sb_missing.dat").c_str()), 0);
  EXPECT_EQ(sb.Open(nullptr), 0);
  // None of the opens above succeeded, so there is no page to go to, and Show has to cope without
  // a file.
  EXPECT_EQ(sb.GotoPage(0), 0);
  Show(sb);
}

}  // namespace
