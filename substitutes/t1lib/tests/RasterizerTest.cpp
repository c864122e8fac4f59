// Filling outlines: pixel centres, winding, dropouts, cropping and bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "Rasterizer.h"

namespace {

using t1::Affine;
using t1::Bitmap;
using t1::Contour;
using t1::Outline;
using t1::RenderResult;

const double kPi = 3.14159265358979;

// Takes the first point as the start and makes one straight segment to each later point. No
// segment leads back to the start, so the shapes here rely on the fill to close them. At least one
// point is needed.
Contour Polygon(std::initializer_list<t1::Point> points) {
  Contour c;
  c.start = *points.begin();
  for (auto it = points.begin() + 1; it != points.end(); ++it) {
    t1::Segment s;
    s.end = *it;
    c.segments.push_back(s);
  }
  return c;
}

// Counter-clockwise rectangle, or clockwise with reverse.
Contour Rect(double x0, double y0, double x1, double y1, bool reverse = false) {
  // With y up, going right first and then up is counter-clockwise. The reverse order goes up
  // first, which gives the opposite winding and lets a rectangle cut a hole.
  return reverse ? Polygon({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}})
                 : Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

bool Inked(const Bitmap& b, int x, int y) {  // device pixel (x, y), y up
  // Rows are stored top first while y grows upwards. With bottom 0 and height 3, y = 2 is row 0
  // and y = 0 is row 2. Pixels outside the box count as blank.
  int column = x - b.left, row = b.bottom + b.height - 1 - y;
  if (column < 0 || column >= b.width || row < 0 || row >= b.height) return false;
  return b.rows[static_cast<size_t>(row) * ((b.width + 7) / 8) + column / 8] >> (column % 8) & 1;
}

int Count(const Bitmap& b) {
  int n = 0;
  for (int y = b.bottom; y < b.bottom + b.height; ++y) {
    for (int x = b.left; x < b.left + b.width; ++x) n += Inked(b, x, y);
  }
  return n;
}

TEST(RasterizerTest, PixelsWhoseCentresLieInside) {
  Bitmap b;
  ASSERT_EQ(t1::RenderOutline({Rect(-0.8, 0.2, 10.4, 2.8)}, Affine(), &b), RenderResult::kInked);
  // Centres -0.5 .. 9.5 across, 0.5 .. 2.5 up.
  EXPECT_EQ(b.left, -1);
  EXPECT_EQ(b.bottom, 0);
  EXPECT_EQ(b.width, 11);
  EXPECT_EQ(b.height, 3);
  ASSERT_EQ(b.rows.size(), 6u);  // two bytes a row
  // The 11 pixels of a row fill the first byte and the three low bits of the second, which gives
  // 0x07.
  EXPECT_EQ(b.rows[0], 0xFF);
  EXPECT_EQ(b.rows[1], 0x07);
  EXPECT_EQ(Count(b), 33);
}

TEST(RasterizerTest, EdgesThroughCentresIncludeTheLowerAndLeftOnes) {
  Bitmap b;
  // Centres at 0.5 lie on the left and lower edges and count; those at 3.5 across and 2.5 up lie
  // on the right and upper edges and do not. That leaves 3 by 2 pixels, and two shapes sharing an
  // edge would not both ink it.
  ASSERT_EQ(t1::RenderOutline({Rect(0.5, 0.5, 3.5, 2.5)}, Affine(), &b), RenderResult::kInked);
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.bottom, 0);
  EXPECT_EQ(b.width, 3);
  EXPECT_EQ(b.height, 2);
}

TEST(RasterizerTest, NonZeroWinding) {
  Bitmap b;
  // Same direction: one area. Inner square of the other direction: a hole.
  Outline outline = {Rect(0, 0, 20, 20), Rect(10, 10, 30, 30), Rect(40, 0, 60, 20),
                     Rect(45, 5, 55, 15, true)};
  ASSERT_EQ(t1::RenderOutline(outline, Affine(), &b), RenderResult::kInked);
  EXPECT_TRUE(Inked(b, 15, 15));
  EXPECT_TRUE(Inked(b, 25, 25));
  EXPECT_FALSE(Inked(b, 25, 5));
  EXPECT_TRUE(Inked(b, 42, 10));
  EXPECT_FALSE(Inked(b, 50, 10));
  // The first two squares share 10 by 10 pixels, which count once; the third loses the 10 by 10
  // hole. The total is 1000.
  EXPECT_EQ(Count(b), 400 + 400 - 100 + 400 - 100);
}

// Bars thinner than a pixel that miss every centre still ink one pixel
// across, along their whole length.
TEST(RasterizerTest, ThinStrokesKeepOnePixel) {
  Bitmap b;
  // No centre lies between 3.1 and 3.4, yet row 3 is inked. Across, the centres 0.5 to 11.5 give
  // 12 pixels.
  ASSERT_EQ(t1::RenderOutline({Rect(0.2, 3.1, 12.2, 3.4)}, Affine(), &b), RenderResult::kInked);
  EXPECT_EQ(b.height, 1);
  EXPECT_EQ(b.bottom, 3);
  EXPECT_EQ(b.width, 12);
  EXPECT_EQ(Count(b), 12);
  // The same case upright: 5.6 to 5.9 misses the centre at 5.5, so column 5 is inked over the ten
  // rows from -4 to 5.
  ASSERT_EQ(t1::RenderOutline({Rect(5.6, -4, 5.9, 6)}, Affine(), &b), RenderResult::kInked);
  EXPECT_EQ(b.width, 1);
  EXPECT_EQ(b.left, 5);
  EXPECT_EQ(Count(b), 10);
}

// A disc of radius 40 pixels from four curves: area and extent.
TEST(RasterizerTest, CurvesAreFlattenedClosely) {
  // The usual factor for drawing a quarter circle with one cubic curve, times the radius. It is
  // the distance from an end point to its control point.
  const double k = 0.5522847498 * 40;
  Contour disc;
  disc.start = {40, 0};
  t1::Point ends[] = {{0, 40}, {-40, 0}, {0, -40}, {40, 0}};
  t1::Point from = disc.start;
  for (t1::Point end : ends) {
    t1::Segment s;
    s.curve = true;
    // Each control point lies on the tangent at its end of the arc. From (40, 0) to (0, 40) they
    // are (40, k) and (k, 40).
    s.c1 = {from.x - k * from.y / 40, from.y + k * from.x / 40};
    s.c2 = {end.x + k * end.y / 40, end.y - k * end.x / 40};
    s.end = end;
    disc.segments.push_back(s);
    from = end;
  }
  Affine shift;
  shift.tx = 100;
  shift.ty = 50;
  Bitmap b;
  ASSERT_EQ(t1::RenderOutline({disc}, shift, &b), RenderResult::kInked);
  EXPECT_EQ(b.left, 60);
  EXPECT_EQ(b.width, 80);
  EXPECT_EQ(b.bottom, 10);
  EXPECT_EQ(b.height, 80);
  // The area is about 5027 pixels, so the count may be off by about 25.
  EXPECT_NEAR(Count(b), kPi * 40 * 40, 0.005 * kPi * 40 * 40);
}

TEST(RasterizerTest, MapIsAppliedBeforeFilling) {
  Affine m;  // twice as wide, mirrored top to bottom, moved
  m.xx = 2;
  m.yy = -1;
  m.tx = 3;
  Bitmap b;
  // x runs from 0 to 4, doubles to 0 to 8 and moves to 3 to 11. y runs from 0 to 2 and becomes -2
  // to 0.
  ASSERT_EQ(t1::RenderOutline({Rect(0, 0, 4, 2)}, m, &b), RenderResult::kInked);
  EXPECT_EQ(b.left, 3);
  EXPECT_EQ(b.width, 8);
  EXPECT_EQ(b.bottom, -2);
  EXPECT_EQ(b.height, 2);
}

TEST(RasterizerTest, BlankAndTooLarge) {
  Bitmap b;
  EXPECT_EQ(t1::RenderOutline({}, Affine(), &b), RenderResult::kBlank);
  // A contour that only goes along a line and back holds no area.
  EXPECT_EQ(t1::RenderOutline({Polygon({{0, 0}, {10, 0}, {0, 0}})}, Affine(), &b),
            RenderResult::kBlank);
  Contour lone;
  lone.start = {5, 5};
  // A start point without segments is blank too, not an error.
  EXPECT_EQ(t1::RenderOutline({lone}, Affine(), &b), RenderResult::kBlank);

  double limit = t1::kMaxGlyphPixels;
  // The limit itself is still allowed; one pixel more in either direction is refused.
  EXPECT_EQ(t1::RenderOutline({Rect(0, 0, limit, 3)}, Affine(), &b), RenderResult::kInked);
  EXPECT_EQ(b.width, t1::kMaxGlyphPixels);
  EXPECT_EQ(t1::RenderOutline({Rect(0, 0, limit + 1, 3)}, Affine(), &b), RenderResult::kTooLarge);
  EXPECT_EQ(t1::RenderOutline({Rect(0, 0, 3, limit + 1)}, Affine(), &b), RenderResult::kTooLarge);
  // This shape is only 3 pixels wide but lies far from the origin, so position matters as well as
  // size.
  EXPECT_EQ(t1::RenderOutline({Rect(1e12, 0, 1e12 + 3, 3)}, Affine(), &b), RenderResult::kTooLarge);
  // Values that are not finite are reported as too large, whether they come from the outline or
  // from the map.
  EXPECT_EQ(t1::RenderOutline({Rect(0, 0, NAN, 3)}, Affine(), &b), RenderResult::kTooLarge);
  Affine infinite;
  infinite.xx = INFINITY;
  EXPECT_EQ(t1::RenderOutline({Rect(0, 0, 3, 3)}, infinite, &b), RenderResult::kTooLarge);
}

}  // namespace
