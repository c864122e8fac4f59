// Text pages of real producers, made at build time: a whole-page selection
// of a pdfTeX paragraph holds the words and lines poppler's pdftotext reads
// there, and pages rewritten by pdftocairo (turned upside down by their
// first matrix) are inked where pdftoppm inks them.
#include <gtest/gtest.h>
#include <stdio.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DibCanvas.h"
#include "PageDrawing.h"
#include "PdfFixture.h"

namespace {

const char kFolder[] = "fixtures/pdftext/";

std::unique_ptr<CPVXReader> OpenFixture(const std::string& name) {
  std::unique_ptr<CPVXReader> r(new CPVXReader);
  EXPECT_EQ(r->Open((kFolder + name).c_str()), 1) << name;
  EXPECT_EQ(r->GetPage(1), 1) << name;
  return r;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, separator);) {
    if (!item.empty() && item.back() == '\r') item.pop_back();
    if (!item.empty()) out.push_back(item);
  }
  return out;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// The share of pdftotext's words found among ours (each of ours counts
// once).
double WordShare(const std::vector<std::string>& theirs, const std::vector<std::string>& ours) {
  std::map<std::string, int> left;
  for (const std::string& w : ours) ++left[w];
  int found = 0;
  for (const std::string& w : theirs)
    if (left[w] > 0) {
      --left[w];
      ++found;
    }
  return theirs.empty() ? 0 : static_cast<double>(found) / theirs.size();
}

// The least share of pdftotext's words a whole-page selection must hold.
// Strings glued without spaces hold only the one-word lines (the page
// number): under a tenth of the words.
const double kLeastShare = 0.9;

TEST(ProducerPages, PdfTexSelectionHoldsTheWordsPdftotextReads) {
  const std::vector<std::string> expected =
      Split(pdffix::ReadFile(std::string(kFolder) + "pdftex-lines.txt"), '\n');
  ASSERT_GE(expected.size(), 6u);
  std::vector<std::string> theirs;
  for (const std::string& line : expected)
    for (const std::string& w : Words(line)) theirs.push_back(w);
  // What the words would be if the strings were glued (each line one word).
  std::vector<std::string> glued;
  for (const std::string& line : expected) {
    std::string joined;
    for (const std::string& w : Words(line)) joined += w;
    glued.push_back(joined);
  }
  auto r = OpenFixture("pdftex.pdf");
  r->SetScale(100);
  POINT origin = {0, 0};
  r->SetViewOffset(&origin);
  std::vector<char> buffer(65536);
  for (int mode : {1, 0}) {
    RECT page = {0, 0, 1200, 1200};  // larger than the page at 100 %
    if (mode == 0) page = {0, 1, 1200, 1199};
    r->SelectText(&page, mode, buffer.data(), static_cast<int>(buffer.size()));
    const std::string text = buffer.data();
    const double share = WordShare(theirs, Words(text));
    printf("pdfTeX page, mode %d: %.1f %% of pdftotext's %zu words (glued: %.1f %%), %zu lines\n",
           mode, 100 * share, theirs.size(), 100 * WordShare(theirs, glued),
           Split(text, '\n').size());
    EXPECT_GE(share, kLeastShare) << text;
    EXPECT_LT(WordShare(theirs, glued), kLeastShare);
    // One line of the selection for each line pdftotext reads.
    EXPECT_EQ(Split(text, '\n').size(), expected.size()) << text;
    EXPECT_EQ(text.find("\n\r"), std::string::npos);
  }
}

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// The box of the pixels darker than 200 in grey, 3 pixels from the
// canvas's edges left out (the page's frame).
Box InkedBox(const DibCanvas& canvas, int width, int height) {
  Box b;
  for (int y = 3; y < height - 3; ++y) {
    for (int x = 3; x < width - 3; ++x) {
      uint32_t p = canvas.At(x, y);
      int grey = ((p >> 16 & 0xFF) * 299 + (p >> 8 & 0xFF) * 587 + (p & 0xFF) * 114) / 1000;
      if (grey >= 200) continue;
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

// Pixels an edge of the inked box may lie from poppler's: our faces stand
// in for fonts whose programs the reader does not draw, and glyphs differ.
const int kEdgeTolerance = 8;

TEST(ProducerPages, CairoPagesAreInkedWherePopplerInksThem) {
  std::istringstream lines(pdffix::ReadFile(std::string(kFolder) + "inked.txt"));
  std::string name;
  Box theirs;
  int pages = 0;
  while (lines >> name >> theirs.left >> theirs.top >> theirs.right >> theirs.bottom) {
    ++pages;
    auto r = OpenFixture(name);
    r->SetScale(100);
    const SIZE size = r->GetCurPageSize();  // points
    const int width = size.cx * 4 / 3, height = size.cy * 4 / 3;
    DibCanvas canvas(width, height);
    DrawOn(*r, canvas);
    Box ours = InkedBox(canvas, width, height);
    printf("%-18s inked %d,%d - %d,%d; pdftoppm %d,%d - %d,%d\n", name.c_str(), ours.left, ours.top,
           ours.right, ours.bottom, theirs.left, theirs.top, theirs.right, theirs.bottom);
    EXPECT_NEAR(ours.left, theirs.left, kEdgeTolerance) << name;
    EXPECT_NEAR(ours.top, theirs.top, kEdgeTolerance) << name;
    EXPECT_NEAR(ours.right, theirs.right, kEdgeTolerance) << name;
    EXPECT_NEAR(ours.bottom, theirs.bottom, kEdgeTolerance) << name;
  }
  EXPECT_EQ(pages, 2);
}

}  // namespace
