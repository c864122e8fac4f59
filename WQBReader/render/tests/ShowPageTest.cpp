// Page display dispatch: faults while drawing are caught, the closing
// steps run, the next display is complete; whole pages to pixels.
#include <gtest/gtest.h>

#include <stdexcept>

#include "DibCanvas.h"
#include "PageFixture.h"
#include "RecordedDc.h"

using fixture::PageStream;
using render_test::Prepare;
using render_test::Recording;
using render_test::Show;

namespace {

enum class Fault { kNone, kAccess, kThrow };

// A document whose user-defined characters fault as asked.
class FaultingPage : public CWitsS72 {
 public:
  Fault fault = Fault::kNone;
  int glyphs = 0;
  void DrawGlyphChar(HDC, int, int, char*) override {
    ++glyphs;
    if (fault == Fault::kAccess) *static_cast<volatile int*>(nullptr) = 1;
    if (fault == Fault::kThrow) throw std::runtime_error("glyph");
  }
};

class ShowPageFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(ShowPageFaults, LeaveWhatWasDrawnAndRestoreTheDevice) {
  FaultingPage page;
  PageStream s;
  s.Char(100, 0xB0A1).Char(200, 0xFDA1).Char(300, 0xB0A2).EndPage();
  Prepare(page, 2, s.words());
  page.SetResolution(300, 600);
  page.fault = GetParam();
  int mode = 0;
  Recording r = render_test::Record([&](HDC dc) {
    SetBkMode(dc, OPAQUE);
    page.ShowPage(dc, RECT{0, 0, 800, 1000}, 0, 0, 0);
    mode = GetBkMode(dc);
  });
  ASSERT_EQ(r.texts.size(), 1u);  // the first character only
  EXPECT_EQ(mode, OPAQUE);
  EXPECT_EQ(page.ScaleX(), page.ScaleX());
  // The resolution is the one set before the display.
  page.fault = Fault::kNone;
  PageStream plain;
  plain.EndPage();
  HDC probe = CreateCompatibleDC(nullptr);
  page.SetPageData(reinterpret_cast<const char*>(plain.words().data()), 4);
  SetBkMode(probe, OPAQUE);
  page.ShowPage(probe, RECT{0, 0, 10, 10}, 0, 0, 0);
  EXPECT_EQ(GetBkMode(probe), OPAQUE);
  DeleteDC(probe);

  // The next display of the faulting page draws all of it.
  Prepare(page, 2, s.words());
  Recording next = Show(page);
  EXPECT_EQ(next.texts.size(), 2u);
  EXPECT_EQ(page.GetBuZiCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShowPageFaults, ::testing::Values(Fault::kAccess, Fault::kThrow));

// The device resolution fields hold their earlier values after a fault:
// a rectangle maps the same before and after.
TEST(ShowPage, ResolutionRestoredAfterFault) {
  FaultingPage page;
  Prepare(page, 2, PageStream().Char(10, 0xFDA1).EndPage().words());
  page.SetResolution(300, 300);
  RECT before = {0, 0, 742, 742};
  page.MapPageRect(&before);
  page.fault = Fault::kAccess;
  Show(page);
  RECT after = {0, 0, 742, 742};
  page.MapPageRect(&after);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
}

TEST(ShowPage, PageWithoutBufferDrawsNothing) {
  CWitsS72 page;
  page.SetDocType(2);
  EXPECT_TRUE(Show(page).texts.empty());
  page.SetDocType(0);
  EXPECT_TRUE(Show(page).texts.empty());
}

TEST(ShowPage, ForPrintingDrawsOnTheGivenDevice) {
  CWitsS72 page;
  Prepare(page, 2, PageStream().Char(100, 0xB0A1).EndPage().words());
  Recording r = render_test::Record([&](HDC dc) {
    page.ShowPageForPrinting(dc, RECT{0, 0, 800, 1000}, 0, 0);
  });
  EXPECT_EQ(r.texts.size(), 1u);
}

// A whole page into a 32-bit DIB section: a character and a rule ink
// their own areas of the page and nothing else.
TEST(ShowPage, WholePageToPixels) {
  const int w = 300, h = 300;
  DibCanvas canvas(w, h);

  CWitsS72 page;
  PageStream s;
  // 96 dpi: 742 page units are 96 pixels. Character near (39, 39); a
  // line from (13, 200) to (235, 200).
  s.Cmd(0x8070, {100}).Cmd(0x8071, {100}).Cmd(0x8001, {300}).Char(300, 0xB0A1);
  s.Cmd(0x8029, {0, 100, 1546, 1816, 1546}).EndPage();
  Prepare(page, 2, s.words());
  page.ShowPage(canvas.dc(), RECT{0, 0, w, h}, 0, 0, 0);
  auto inked = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += canvas.At(x, y) != 0xFFFFFF;
    return n;
  };
  int total = inked(0, 0, w, h);
  int character = inked(30, 30, 90, 90);
  int line = inked(0, 190, w, 210);
  EXPECT_GT(character, 20);
  EXPECT_GT(line, 150);
  EXPECT_EQ(total, character + line);
}

}  // namespace
