/*
 * Checks the conversions between page units, device pixels, points and font units. The tests set
 * the file head, resolution and display ratio directly on a document and compare the mapped
 * values, with 742 page units or 289 font units to the inch. Mapping combines the head's origin
 * with the offset, scroll and corner kept in the document state, so the order of those steps
 * matters.
 */
#include <gtest/gtest.h>

#include "TypesetPages.h"

namespace {

// A document whose head is set directly (no file).
class Units : public ::testing::Test {
 protected:
  void SetHead(uint16_t originX, uint16_t originY, uint16_t width, uint16_t height) {
    // Fields not set below stay zero.
    _SB_FILE_HEAD_ head = {};
    head.originX = originX, head.originY = originY, head.width = width, head.height = height;
    doc.SetFileHeader(head);
  }
  TypesetPages doc;
};

struct MapCase {
  int dpi;
  float ratio;
  PagePoint page;
  PagePoint device;
};

class MapPagePointTest : public Units, public ::testing::WithParamInterface<MapCase> {};

TEST_P(MapPagePointTest, ScalesByResolutionAndRatio) {
  const MapCase& c = GetParam();
  doc.SetResolution(c.dpi, c.dpi);
  doc.SetDisplayRatio(c.ratio);
  PagePoint p = c.page;
  doc.MapPagePoint(&p);
  EXPECT_EQ(c.device.x, p.x);
  EXPECT_EQ(c.device.y, p.y);
}

// The scale is resolution times ratio over 742, and fractions are cut off: at 300 dpi and 0.75 it
// is 225 / 742, so 371 gives 112.5 and becomes 112.
INSTANTIATE_TEST_SUITE_P(Resolutions, MapPagePointTest,
                         ::testing::Values(MapCase{72, 1.0f, {742, 1484}, {72, 144}},
                                           MapCase{96, 1.0f, {742, 1484}, {96, 192}},
                                           MapCase{96, 1.5f, {742, 1484}, {144, 288}},
                                           MapCase{300, 1.0f, {742, 1484}, {300, 600}},
                                           MapCase{300, 0.75f, {371, 100}, {112, 30}},
                                           MapCase{96, 0.25f, {742, 742}, {24, 24}}));

TEST_F(Units, MappingAppliesOriginOffsetScrollAndCorner) {
  SetHead(100, 50, 5936, 8000);
  doc.SetResolution(96, 96);
  wqb::TypesetState& s = doc.State();
  // The offset is in page units and is added before scaling; scroll and corner are pixels and come
  // after it. For the left edge, 100 - 100 + 742 scales to 96, then 96 - 10 + 5 = 91.
  s.offsetX = 742, s.offsetY = 0;
  s.scrollX = 10, s.scrollY = 20;
  s.devLeft = 5, s.devTop = 7;
  PageRect r = {100, 50, 842, 792};
  doc.MapPageRect(&r);
  EXPECT_EQ(96 - 10 + 5, r.left);
  EXPECT_EQ(0 - 20 + 7, r.top);
  EXPECT_EQ(192 - 10 + 5, r.right);
  EXPECT_EQ(96 - 20 + 7, r.bottom);
}

TEST_F(Units, UnmappingIgnoresScrollAndCorner) {
  SetHead(100, 50, 5936, 8000);
  // These two must not show in the result, so unmapping undoes mapping only while scroll and
  // corner are zero.
  doc.State().scrollX = 33;
  doc.State().devLeft = 44;
  PagePoint p = {0, 0};
  doc.UnmapDevicePoint(&p);
  EXPECT_EQ(100, p.x);
  EXPECT_EQ(50, p.y);
  doc.SetResolution(96, 96);
  PageRect r = {96, 192, 192, 384};
  doc.UnmapDeviceRect(&r);
  EXPECT_EQ(742 + 100, r.left);
  EXPECT_EQ(1484 + 50, r.top);
  EXPECT_EQ(1484 + 100, r.right);
  EXPECT_EQ(2968 + 50, r.bottom);
}

TEST_F(Units, PageSizes) {
  SetHead(0, 0, 5936, 8162);
  EXPECT_EQ(576, doc.GetPageSizePoints().cx);
  EXPECT_EQ(792, doc.GetPageSizePoints().cy);
  doc.SetResolution(96, 300);
  doc.SetDisplayRatio(2.0f);
  EXPECT_EQ(5936 * 192 / 742, doc.GetPageSize().cx);
  EXPECT_EQ(8162 * 600 / 742, doc.GetPageSize().cy);
  // The size in points depends on neither resolution nor ratio: 5936 * 72 / 742 is still 576.
  EXPECT_EQ(576, doc.GetPageSizePoints().cx);
}

TEST_F(Units, ZeroRatioOrResolutionDividesByNothing) {
  SetHead(0, 0, 742, 742);
  doc.SetDisplayRatio(0.0f);
  PagePoint p = {100, 100};
  doc.UnmapDevicePoint(&p);
  doc.MapPagePoint(&p);
  doc.SetResolution(0, 0);
  doc.SetDisplayRatio(1.0f);
  doc.UnmapDevicePoint(&p);
  // With a resolution of zero the scale falls back to 1, which keeps it usable as a divisor.
  EXPECT_EQ(1, doc.ScaleX());
  doc.SetDisplayRatio(1e30f);
  doc.SetResolution(300, 300);
  doc.MapPagePoint(&p);
  EXPECT_GT(doc.ScaleX(), 1);
}

TEST(TypeSizeToPage, CodesBecomeFontUnits) {
  struct {
    uint16_t in, out;
  } cases[] = {{0, 21}, {2, 28}, {5, 42}, {21, 384}, {22, 22}, {300, 300}};
  for (auto c : cases) {
    uint16_t h = c.in, v = c.in;
    TypesetPages::TypeSizeToPage(&h, &v);
    EXPECT_EQ(c.out, h) << c.in;
    EXPECT_EQ(c.out, v) << c.in;
  }
}

TEST_F(Units, ScaleFontSizeTurnsFontUnitsIntoPixels) {
  doc.SetResolution(96, 300);
  // 289 font units are one inch, so they give the full 96 pixels, and 42 gives 43 after
  // truncation.
  int16_t h = 289, v = 42;
  doc.ScaleFontSize(&h, &v);
  EXPECT_EQ(96, h);
  EXPECT_EQ(42 * 300 / 289, v);
}

}  // namespace
