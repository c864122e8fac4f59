/*
 * Checks the arithmetic behind page size, centring, zoom and scrolling with fixed numbers, without
 * a window. Zooms are mostly compared as text with one decimal, so float noise does not matter.
 */
#include "PageGeometry.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>

#include <string>

namespace {

using namespace pagegeom;

std::string Percent(float p) {
  char text[32];
  snprintf(text, sizeof(text), "%.1f%%", p);
  return text;
}

TEST(PageGeometry, PagePixels) {
  struct Case {
    int dpi;
    float percent;
    int points, pixels;
  } cases[] = {
      {96, 100, 595, 793},
      {96, 100, 842, 1122},
      {96, 75, 595, 595},
      {96, 75, 842, 842},
      {120, 100, 72, 120},
      {96, 25, 1, 0},
      {96, 147, 600, 1176},
      {96, 205.8f, 600, 1646},
      {96, 300, 0, 0},
      {96, 100, -60, 0},
      {96, 300, INT_MAX, kMaxPixels},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.pixels, PagePixels(c.dpi, c.percent, c.points))
        << c.dpi << " " << c.percent << " " << c.points;
}

TEST(PageGeometry, CenterOffset) {
  // A wider window centres the page; a narrower one puts it at
  // (16 − bar width) / 2.
  EXPECT_EQ((1000 - 595 - 16) / 2, CenterOffset(1000, 611, 595, 16));
  EXPECT_EQ(0, CenterOffset(500, 809, 793, 16));
  // The extent of 809 exceeds the window and replaces it: (809 - 793 - 19) / 2 = -1.5 gives -1.
  EXPECT_EQ(-1, CenterOffset(500, 809, 793, 19));
  EXPECT_EQ(0, CenterOffset(500, 809, 793, 17));  // −1 / 2 truncates toward zero
}

TEST(PageGeometry, ClampScale) {
  EXPECT_EQ(25.0f, ClampScale(20));
  EXPECT_EQ(300.0f, ClampScale(400));
  EXPECT_EQ(80.0f, ClampScale(80));
  // NaN fails every comparison, yet must still end inside the range.
  EXPECT_EQ(25.0f, ClampScale(NAN));
}

TEST(PageGeometry, FitScale) {
  // 600 points at 96 dpi are 800 pixels at 100 percent.
  EXPECT_EQ(75.0f, FitScale(600, 96, 600));
  // 700 points are 933 pixels at 100 percent, and 729 / 933 is 78.1 percent.
  EXPECT_EQ("78.1%", Percent(FitScale(729, 96, 700)));
  EXPECT_EQ(300.0f, FitScale(2000, 96, 72));
  EXPECT_EQ(25.0f, FitScale(100, 96, 6000));
  // No page size yet: no zoom.
  EXPECT_EQ(0.0f, FitScale(600, 96, 0));
  EXPECT_EQ(0.0f, FitScale(600, 96, -5));
  EXPECT_EQ(300.0f, FitScale(600, 96, 1));
  EXPECT_EQ(25.0f, FitScale(600, 96, INT_MAX));
}

// A step multiplies or divides by 1.4, and limited is set once the result had to be cut: 288.1 *
// 1.4 = 403 becomes 300.
TEST(PageGeometry, ZoomStepsFromStart) {
  const char* in[] = {"105.0%", "147.0%", "205.8%", "288.1%", "300.0%"};
  float p = 75;
  for (int i = 0; i < 5; ++i) {
    ZoomStep s = StepIn(p);
    EXPECT_EQ(in[i], Percent(s.percent)) << i;
    EXPECT_EQ(i == 4, s.limited) << i;
    p = s.percent;
  }
  const char* out[] = {"53.6%", "38.3%", "27.3%", "25.0%"};
  p = 75;
  for (int i = 0; i < 4; ++i) {
    ZoomStep s = StepOut(p);
    EXPECT_EQ(out[i], Percent(s.percent)) << i;
    EXPECT_EQ(i == 3, s.limited) << i;
    // The unrounded value is carried on. From a rounded 38.3 the next step would read 27.4 and not
    // 27.3.
    p = s.percent;
  }
  EXPECT_EQ("214.3%", Percent(StepOut(300).percent));
}

// The page point under the cursor stays put: (100 + 50) * 1.4 - 50 = 160 going in, (100 + 40) /
// 1.4 - 40 = 60 going out. Of the uneven results, 0.4 counts as 0 and 69.7 as 70.
TEST(PageGeometry, ScrollKeepsCursorPoint) {
  EXPECT_EQ(160, ScrollAfterIn(100, 50));
  EXPECT_EQ(0, ScrollAfterIn(0, 1));
  EXPECT_EQ(60, ScrollAfterOut(100, 40));
  EXPECT_EQ(70, ScrollAfterOut(100, 6));
}

}  // namespace
