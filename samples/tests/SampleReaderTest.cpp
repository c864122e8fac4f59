// The sample document as the viewer opens it: through Reader.dll.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "DibCanvas.h"
#include "FlatApi.h"
#include "SampleFile.h"

namespace {

// The measure is the gap between the strongest and weakest channel, so greys score 0 whatever
// their brightness, while pure red, 0xFF0000, scores 255.
bool Colourful(uint32_t p) {
  int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
  return std::max({r, g, b}) - std::min({r, g, b}) > 100;
}

TEST(SampleReader, OpensWithItsCatalogueAndDrawsItsPages) {
  CReader* doc = Flat().Open(sample::kPath);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Flat().GetPageCount(doc), 4);
  tagTZ_CONTENT_HEADER header = {};
  ASSERT_EQ(Flat().GetCatalogHeader(doc, &header), 1);
  ASSERT_EQ(header.nCount, 6);
  std::vector<tagTZ_CONTENT_ITEM> items(6);
  ASSERT_EQ(Flat().GetCatalogItem(doc, 6, items.data()), 1);
  EXPECT_EQ(items[0].nLevel, 1);
  EXPECT_EQ(items[1].nLevel, 2);
  EXPECT_STREQ(items[2].szPage, "2");
  // At 75 percent a page unit is one pixel at 96 dpi (96 / 72 * 0.75 = 1), so the canvas can take
  // the page size unchanged.
  Flat().SetScale(doc, 75);
  for (unsigned int page = 1; page <= 4; ++page) {
    ASSERT_EQ(Flat().GetPage(doc, page), 1);
    SIZE size = Flat().GetCurPageSize(doc);
    EXPECT_EQ(size.cx, 655);
    EXPECT_EQ(size.cy, 901);
    DibCanvas canvas(655, 901);
    Flat().Draw(doc, nullptr, canvas.dc(), 0);
    int dark = 0, colour = 0;
    // Every second row and column gives 451 * 328 = 147928 samples, which both thresholds below
    // count against.
    for (int y = 0; y < 901; y += 2) {
      for (int x = 0; x < 655; x += 2) {
        uint32_t p = canvas.At(x, y);
        dark += (p & 0xFF) < 100 && (p >> 8 & 0xFF) < 100;
        colour += Colourful(p);
      }
    }
    EXPECT_GT(dark, 100) << page;  // text
    // Comparing two truth values checks both ways: page 2 must show the picture if the sample has
    // one, and the other pages must stay below the limit.
    EXPECT_EQ(colour > 1000, SAMPLE_HAS_PICTURE && page == 2) << page;
  }
  Flat().Close(doc);
}

}  // namespace
