// Pages whose transformations add up: pictures, rules and lines placed by
// nested matrices, pictures flipped by negative scales, text placed and
// sized through its text matrix times the current one (drawn, selected and
// highlighted at the same places), and the copied text of a selection with
// its words and lines kept apart.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "DibCanvas.h"
#include "PageDrawing.h"
#include "PdfFixture.h"

namespace {

using pdffix::PdfWriter;

const uint32_t kWhite = 0xFFFFFF, kBlue = 0x0000FF, kRed = 0xFF0000, kGreen = 0x00FF00;

std::string Page(const std::string& content, const std::string& resources = "<< >>",
                 const std::map<int, std::string>& objects = {}) {
  PdfWriter w;
  w.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
  w.Object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 612 792] >>");
  w.Object(3, "<< /Type /Page /Parent 2 0 R /Resources " + resources + " /Contents 4 0 R >>");
  w.Object(4, PdfWriter::Stream("", content));
  for (const auto& o : objects) w.Object(o.first, o.second);
  w.Xref();
  return w.Bytes();
}

// A 2 × 2 RGB picture: red, green / blue, white (first row on top).
std::string PicturePage(const std::string& content) {
  return Page(content, "<< /XObject << /Im 5 0 R >> >>",
              {{5, PdfWriter::Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 "
                                     "/ColorSpace /DeviceRGB /BitsPerComponent 8",
                                     std::string("\xFF\0\0\0\xFF\0\0\0\xFF\xFF\xFF\xFF", 12))}});
}

// View pixels at 100 % (96 dpi) of a page point: x from the left, y from
// the top.
int Px(double points) { return static_cast<int>(points * 4 / 3); }
int PxFromBottom(double points) { return Px(792 - points); }

// A picture of 50 × 50 points at (100, 100) points: its four quarters'
// middles, in the order of the samples (top-left, top-right, bottom-left,
// bottom-right on the page).
std::vector<uint32_t> Quarters(const DibCanvas& c) {
  return {c.At(Px(112), PxFromBottom(138)), c.At(Px(138), PxFromBottom(138)),
          c.At(Px(112), PxFromBottom(112)), c.At(Px(138), PxFromBottom(112))};
}

TEST(TransformedPage, PicturesPlacedByTheProductOfTheirMatrices) {
  struct Case {
    const char* content;
    std::vector<uint32_t> quarters;
  } cases[] = {
      {"q 50 0 0 50 100 100 cm /Im Do Q", {kRed, kGreen, kBlue, kWhite}},
      // A page in tenths of a point, the picture's own matrix inside it
      // (as ghostscript writes its pages).
      {"q 0.1 0 0 0.1 0 0 cm q 500 0 0 500 1000 1000 cm /Im Do Q Q", {kRed, kGreen, kBlue, kWhite}},
      {"q 2 0 0 2 0 0 cm 1 0 0 1 50 50 cm q 25 0 0 25 0 0 cm /Im Do Q Q",
       {kRed, kGreen, kBlue, kWhite}},
      // Negative scales flip: upside down, mirrored, both.
      {"q 50 0 0 -50 100 150 cm /Im Do Q", {kBlue, kWhite, kRed, kGreen}},
      {"q -50 0 0 50 150 100 cm /Im Do Q", {kGreen, kRed, kWhite, kBlue}},
      {"q -50 0 0 -50 150 150 cm /Im Do Q", {kWhite, kBlue, kGreen, kRed}},
      // A page turned upside down (as cairo writes its pages) with its
      // picture turned back: upright.
      {"1 0 0 -1 0 792 cm q 50 0 0 -50 100 692 cm /Im Do Q", {kRed, kGreen, kBlue, kWhite}},
  };
  for (const Case& c : cases) {
    auto r = OpenPage(PicturePage(c.content));
    DibCanvas canvas(816, 1056);
    DrawOn(*r, canvas);
    EXPECT_EQ(Quarters(canvas), c.quarters) << c.content;
    // Nothing beyond the picture's square.
    EXPECT_EQ(canvas.At(Px(96), PxFromBottom(125)), kWhite) << c.content;
    EXPECT_EQ(canvas.At(Px(154), PxFromBottom(125)), kWhite) << c.content;
    EXPECT_EQ(canvas.At(Px(125), PxFromBottom(154)), kWhite) << c.content;
    EXPECT_EQ(canvas.At(Px(125), PxFromBottom(96)), kWhite) << c.content;
  }
}

TEST(TransformedPage, RulesAndLinesThroughTheWholeMatrix) {
  // A rule of 200 × 10 points at (100, 300) after a shift (as pdfTeX draws
  // its rules), and a red line of 4 points from (100, 500) to (300, 500)
  // drawn in tenths of a point after a shift of 100 points.
  auto r = OpenPage(
      Page("0 0 1 rg q 1 0 0 1 100 300 cm 0 0 200 10 re f Q "
           "q 1 0 0 1 0 100 cm 0.1 0 0 0.1 0 0 cm 1 0 0 RG 40 w 1000 4000 m 3000 4000 l S Q"));
  DibCanvas canvas(816, 1056);
  DrawOn(*r, canvas);
  EXPECT_EQ(canvas.At(Px(200), PxFromBottom(305)), kBlue);
  EXPECT_EQ(canvas.At(Px(102), PxFromBottom(301)), kBlue);
  EXPECT_EQ(canvas.At(Px(298), PxFromBottom(309)), kBlue);
  EXPECT_EQ(canvas.At(Px(200), PxFromBottom(313)), kWhite);
  EXPECT_EQ(canvas.At(Px(200), PxFromBottom(297)), kWhite);
  EXPECT_EQ(canvas.At(Px(97), PxFromBottom(305)), kWhite);
  EXPECT_EQ(canvas.At(Px(303), PxFromBottom(305)), kWhite);
  EXPECT_EQ(canvas.At(Px(50), PxFromBottom(5)), kWhite);  // not at the page's corner
  // The line: 4 points wide around y 500.
  EXPECT_EQ(canvas.At(Px(200), PxFromBottom(500)), kRed);
  EXPECT_EQ(canvas.At(Px(200), PxFromBottom(501.5)), kRed);
  EXPECT_EQ(canvas.At(Px(200), PxFromBottom(498.5)), kRed);
  EXPECT_EQ(canvas.At(Px(200), PxFromBottom(504)), kWhite);
  EXPECT_EQ(canvas.At(Px(200), PxFromBottom(496)), kWhite);
  EXPECT_EQ(canvas.At(Px(200), PxFromBottom(400)), kWhite);
}

const char kSongFont[] = "<< /Type /Font /Subtype /TrueType /BaseFont /#CB#CE#CC#E5 >>";
const char kGb[] = "\xBC\xF2\xCC\xE5";  // 简体, one em each
const wchar_t kGbWide[] = L"\x7B80\x4F53";

// "简体" drawn at 24 points with its baseline's start at (100, 92) points
// from the page's top-left corner, whatever the matrices that put it there.
TEST(TransformedPage, TextPlacedAndSizedThroughTheMatrices) {
  const std::string text = std::string("(") + kGb + ") Tj";
  const std::string cases[] = {
      "BT /F1 24 Tf 100 700 Td " + text + " ET",
      // Turned upside down by the page's first matrix, back by the text
      // matrix, the size in the text matrix or in Tf (cairo's pages).
      "1 0 0 -1 0 792 cm BT /F1 24 Tf 1 0 0 -1 100 92 Tm " + text + " ET",
      "1 0 0 -1 0 792 cm BT /F1 1 Tf 24 0 0 -24 100 92 Tm " + text + " ET",
      // Scaled pages: the text keeps its size in points on the page.
      "0.1 0 0 0.1 0 0 cm q 10 0 0 10 0 0 cm BT /F1 24 Tf 100 700 Td " + text + " ET Q",
      "2 0 0 2 0 0 cm BT /F1 12 Tf 50 350 Td " + text + " ET",
      "q 1 0 0 1 50 -100 cm BT /F1 24 Tf 50 800 Td " + text + " ET Q",
  };
  for (const std::string& content : cases) {
    auto r = OpenPage(pdffix::OneFontPage(content, kSongFont));
    std::vector<DrawnText> texts = Record(*r);
    ASSERT_EQ(texts.size(), 2u) << content;
    EXPECT_EQ(texts[0].text + texts[1].text, kGbWide) << content;
    EXPECT_EQ(texts[0].x, 2000) << content;
    EXPECT_EQ(texts[0].y, 92 * 20) << content;
    EXPECT_EQ(texts[1].x, 2000 + 480) << content;  // one em further
    EXPECT_EQ(texts[1].y, 92 * 20) << content;
    EXPECT_EQ(texts[0].font.lfHeight, -480) << content;
    EXPECT_EQ(texts[0].font.lfEscapement, 0) << content;  // upright
  }
}

// On a page turned by its first matrix, the selection finds the text where
// it is drawn and highlights it there.
TEST(TransformedPage, SelectionMeasuresWhereTheTextIsDrawn) {
  auto r = OpenPage(pdffix::OneFontPage(
      std::string("1 0 0 -1 0 792 cm 1 0 0 rg BT /F1 1 Tf 24 0 0 -24 100 92 Tm (") + kGb +
          ") Tj ET",
      kSongFont));
  DibCanvas plain(816, 1056);
  DrawOn(*r, plain);
  char buffer[64];
  RECT around = {Px(95), Px(70), Px(200), Px(100)};
  EXPECT_EQ(r->SelectText(&around, 1, buffer, sizeof buffer), 4);
  EXPECT_EQ(std::string(buffer), kGb);
  // From the middle of the second character to beyond the line's end.
  RECT between = {Px(130), Px(82), Px(300), Px(82)};
  EXPECT_EQ(r->SelectText(&between, 0, buffer, sizeof buffer), 2);
  EXPECT_EQ(std::string(buffer), "\xCC\xE5");
  // Where the old rule put the text (700 points down) nothing is found.
  RECT elsewhere = {Px(95), Px(680), Px(200), Px(710)};
  EXPECT_EQ(r->SelectText(&elsewhere, 1, buffer, sizeof buffer), 0);
  // The second character shows white on blue, the first keeps its red.
  EXPECT_EQ(r->SelectText(&between, 0, buffer, sizeof buffer), 2);
  r->ReDraw(1);
  DibCanvas drawn(816, 1056);
  DrawOn(*r, drawn);
  auto count = [](const DibCanvas& c, int left, uint32_t colour) {
    int n = 0;
    for (int y = Px(92 - 18); y <= Px(92 + 3); ++y)
      for (int x = Px(left) + 2; x <= Px(left + 24) - 2; ++x) n += c.At(x, y) == colour;
    return n;
  };
  EXPECT_EQ(count(drawn, 100, kBlue), 0);
  EXPECT_GT(count(drawn, 124, kBlue), 200);
  EXPECT_GT(count(drawn, 124, kWhite), 20);
  EXPECT_EQ(count(plain, 124, kBlue), 0);
}

const char kHelvetica[] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

std::string SelectAll(CPVXReader& r, int mode) {
  std::vector<char> buffer(4096);
  RECT page = {0, 0, 816, 1056};
  if (mode == 0) page = {0, 1, 816, 1055};  // from the top-left to the bottom-right
  r.SelectText(&page, mode, buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}

TEST(TransformedPage, CopiedTextKeepsWordsAndLinesApart) {
  const std::string gb2 = "\xD6\xD0\xCE\xC4";  // 中文
  struct Case {
    const char* what;
    std::string content, font, text;
  } cases[] = {
      {"array move between words", "BT /F1 10 Tf 72 700 Td [(two) -333 (words)] TJ ET", kHelvetica,
       "two words"},
      {"kerned letters stay one word", "BT /F1 10 Tf 72 700 Td [(W) 80 (A) -30 (VE)] TJ ET",
       kHelvetica, "WAVE"},
      {"space characters are kept, not doubled",
       "BT /F1 10 Tf 72 700 Td [(two ) -333 (words)] TJ ET", kHelvetica, "two words"},
      {"runs placed apart", "BT /F1 10 Tf 72 700 Td (left) Tj 100 0 Td (right) Tj ET", kHelvetica,
       "left right"},
      {"runs following on", "BT /F1 10 Tf 72 700 Td (fol) Tj (lowing) Tj ET", kHelvetica,
       "following"},
      {"two lines", "BT /F1 10 Tf 72 700 Td (first line) Tj 0 -12 Td (second) Tj ET", kHelvetica,
       "first line\r\nsecond"},
      {"two lines of GB text",
       "BT /F1 24 Tf 100 700 Td (" + std::string(kGb) + ") Tj 100 0 Td (" + gb2 +
           ") Tj -100 -30 Td (" + kGb + ") Tj ET",
       kSongFont, kGb + gb2 + "\r\n" + kGb},
      {"lines of a turned page",
       "1 0 0 -1 0 792 cm BT /F1 1 Tf 10 0 0 -10 72 92 Tm (first) Tj 0 -1.2 Td (second) Tj ET",
       kHelvetica, "first\r\nsecond"},
  };
  for (const Case& c : cases) {
    auto r = OpenPage(pdffix::OneFontPage(c.content, c.font));
    EXPECT_EQ(SelectAll(*r, 1), c.text) << c.what << " (rectangle)";
    EXPECT_EQ(SelectAll(*r, 0), c.text) << c.what << " (between points)";
  }
}

}  // namespace
