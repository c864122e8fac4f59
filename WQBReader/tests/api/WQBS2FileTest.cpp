// The typeset page-file API over files of the five variants: opening,
// drawing (recorded in an enhanced metafile, which draws at 96 dots per
// inch), text (at 742 dots per inch, where a page unit is one pixel),
// marks, pictures, supplementary characters, page data, copies, and the
// process-wide start and end.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "PageFixture.h"
#include "RecordedDc.h"
#include "VariantFiles.h"
#include "WQBS2File.h"
#include "WitsS72.h"

namespace {

using fixture::PlacedChar;
using fixture::VariantFile;

// The files are written once, on the first call, and shared by the tests of this program; the test
// parameter is an index into this list. Tests must therefore not change the files on disk.
const std::vector<VariantFile>& Files() {
  static const std::vector<VariantFile> files = fixture::WriteVariantFiles("api");
  return files;
}

// Page units to the metafile's pixels.
int OnMetafile(int units) { return units * 96 / 742; }

// Splits a code into its high and low byte, in that order, and converts the pair from code page
// 936: 0xD6D0 becomes D6 D0 and then 中. The second element of w stays zero and ends the string.
std::wstring Wide(uint16_t code) {
  const char gb[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  wchar_t w[2] = {};
  MultiByteToWideChar(936, 0, gb, 2, w, 2);
  return w;
}

// Each test gets an opened file of the variant its parameter selects, with Init and Exit paired
// around it. No page is loaded explicitly, so tests call LoadPage themselves.
class Variants : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    WQB_S2File::Init();
    file_ = Files()[GetParam()];
    path_ = file_.path;
    // path_ is a member copy because Open takes a writable char pointer. When this assertion
    // fails, the test body is skipped but TearDown still runs, which keeps Exit paired with Init.
    ASSERT_EQ(api.Open(&path_[0]), 1) << path_;
    api.SetResolution(742, 742);
  }
  void TearDown() override { WQB_S2File::Exit(); }
  render_test::Recording Show(POINT scroll = {0, 0}) {
    return render_test::Record([&](HDC dc) { api.Show(dc, RECT{0, 0, 7000, 9000}, scroll); });
  }
  // The buffer starts zeroed, so a call that writes nothing yields an empty string and not
  // leftover bytes.
  std::string Text(RECT r) {
    char buffer[64] = {};
    api.GetText(r, buffer, sizeof buffer);
    return buffer;
  }
  VariantFile file_;
  std::string path_;
  WQB_S2File api;
};

TEST_P(Variants, OpensAndDrawsEveryCharacterAtItsPlace) {
  EXPECT_EQ(api.GetDocType(), file_.variant);
  EXPECT_EQ(api.GetPageCount(), 2);
  SIZE size = api.GetPageSize();
  EXPECT_EQ(size.cx, fixture::kSampleWidth);
  EXPECT_EQ(size.cy, fixture::kSampleHeight);
  // Going from page 1 back to page 0 shows that pages load in either order, and leaves page 0
  // current for the refused load after the loop.
  for (int page : {1, 0}) {
    ASSERT_EQ(api.LoadPage(page), 1);
    EXPECT_EQ(api.CurPage(), page);
    const POINT scroll = {10, 20};
    const render_test::Recording r = Show(scroll);
    std::vector<render_test::Text> expected;
    for (const PlacedChar& c : fixture::SampleCharacters(page)) {
      if (c.code == 0xFDA1) continue;  // user-defined: drawn from glyph images only
      // The file's origin is taken off in page units, then the result is scaled, and the scroll is
      // subtracted last, in metafile pixels. With an origin of 0, x = 1484 gives 1484 * 96 / 742 =
      // 192, and 182 after a scroll of 10. The integer division must come before the scroll, or
      // rounding could differ.
      expected.push_back({Wide(c.code),
                          {OnMetafile(c.x - file_.originX) - scroll.x,
                           OnMetafile(c.y - file_.originY) - scroll.y}});
    }
    ASSERT_EQ(r.texts.size(), expected.size()) << "page " << page;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(r.texts[i].text, expected[i].text) << i;
      EXPECT_EQ(r.texts[i].at.x, expected[i].at.x) << i;
      EXPECT_EQ(r.texts[i].at.y, expected[i].at.y) << i;
    }
  }
  // Pages count from 0, so 2 is one past the end of a two-page file. The refused load leaves the
  // current page as it was.
  EXPECT_EQ(api.LoadPage(2), 0);
  EXPECT_EQ(api.CurPage(), 0);
}

TEST_P(Variants, TakesTextByRectangleAndBetweenPoints) {
  ASSERT_EQ(api.LoadPage(0), 1);
  Show();
  EXPECT_EQ(Text(RECT{0, 0, 7000, 9000}), fixture::SampleText(0));
  // The first line only: its characters' centres lie above 1000.
  const std::string firstLine = fixture::SampleText(0).substr(0, 4);
  // The bound of 1000 is a page coordinate, while the rectangle is measured from the origin, so
  // the origin is subtracted.
  EXPECT_EQ(Text(RECT{0, 0, 7000, 1000 - file_.originY}), firstLine);
  char buffer[64] = {};
  // Only the first line is looked for within the result, which leaves open how the call joins or
  // ends the lines.
  const int n = api.GetTextInPoints(POINT{0, 0}, POINT{7000, 9000}, buffer, sizeof buffer);
  EXPECT_GT(n, 0);
  EXPECT_NE(std::string(buffer).find(firstLine), std::string::npos) << buffer;
  ASSERT_EQ(api.LoadPage(1), 1);
  EXPECT_EQ(Text(RECT{0, 0, 7000, 9000}), fixture::SampleText(1));
}

TEST_P(Variants, MarksAreDrawnUntilTheNextPageLoad) {
  ASSERT_EQ(api.LoadPage(0), 1);
  // The unmarked drawing is the baseline: the marked character adds exactly one recorded text, and
  // reloading even the same page brings the count back.
  const size_t plain = Show().texts.size();
  std::string wanted = "\xD6\xD0";  // 中
  api.MarkString(&wanted[0]);
  EXPECT_EQ(Show().texts.size(), plain + 1);
  ASSERT_EQ(api.LoadPage(0), 1);
  EXPECT_EQ(Show().texts.size(), plain);
}

TEST_P(Variants, PageDataIsTheStoredStreamAndCanBeReplaced) {
  ASSERT_EQ(api.LoadPage(1), 1);
  const int size = api.GetPageDataSize();
  EXPECT_EQ(size % 2, 0);
  ASSERT_GT(size, 0);
  // Copies the bytes out before SetPageData replaces the page below. The length is passed because
  // the stream contains zero bytes.
  const std::string page(api.GetPageData(), size);
  std::vector<uint16_t> words(page.size() / 2);
  memcpy(words.data(), page.data(), page.size());
  EXPECT_EQ(words.back(), 0);  // the end-of-page command and its operand
  EXPECT_EQ(words[words.size() - 2], 0x8004);
  // The caller's page, one odd byte more: drawn, the odd byte not counted.
  fixture::PageStream s;
  s.Cmd(0x8070, {100}).Cmd(0x8071, {100}).Cmd(0x8001, {2000}).Char(3000, 0xD6D0).EndPage();
  // The replacement is a file head followed by the stream, as the bytes of a page file. The added
  // 0x7F makes the length odd, while a page is made of 2-byte words.
  std::string bytes = fixture::Bytes(fixture::Head(), s) + "\x7F";
  api.SetPageData(&bytes[0], static_cast<int>(bytes.size()));
  EXPECT_EQ(api.GetPageDataSize() % 2, 0);
  const render_test::Recording r = Show();
  ASSERT_EQ(r.texts.size(), 1u);
  EXPECT_EQ(r.texts[0].text, Wide(0xD6D0));
  // The horizontal origin still applies to the replaced page. With an origin of 0, 3000 units
  // become 3000 * 96 / 742 = 388 pixels.
  EXPECT_EQ(r.texts[0].at.x, OnMetafile(3000 - file_.originX));
}

// One run for each index into Files(); the number of values has to match the files that
// WriteVariantFiles produces.
INSTANTIATE_TEST_SUITE_P(Files, Variants, ::testing::Values(0, 1, 2, 3, 4));

// A suite name of its own lets the tests below run on chosen files only. They reuse the set-up of
// Variants, but the tests of Variants are not repeated here.
class FirstFamily : public Variants {};

TEST_P(FirstFamily, PicturesAndSupplementaryCharacters) {
  ASSERT_EQ(api.LoadPage(0), 1);
  EXPECT_EQ(api.GetPagePictureCount(), 1);
  // Starts as "?" so that the empty name expected for an index past the last picture proves the
  // call wrote to the buffer.
  char name[32] = "?";
  api.GetPagePictureFileName(0, name);
  EXPECT_STREQ(name, "FIG1.TIF");
  api.GetPagePictureFileName(1, name);
  EXPECT_STREQ(name, "");
  RECT r = api.GetPagePictureInfo(0);
  // The left edge is relative to the file's origin, and the width of 742 units is one inch.
  EXPECT_EQ(r.left, 1484 - file_.originX);
  EXPECT_EQ(r.right - r.left, 742);
  EXPECT_EQ(api.GetBuZiCount(), 1);
  EXPECT_EQ(api.GetBiZiInfo(0).code, 0xFDA1);
  char after[64] = "?";
  api.GetBuZiAfterChar(0, after);
  EXPECT_STREQ(after, "\xD7\xD6");  // 字, the one character after it
  // The header comes back by value, so changing head has no effect on the document until
  // SetFileHeader is called.
  _SB_FILE_HEAD_ head = api.GetFileHeader();
  EXPECT_EQ(head.width, fixture::kSampleWidth);
  head.width = 742;
  api.SetFileHeader(head);
  EXPECT_EQ(api.GetPageSize().cx, 742);
  api.ShowPicture();
}

// A first-family file of variant 2, read by the common loader.
INSTANTIATE_TEST_SUITE_P(CommonLoader, FirstFamily, ::testing::Values(2));

TEST(WQBS2File, CopiesOpenTheSameFileInADocumentOfTheirOwn) {
  WQB_S2File::Init();
  std::string path = Files()[2].path;
  WQB_S2File a;
  ASSERT_EQ(a.Open(&path[0]), 1);
  ASSERT_EQ(a.LoadPage(1), 1);
  a.SetDisplayRatio(0.5f);
  a.SetResolution(742, 742);
  WQB_S2File b(a);
  WQB_S2File c;
  c = a;
  // Closing the source first means that whatever b and c return below comes from documents of
  // their own. One was copy-constructed and the other assigned, which covers both paths.
  a.Close();
  for (WQB_S2File* copy : {&b, &c}) {
    EXPECT_EQ(copy->GetPageCount(), 2);
    EXPECT_EQ(copy->CurPage(), 1);
    EXPECT_FLOAT_EQ(copy->GetDisplayRatio(), 0.5f);
    // The reported page size follows the copied display ratio: half of the sample width at 0.5.
    EXPECT_EQ(copy->GetPageSize().cx, fixture::kSampleWidth / 2);
    char buffer[16] = {};
    copy->GetText(RECT{0, 0, 7000, 9000}, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), fixture::SampleText(1));
  }
  // Self-assignment must not close the document it is about to copy from.
  c = c;
  EXPECT_EQ(c.GetPageCount(), 2);
  WQB_S2File::Exit();
}

TEST(WQBS2File, StartAndEndLeaveTheLibrarysDocumentsAlone) {
  // 950 serves as a marker that differs from the 936 set at the end of the test; it would be lost
  // if Init or Exit reset the library's state.
  CWitsS72::SetDisplayCodePage(950);
  EXPECT_EQ(WQB_S2File::Init(), 1);
  EXPECT_EQ(WQB_S2File::Init(), 1);
  EXPECT_EQ(CWitsS72::GetDisplayCodePage(), 950) << "the running state is not started again";
  WQB_S2File::Exit();
  WQB_S2File::Exit();
  WQB_S2File::Exit();  // one more than started: ignored
  EXPECT_EQ(CWitsS72::GetDisplayCodePage(), 950);
  CWitsS72 doc;
  EXPECT_GT(doc.FindSystemFont("\xCB\xCE\xCC\xE5"), 0) << "宋体 is still found";
  // The code page is process-wide, so it is set to 936 again for the tests that run later in this
  // program.
  CWitsS72::SetDisplayCodePage(936);
}

}  // namespace
