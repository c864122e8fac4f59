// Drawing pages through the exported reader class: pixels of the page
// bitmap and of the caller's device context for hand-made pages, the
// bitmap's life, and printing into an enhanced metafile.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "CPVXReader.h"
#include "DibCanvas.h"
#include "PageDrawing.h"
#include "PdfFixture.h"

namespace {

using pdffix::PdfWriter;

// Builds small PDF files in memory, draws them and samples single pixels, with colours held as
// 0xRRGGBB. A test typically hands the bytes from Page to OpenPage, which leaves page 1 current,
// then calls DrawOn and reads the canvas with At. Page points become pixels at 96/72, and y turns
// over because PDF counts from the bottom and the canvas from the top. The printing test goes
// through Print instead, which counts metafile records.
const uint32_t kWhite = 0xFFFFFF, kBlack = 0, kBlue = 0x0000FF, kRed = 0xFF0000;

// One page with its content, resources and more objects (numbers from 5).
std::string Page(const std::string& content, const std::string& resources = "<< >>",
                 const std::map<int, std::string>& objects = {},
                 const std::string& mediaBox = "[0 0 612 792]") {
  PdfWriter w;
  w.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
  // The page has no MediaBox of its own and inherits this one, so the caller's box sets the page
  // size here.
  w.Object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox " + mediaBox + " >>");
  w.Object(3, "<< /Type /Page /Parent 2 0 R /Resources " + resources + " /Contents 4 0 R >>");
  w.Object(4, PdfWriter::Stream("", content));
  for (const auto& o : objects) w.Object(o.first, o.second);
  w.Xref();
  return w.Bytes();
}

// A 2 × 2 RGB image: red, green / blue, white.
std::map<int, std::string> ImageObject() {
  // 2 × 2 pixels of 3 bytes make the 12 passed as length; without it the string would end at the
  // first zero byte, after one colour component.
  return {{5, PdfWriter::Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 "
                                "/ColorSpace /DeviceRGB /BitsPerComponent 8",
                                std::string("\xFF\0\0\0\xFF\0\0\0\xFF\xFF\xFF\xFF", 12))}};
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP b = {};
  GetObject(bitmap, sizeof b, &b);
  return {b.bmWidth, b.bmHeight};
}

TEST(DrawPage, LetterPageBitmapWithItsFrame) {
  auto r = OpenPage(Page(""));
  EXPECT_EQ(r->GetBitmapHandle(), nullptr);
  DibCanvas canvas(900, 1100);
  DrawOn(*r, canvas);
  ASSERT_NE(r->GetBitmapHandle(), nullptr);
  SIZE s = BitmapSize(r->GetBitmapHandle());
  EXPECT_EQ(s.cx, 816);
  EXPECT_EQ(s.cy, 1056);
  // The frame lies on the bitmap's outermost pixels, 0 and 815 across, 0 and 1055 down; (2, 2) is
  // already page.
  EXPECT_EQ(canvas.At(0, 500), kBlack);
  EXPECT_EQ(canvas.At(400, 0), kBlack);
  EXPECT_EQ(canvas.At(815, 500), kBlack);
  EXPECT_EQ(canvas.At(400, 1055), kBlack);
  EXPECT_EQ(canvas.At(400, 500), kWhite);
  EXPECT_EQ(canvas.At(2, 2), kWhite);
  EXPECT_EQ(canvas.At(850, 500), kWhite);  // outside the page: untouched
}

TEST(DrawPage, FilledRectangleAtKnownPixels) {
  // 100 × 50 points at the page's lower-left corner: logical (0, 14840) to
  // (2000, 15840), pixels x 0..133, y 989..1056 at 96 dpi.
  auto r = OpenPage(Page("0 0 1 rg 0 0 100 50 re f"));
  DibCanvas canvas(816, 1056);
  DrawOn(*r, canvas);
  EXPECT_EQ(canvas.At(60, 1020), kBlue);
  EXPECT_EQ(canvas.At(131, 992), kBlue);
  EXPECT_EQ(canvas.At(136, 1020), kWhite);
  EXPECT_EQ(canvas.At(60, 986), kWhite);
  // At the view offset, and at 200 %.
  DibCanvas shifted(900, 1200);
  DrawOn(*r, shifted, 30, 40);
  EXPECT_EQ(shifted.At(30 + 60, 40 + 1020), kBlue);
  EXPECT_EQ(shifted.At(30 + 140, 40 + 1020), kWhite);
  r->SetScale(200);
  // Without this the bitmap rendered at 100 % would be shown again. At 200 % the right edge moves
  // to 200 × 4 / 3, about 267, between the probes at 260 and 272.
  r->ReDraw(1);
  DibCanvas zoomed(1700, 2200);
  DrawOn(*r, zoomed);
  EXPECT_EQ(zoomed.At(260, 2030), kBlue);
  EXPECT_EQ(zoomed.At(272, 2030), kWhite);
}

TEST(DrawPage, ImageAfterCm) {
  // 50 × 50 points with the lower-left corner at (100, 100): pixels x
  // 133..200, y 856..922.
  auto r = OpenPage(
      Page("q 50 0 0 50 100 100 cm /Im Do Q", "<< /XObject << /Im 5 0 R >> >>", ImageObject()));
  DibCanvas canvas(816, 1056);
  DrawOn(*r, canvas);
  EXPECT_EQ(canvas.At(150, 870), kRed);
  EXPECT_EQ(canvas.At(185, 870), 0x00FF00u);
  EXPECT_EQ(canvas.At(150, 910), kBlue);
  EXPECT_EQ(canvas.At(185, 910), kWhite);
  EXPECT_EQ(canvas.At(128, 870), kWhite);
  EXPECT_EQ(canvas.At(150, 850), kWhite);
}

TEST(DrawPage, ImageMaskPaintsTheFillColour) {
  // The byte 0x0F gives one row of eight 1-bit samples, 00001111 from the left. Each is 10 points
  // wide in the 80 points of the picture, so the painted half ends at 40 points, about pixel 53.
  std::map<int, std::string> mask = {
      {5, PdfWriter::Stream("/Type /XObject /Subtype /Image /Width 8 /Height 1 /ImageMask true",
                            "\x0F")}};
  // Three fill colours are set in turn to show that the last one, red, is used.
  auto r = OpenPage(Page("0 0 1 rg 0 1 0 rg 1 0 0 rg q 80 0 0 10 0 700 cm /M Do Q",
                         "<< /XObject << /M 5 0 R >> >>", mask));
  DibCanvas canvas(816, 1056);
  DrawOn(*r, canvas);
  EXPECT_EQ(canvas.At(20, 120), kRed);    // samples 0..3 are 0: painted
  EXPECT_EQ(canvas.At(90, 120), kWhite);  // samples 4..7: the page shows
}

TEST(DrawPage, NothingCarriesOverFromAnOpenPath) {
  PdfWriter w;
  w.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
  w.Object(2, "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 /MediaBox [0 0 612 792] >>");
  w.Object(3, "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>");
  w.Object(4, PdfWriter::Stream("", "0 0 m 612 792 l"));  // never painted
  w.Object(5, "<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>");
  w.Object(6, PdfWriter::Stream("", "0 0 1 rg 100 100 m 300 100 l 300 300 l f"));
  w.Xref();
  auto r = OpenPage(w.Bytes());
  DibCanvas canvas(816, 1056);
  DrawOn(*r, canvas);
  ASSERT_EQ(r->GetPage(2), 1);
  canvas.Fill(kWhite);
  DrawOn(*r, canvas);
  // Pixel (350, 900) is about page point (262, 117), below the slanted edge y = x; (300, 700) is
  // (225, 267), above it.
  EXPECT_EQ(canvas.At(350, 900), kBlue);  // inside the filled triangle
  EXPECT_EQ(canvas.At(300, 700), kWhite);
}

TEST(DrawPage, BitmapLife) {
  auto r = OpenPage(Page("0 0 1 rg 0 0 100 50 re f"));
  DibCanvas canvas(1700, 2200);
  DrawOn(*r, canvas);
  HBITMAP first = r->GetBitmapHandle();
  // SetScale alone keeps the old bitmap.
  r->SetScale(200);
  DrawOn(*r, canvas);
  EXPECT_EQ(r->GetBitmapHandle(), first);
  EXPECT_EQ(BitmapSize(r->GetBitmapHandle()).cx, 816);
  // ReDraw(0) drops it; the next drawing renders a new one (no black page).
  r->ReDraw(0);
  EXPECT_EQ(r->GetBitmapHandle(), nullptr);
  // Red occurs nowhere on this page, so the white and blue below can only come from the new
  // rendering.
  canvas.Fill(kRed);
  DrawOn(*r, canvas);
  EXPECT_EQ(BitmapSize(r->GetBitmapHandle()).cx, 1632);
  EXPECT_EQ(canvas.At(800, 800), kWhite);
  EXPECT_EQ(canvas.At(100, 2050), kBlue);
  // A new page drops the bitmap.
  ASSERT_EQ(r->GetPage(1), 1);
  EXPECT_EQ(r->GetBitmapHandle(), nullptr);
}

TEST(DrawPage, PagesTooLargeForABitmapAreNotDrawn) {
  auto r = OpenPage(Page("0 0 1 rg 0 0 100 50 re f", "<< >>", {}, "[0 0 14400 14400]"));
  // 14400 points × 4 / 3 × 3 = 57600 pixels each way, over 3.3 billion in all.
  r->SetScale(300);
  DibCanvas canvas(64, 64);
  DrawOn(*r, canvas);
  EXPECT_EQ(r->GetBitmapHandle(), nullptr);
  EXPECT_EQ(canvas.At(10, 10), kWhite);
}

TEST(DrawPage, FormXObjectsLeaveThePageUnchanged) {
  // The form would cover the whole page in blue if it were drawn, so one probe in the middle is
  // enough.
  std::map<int, std::string> form = {
      {5, PdfWriter::Stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792]",
                            "0 0 1 rg 0 0 612 792 re f")}};
  auto r = OpenPage(Page("/Fm Do", "<< /XObject << /Fm 5 0 R >> >>", form));
  DibCanvas canvas(816, 1056);
  DrawOn(*r, canvas);
  EXPECT_EQ(canvas.At(400, 500), kWhite);
}

struct MetafileCounts {
  int rectangles = 0;
  int stretches = 0;
};

// EnumEnhMetaFile calls this for each record and stops at a zero return, so it must return 1 to
// count them all.
int CALLBACK CountRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  auto* counts = reinterpret_cast<MetafileCounts*>(data);
  if (record->iType == EMR_RECTANGLE) ++counts->rectangles;
  if (record->iType == EMR_STRETCHDIBITS) ++counts->stretches;
  return 1;
}

MetafileCounts Print(CPVXReader& r) {
  MetafileCounts counts;
  // The address of a local can be passed because the enumeration has ended when EnumPrinted
  // returns.
  EnumPrinted(r, CountRecord, &counts);
  return counts;
}

TEST(DrawPage, PrintingHasNoFrameAndBandsItsImages) {
  // The data lengths follow from the sizes: 4 × 7 bytes of grey are 28, and 8 one-bit samples fill
  // one byte in each of 45 rows.
  std::map<int, std::string> tall = {
      {5, PdfWriter::Stream("/Type /XObject /Subtype /Image /Width 4 /Height 7 "
                            "/ColorSpace /DeviceGray /BitsPerComponent 8",
                            std::string(28, '\x80'))},
      {6, PdfWriter::Stream("/Type /XObject /Subtype /Image /Width 8 /Height 45 /ImageMask true",
                            std::string(45, '\x0F'))}};
  auto r = OpenPage(Page("q 100 0 0 100 100 100 cm /Im Do Q q 100 0 0 100 300 300 cm /M Do Q",
                         "<< /XObject << /Im 5 0 R /M 6 0 R >> >>", tall));
  MetafileCounts counts = Print(*r);
  EXPECT_EQ(counts.rectangles, 0);
  // Image bands of 2 rows: 4 + 23; mask bands of 20 rows: 3.
  EXPECT_EQ(counts.stretches, 4 + 23 + 3);
  EXPECT_EQ(r->GetBitmapHandle(), nullptr);  // printing never makes the page bitmap
}

}  // namespace
