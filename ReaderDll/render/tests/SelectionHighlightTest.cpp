// Selected text drawn highlighted in the page bitmap: after SelectText and
// ReDraw(1), selected characters show white on blue (the background
// 0xFF0000 as a COLORREF) at the places the unselected drawing put them,
// unselected ones stay in the fill colour on the page; in both selection
// modes, for whole runs and for runs split by the selection.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "DibCanvas.h"
#include "PageDrawing.h"
#include "PdfFixture.h"

namespace {

const uint32_t kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// Three lines of "简体中文" (GB) at 24 points in the Song face, in red,
// from x 100 at 700, 650 and 600 points: baselines 92, 142 and 192 points
// from the top; every character one em (24 points) wide.
const int kBaselines[3] = {92, 142, 192};
const char kLine[] = "\xBC\xF2\xCC\xE5\xD6\xD0\xCE\xC4";

const char kSongFont[] = "<< /Type /Font /Subtype /TrueType /BaseFont /#CB#CE#CC#E5 >>";

std::string ThreeLines() {
  return pdffix::OneFontPage("1 0 0 rg BT /F1 24 Tf 100 700 Td (" + std::string(kLine) +
                                 ") Tj 0 -50 Td (" + kLine + ") Tj 0 -50 Td (" + kLine + ") Tj ET",
                             kSongFont);
}

// One line "简体中文" whose first run is invisible (render mode 3).
std::string InvisibleRun() {
  return pdffix::OneFontPage(
      "1 0 0 rg BT /F1 24 Tf 100 700 Td 3 Tr (\xBC\xF2\xCC\xE5) Tj 0 Tr (\xD6\xD0\xCE\xC4) Tj ET",
      kSongFont);
}

// View pixels at 100 % (96 dpi) of a point of the page.
int Px(double points) { return static_cast<int>(points * 4 / 3); }

bool Reddish(uint32_t c) { return (c >> 16) > 0x80 && (c & 0xFF) < 0x80 && (c >> 8 & 0xFF) < 0x80; }

struct CellColours {
  int blue = 0, white = 0, red = 0, total = 0;
  // Pixels inked in the unselected drawing that are not the background
  // here, and pixels blank there that are.
  int inkKept = 0, ink = 0, blankBlue = 0, blank = 0;
};

// The colours inside character `index` of line `line`: the middle of its
// cell, from 18 points above the baseline to 3 below.
CellColours Cell(const DibCanvas& drawn, const DibCanvas& plain, int line, int index) {
  CellColours c;
  for (int y = Px(kBaselines[line] - 18); y <= Px(kBaselines[line] + 3); ++y) {
    for (int x = Px(100 + 24 * index) + 2; x <= Px(124 + 24 * index) - 2; ++x) {
      uint32_t p = drawn.At(x, y);
      ++c.total;
      c.blue += p == kBlue;
      c.white += p == kWhite;
      c.red += Reddish(p);
      if (plain.At(x, y) != kWhite) {
        ++c.ink;
        c.inkKept += p != kBlue;
      } else {
        ++c.blank;
        c.blankBlue += p == kBlue;
      }
    }
  }
  return c;
}

// selected[line][index]: which characters must show highlighted.
void ExpectHighlight(const DibCanvas& drawn, const DibCanvas& plain, const bool selected[3][4],
                     const char* what) {
  for (int line = 0; line < 3; ++line) {
    for (int i = 0; i < 4; ++i) {
      CellColours c = Cell(drawn, plain, line, i);
      ASSERT_GT(c.ink, c.total / 20) << what;
      if (selected[line][i]) {
        // Opaque background, white glyphs where the red ones were.
        EXPECT_EQ(c.red, 0) << what << " line " << line << " character " << i;
        EXPECT_GT(c.white, c.total / 20) << what << " line " << line << " character " << i;
        EXPECT_GT(c.inkKept, c.ink * 9 / 10) << what << " line " << line << " character " << i;
        EXPECT_GT(c.blankBlue, c.blank * 9 / 10) << what << " line " << line << " character " << i;
      } else {
        EXPECT_EQ(c.blue, 0) << what << " line " << line << " character " << i;
        EXPECT_GT(c.red, c.total / 20) << what << " line " << line << " character " << i;
      }
    }
  }
}

struct HighlightCase {
  const char* what;
  int mode;
  RECT rect;  // view pixels
  std::string text;
  bool selected[3][4];
};

TEST(SelectionHighlight, SelectedTextIsDrawnWhiteOnBlue) {
  const std::string line(kLine);
  const HighlightCase cases[] = {
      // From the middle of the first line's second character to the middle
      // of the third line's third: the tail of the first run, the whole
      // second, the head of the third, each line ended by "\r\n".
      {"between points",
       0,
       {Px(136), Px(82), Px(160), Px(182)},
       line.substr(2) + "\r\n" + line + "\r\n" + line.substr(0, 6),
       {{false, true, true, true}, {true, true, true, true}, {true, true, true, false}}},
      // One line's start inside the rectangle: that run whole.
      {"rectangle",
       1,
       {Px(95), Px(130), Px(400), Px(150)},
       line,
       {{}, {true, true, true, true}, {}}},
      // Starting just right of the runs' start: nothing, though most of
      // the runs lie inside.
      {"rectangle right of the start", 1, {Px(101), Px(80), Px(400), Px(200)}, "", {}},
  };
  auto r = OpenPage(ThreeLines());
  DibCanvas plain(816, 1056);
  DrawOn(*r, plain);
  for (const HighlightCase& c : cases) {
    RECT rect = c.rect;
    char buffer[256];
    EXPECT_EQ(r->SelectText(&rect, c.mode, buffer, sizeof buffer), static_cast<int>(c.text.size()))
        << c.what;
    EXPECT_EQ(std::string(buffer), c.text) << c.what;
    r->ReDraw(1);
    DibCanvas drawn(816, 1056);
    DrawOn(*r, drawn);
    ExpectHighlight(drawn, plain, c.selected, c.what);
  }
  // A page turned to (even the same page) shows no selection any more.
  ASSERT_EQ(r->GetPage(1), 1);
  DibCanvas again(816, 1056);
  DrawOn(*r, again);
  const bool none[3][4] = {};
  ExpectHighlight(again, plain, none, "after GetPage");
}

// Invisible text is measured (the next run starts after it) and selected,
// but neither drawn nor highlighted.
TEST(SelectionHighlight, InvisibleTextIsSelectedButNotDrawn) {
  auto r = OpenPage(InvisibleRun());
  auto inked = [](const DibCanvas& canvas, int index) {
    int n = 0;
    for (int y = Px(92 - 18); y <= Px(92 + 3); ++y)
      for (int x = Px(100 + 24 * index) + 2; x <= Px(124 + 24 * index) - 2; ++x)
        n += canvas.At(x, y) != kWhite;
    return n;
  };
  for (int selected = 0; selected < 2; ++selected) {
    if (selected) {
      RECT line = {Px(90), Px(80), Px(300), Px(100)};
      char buffer[64];
      ASSERT_EQ(r->SelectText(&line, 1, buffer, sizeof buffer), 8);
      EXPECT_EQ(std::string(buffer), kLine);
      r->ReDraw(1);
    }
    DibCanvas canvas(816, 1056);
    DrawOn(*r, canvas);
    EXPECT_EQ(inked(canvas, 0), 0) << selected;
    EXPECT_EQ(inked(canvas, 1), 0) << selected;
    EXPECT_GT(inked(canvas, 2), 20) << selected;
    EXPECT_GT(inked(canvas, 3), 20) << selected;
  }
}

}  // namespace
