// PDF pages drawn through Reader.dll beside the same pages drawn by
// poppler's pdftoppm and MuPDF's mutool at 96 dpi (made at build time):
// the share of pixels whose colour differs clearly must stay small, and a
// drawing moved by a few pixels must not pass.
#include <gtest/gtest.h>
#include <stdio.h>
#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#include "DibCanvas.h"
#include "FlatApi.h"
#include "PdfFixture.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  uint32_t At(int x, int y) const {
    const unsigned char* p = &rgb[3 * (static_cast<size_t>(y) * width + x)];
    return p[0] << 16 | p[1] << 8 | p[2];
  }
};

// A binary PPM ("P6", maximum 255).
bool ReadPpm(const std::string& path, Picture* picture) {
  std::string bytes = pdffix::ReadFile(path);
  int maximum = 0, used = 0;
  if (sscanf(bytes.c_str(), "P6 %d %d %d%n", &picture->width, &picture->height, &maximum, &used) !=
          3 ||
      maximum != 255)
    return false;
  size_t size = static_cast<size_t>(picture->width) * picture->height * 3;
  if (bytes.size() < used + 1 + size) return false;
  picture->rgb.assign(bytes.begin() + used + 1, bytes.begin() + used + 1 + size);
  return true;
}

bool Similar(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
    if (d > 64 || d < -64) return false;
  }
  return true;
}

bool White(uint32_t c) { return (c & 0xFF) > 240 && (c >> 8 & 0xFF) > 240 && (c >> 16) > 240; }

// Percent of the inked pixels (not white in one of the two pictures; a
// 2-pixel border left out: the page frame) whose colour is not within 64
// in each of red, green and blue of the reference pixel at the same place
// or next to it (renderers round image and path edges differently by a
// pixel).
double DifferingPercent(const DibCanvas& ours, const Picture& reference) {
  int differing = 0, total = 0;
  for (int y = 2; y < reference.height - 2; ++y) {
    for (int x = 2; x < reference.width - 2; ++x) {
      uint32_t a = ours.At(x, y);
      if (White(a) && White(reference.At(x, y))) continue;
      bool matched = false;
      for (int dy = -1; dy <= 1 && !matched; ++dy)
        for (int dx = -1; dx <= 1 && !matched; ++dx)
          matched = Similar(a, reference.At(x + dx, y + dy));
      differing += !matched;
      ++total;
    }
  }
  return total ? 100.0 * differing / total : 100;
}

// Percent of differing pixels allowed. The pages drawn here stay below
// 0.9 % of their inked pixels; each drawn 4 pixels off place exceeds 3 %.
const double kThreshold = 1.5;

// Draws the page beside poppler's and MuPDF's pictures of it (PPM files,
// name without ".poppler.ppm" or ".mupdf.ppm"), then 4 pixels to the right.
void CompareWithReferences(const std::string& pdf, int page, const std::string& pictures) {
  SCOPED_TRACE(pdf + " page " + std::to_string(page));
  Picture poppler, mupdf;
  ASSERT_TRUE(ReadPpm(pictures + ".poppler.ppm", &poppler));
  ASSERT_TRUE(ReadPpm(pictures + ".mupdf.ppm", &mupdf));
  CReader* doc = Flat().Open(pdf.c_str());
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(Flat().GetPage(doc, page), 1);
  Flat().SetScale(doc, 100);
  const std::string name = pictures.substr(pictures.rfind('/') + 1);
  double percent[2];
  int shifts[2] = {0, 4};  // the second is drawn 4 pixels to the right
  for (int i = 0; i < 2; ++i) {
    DibCanvas canvas(poppler.width, poppler.height);
    POINT offset = {shifts[i], 0};
    Flat().SetViewOffset(doc, &offset);
    Flat().Draw(doc, nullptr, canvas.dc(), 0);
    SetMapMode(canvas.dc(), MM_TEXT);
    percent[i] = DifferingPercent(canvas, poppler);
    if (i == 0) {
      double againstMupdf = DifferingPercent(canvas, mupdf);
      printf(
          "%-20s differs from pdftoppm in %.2f %%, from mutool draw in %.2f %% of inked pixels\n",
          name.c_str(), percent[0], againstMupdf);
      EXPECT_LT(againstMupdf, kThreshold);
    }
  }
  EXPECT_LT(percent[0], kThreshold);
  printf("%-20s moved by 4 pixels: %.2f %%\n", name.c_str(), percent[1]);
  EXPECT_GT(percent[1], kThreshold) << "moved by 4 pixels";
  Flat().Close(doc);
}

TEST(ReaderDllPdfDraw, PagesMatchPopplerAndMupdf) {
  const std::string folder = "fixtures/pdf/render/";
  std::istringstream lines(pdffix::ReadFile(folder + "index.txt"));
  std::string name, kind;  // kind: image or vector
  int pages = 0;
  while (lines >> name >> kind) {
    ++pages;
    CompareWithReferences(folder + name + ".pdf", 1, folder + name);
  }
  EXPECT_GE(pages, 7);
}

// Scanned pages as an image converter and ghostscript with device-independent
// colour write them: colour spaces by reference, ICC-based spaces, a palette
// of 17 entries, several pages to a file.
TEST(ReaderDllPdfDraw, ScannedPagesMatchPopplerAndMupdf) {
  const std::string folder = "fixtures/scanned/";
  std::istringstream lines(pdffix::ReadFile(folder + "index.txt"));
  std::string name;
  int page = 0, pages = 0;
  while (lines >> name >> page) {
    ++pages;
    CompareWithReferences(folder + name + ".pdf", page, folder + name + "-" + std::to_string(page));
  }
  EXPECT_GE(pages, 7);
}

// Words whose brackets ghostscript writes raw inside the strings of text
// arrays, drawn through the Type 1 rasteriser: every string whole, no
// word lost after a bracket.
TEST(ReaderDllPdfDraw, BracketedTextMatchesPopplerAndMupdf) {
  CompareWithReferences("fixtures/pdftext/ps2pdf-brackets.pdf", 1,
                        "fixtures/pdftext/ps2pdf-brackets");
}

// Latin text of pdfTeX and groff, drawn through the rasteriser as the
// glyphs the codes name: quotes, dashes, ligatures and minus signs.
TEST(ReaderDllPdfDraw, LatinTextMatchesPopplerAndMupdf) {
  for (const std::string name : {"pdftex-latin", "groff-latin"})
    CompareWithReferences("fixtures/pdftext/" + name + ".pdf", 1, "fixtures/pdftext/" + name);
}

}  // namespace
