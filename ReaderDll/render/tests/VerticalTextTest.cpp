// Vertical text: fonts with a vertical encoding (name ending in "V") and
// text matrices with a negative c are drawn turned (escapement 270
// degrees), each character below the one before, the column moved left by
// half the font's height; the vertical default face is "@宋体", in Big5
// mode "@細明體" (Big5 bytes). The page is drawn as for a printer into an
// enhanced metafile (logical units, 20 per point) and its text calls read
// back; the selection over the column too.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "GdiScopes.h"
#include "PageDrawing.h"
#include "PdfFixture.h"

namespace {

// The character-cell height of a recorded font in the page's mapping of a
// metafile (logical units).
int CellHeight(const LOGFONTW& font) {
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 1440, 1440, nullptr);
  SetViewportExtEx(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), nullptr);
  TEXTMETRICW tm = {};
  {
    gdi::Owned<HFONT> f(CreateFontIndirectW(&font));
    gdi::Selected selected(dc, f);
    GetTextMetricsW(dc, &tm);
  }
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
  return tm.tmHeight;
}

std::wstring Ansi(const char* s) {
  wchar_t w[64];
  int n = MultiByteToWideChar(CP_ACP, 0, s, -1, w, 64);
  return std::wstring(w, n > 0 ? n - 1 : 0);
}

// "简体中文" (GB) in two runs with one font at 24 points.
const char kText[] = "(\xBC\xF2\xCC\xE5) Tj (\xD6\xD0\xCE\xC4) Tj";
const wchar_t kGb[] = L"\x7B80\x4F53\x4E2D\x6587";    // 简体中文
const wchar_t kBig5[] = L"\x7C21\x9AD4\x4E2D\x6587";  // 簡體中文

std::string FontPage(const std::string& baseFont, const std::string& encoding,
                     const std::string& position) {
  return pdffix::OneFontPage("BT /F1 24 Tf " + position + " " + kText + " ET",
                             "<< /Type /Font /Subtype /TrueType /BaseFont /" + baseFont +
                                 " /Encoding /" + encoding + " >>");
}

const char kSongNotInstalled[] = "LumiSongNotInstalled";

struct VerticalCase {
  const char* what;
  std::string baseFont, encoding, position;
  int big5;
  std::wstring face;
  int escapement, height;
  int step;  // logical units from one character to the next, down (0: horizontal)
};

TEST(VerticalText, EscapementFaceAndCharacterPlaces) {
  const std::wstring song = L"\x5B8B\x4F53";  // 宋体
  const VerticalCase cases[] = {
      {"vertical encoding", kSongNotInstalled, "GBK-EUC-V", "100 700 Td", 0, song, 2700, -480, 480},
      // The height follows a and c, the step b and d.
      {"vertical encoding, stretched", kSongNotInstalled, "GBK-EUC-V", "1 0 0 2 100 700 Tm", 0,
       song, 2700, -480, 960},
      {"character spacing", kSongNotInstalled, "GBK-EUC-V", "2 Tc 100 700 Td", 0, song, 2700, -480,
       440},
      {"negative c", kSongNotInstalled, "GBK-EUC-H", "0 1 -1 0 100 700 Tm", 0, song, 2700, -480,
       480},
      {"vertical face", std::string("@") + kSongNotInstalled, "GBK-EUC-V", "100 700 Td", 0,
       L"@" + song, 2700, -480, 480},
      {"vertical face in Big5 mode", std::string("@") + kSongNotInstalled, "GBK-EUC-V",
       "100 700 Td", 1, Ansi("@\xB2\xD3\xA9\xFA\xC5\xE9"), 2700, -480, 480},
      {"horizontal", kSongNotInstalled, "GBK-EUC-H", "100 700 Td", 0, song, 0, -480, 0},
  };
  for (const VerticalCase& c : cases) {
    std::unique_ptr<CPVXReader> r(new CPVXReader);
    ASSERT_EQ(
        r->Open(pdffix::WriteFile("vertical.pdf", FontPage(c.baseFont, c.encoding, c.position))
                    .c_str()),
        1);
    r->SetBig5(c.big5);
    ASSERT_EQ(r->GetPage(1), 1);
    std::vector<DrawnText> texts = Record(*r);
    ASSERT_EQ(texts.size(), 4u) << c.what;
    const std::wstring expected = c.big5 ? kBig5 : kGb;
    for (int i = 0; i < 4; ++i) {
      const DrawnText& t = texts[i];
      EXPECT_EQ(t.text, expected.substr(i, 1)) << c.what << " " << i;
      EXPECT_EQ(std::wstring(t.font.lfFaceName), c.face) << c.what;
      EXPECT_EQ(t.font.lfEscapement, c.escapement) << c.what;
      EXPECT_EQ(t.font.lfHeight, c.height) << c.what;
      if (c.step) {
        // One column, moved left by half the cell's height, from the
        // baseline at 92 points down.
        EXPECT_EQ(t.x, static_cast<int>(2000 - CellHeight(t.font) / 2.0f)) << c.what << " " << i;
        EXPECT_EQ(t.y, 1840 + c.step * i) << c.what << " " << i;
      } else {
        EXPECT_EQ(t.x, 2000 + 480 * i) << c.what << " " << i;
        EXPECT_EQ(t.y, 1840) << c.what << " " << i;
      }
    }
  }
}

// Selections over one column of two runs, "简体" and "中文": the text
// taken, and the characters drawn highlighted after ReDraw(1).
TEST(VerticalText, SelectionOverAColumn) {
  auto r = OpenPage(FontPage(kSongNotInstalled, "GBK-EUC-V", "100 700 Td"));
  POINT origin = {0, 0};
  r->SetViewOffset(&origin);
  r->SetScale(100);
  std::vector<DrawnText> plain = Record(*r);
  ASSERT_EQ(plain.size(), 4u);
  // The column spans one cell height right of its start, which lies left
  // of the text position (100 points).
  const int x = plain[0].x, cell = CellHeight(plain[0].font);
  ASSERT_LT(x, 2000 - cell / 3);
  const int middle[4] = {1840 + 240, 1840 + 720, 1840 + 1200, 1840 + 1680};
  const std::string gb = "\xBC\xF2\xCC\xE5\xD6\xD0\xCE\xC4";
  struct {
    const char* what;
    int mode;
    RECT rect;  // logical units, turned into view pixels below
    std::string text;
    bool highlighted[4];
  } cases[] = {
      // Rectangles take the runs whose start point lies inside.
      {"rectangle over the starts", 1, {x - 40, 1800, x + 40, 2900}, gb, {true, true, true, true}},
      {"rectangle over the first start",
       1,
       {x - 40, 1800, x + 40, 1880},
       gb.substr(0, 4),
       {true, true, false, false}},
      {"rectangle right of the start", 1, {x + 40, 1700, 2200, 3800}, "", {}},
      // Between points, down the column: from the character under the
      // start to the one under the end, across the two runs.
      {"between points in the column",
       0,
       {x + 100, middle[1], x + 300, middle[2]},
       gb.substr(2, 4),
       {false, true, true, false}},
      {"between points, one character",
       0,
       {x + 100, middle[3], x + 300, middle[3]},
       gb.substr(6, 2),
       {false, false, false, true}},
      // From the column's middle on to a column further left: its tail.
      {"into the next column",
       0,
       {x - 2000, middle[1], x + 300, middle[1]},
       gb.substr(2),
       {false, true, true, true}},
      // From a column further right down to the column's middle: its head.
      {"from the column before",
       0,
       {x + 300, 100, x + 3000, middle[2]},
       gb.substr(0, 6),
       {true, true, true, false}},
      // A column between the two points is taken whole; one outside them
      // is not.
      {"column between", 0, {x - 2000, 100, x + cell + 2000, 100}, gb, {true, true, true, true}},
      {"column outside", 0, {x + cell + 20, 100, x + cell + 2000, 4000}, "", {}},
  };
  auto px = [](LONG logical) { return logical / 15; };  // 96 dpi at 100 %
  for (const auto& c : cases) {
    RECT rect = {px(c.rect.left), px(c.rect.top), px(c.rect.right), px(c.rect.bottom)};
    char buffer[64];
    EXPECT_EQ(r->SelectText(&rect, c.mode, buffer, sizeof buffer), static_cast<int>(c.text.size()))
        << c.what;
    EXPECT_EQ(std::string(buffer), c.text) << c.what;
    r->ReDraw(1);
    std::vector<DrawnText> drawn = Record(*r);
    ASSERT_EQ(drawn.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(drawn[i].x, plain[i].x) << c.what;
      EXPECT_EQ(drawn[i].y, plain[i].y) << c.what;
      const bool on = c.highlighted[i];
      EXPECT_EQ(drawn[i].bkMode, on ? OPAQUE : TRANSPARENT) << c.what << " " << i;
      EXPECT_EQ(drawn[i].textColor, on ? 0xFFFFFFu : 0u) << c.what << " " << i;
      if (on) EXPECT_EQ(drawn[i].bkColor, 0xFF0000u) << c.what << " " << i;
    }
  }
}

}  // namespace
