// Region records cut into rectangles, point lookup, area, order.
#include <gtest/gtest.h>

#include <vector>

#include "NormalRegion.h"

namespace {

// Checks the region functions on records built in memory: cutting an outline into rectangles,
// area, point lookup, bounds and sort order. Region turns lists of points and columns into a
// record, filling it from the zeroed state and counting as it goes; it checks no limits, so the
// lists must fit the record's tables. Cut runs NormalizeRegion and returns just the rectangles
// written. The square and the L serve most tests, and Damaged spoils only the counts of the
// square, so a rejected record still holds usable points.
wqb::RegionRecord Region(std::initializer_list<std::pair<int, int>> points,
                         std::initializer_list<int> columns = {}) {
  wqb::RegionRecord r = {};
  for (const auto& p : points) {
    r.x[r.count] = static_cast<int16_t>(p.first);
    r.y[r.count] = static_cast<int16_t>(p.second);
    ++r.count;
  }
  for (int c : columns) r.columns[r.columnCount++] = static_cast<int16_t>(c);
  return r;
}

// Being in the unnamed namespace, this operator is not found by gtest's own templates, so
// rectangles are compared with EXPECT_TRUE(a == b) and not EXPECT_EQ.
bool operator==(const PageRect& a, const PageRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The buffer has at least one element so that data() can be used, while NormalizeRegion still gets
// the capacity as passed.
std::vector<PageRect> Cut(const wqb::RegionRecord& r, int capacity = 64) {
  std::vector<PageRect> out(capacity > 0 ? capacity : 1);
  int n = wqb::NormalizeRegion(r, out.data(), capacity);
  out.resize(n);
  return out;
}

// The outline runs across to x[i], then down to y[i]; from the last point
// back across to x[0] and down to y[0].
const wqb::RegionRecord kSquare = Region({{0, 0}, {1000, 1000}});
// An L: wide top part, narrow lower part on the left.
const wqb::RegionRecord kEll = Region({{0, 0}, {1000, 500}, {400, 1000}});

struct CutCase {
  const char* name;
  wqb::RegionRecord region;
  std::vector<PageRect> rects;
};

class Cutting : public ::testing::TestWithParam<CutCase> {};

// The order of the rectangles counts as well as their values. The sizes are asserted first because
// the loop indexes both lists.
TEST_P(Cutting, Rectangles) {
  std::vector<PageRect> got = Cut(GetParam().region);
  ASSERT_EQ(got.size(), GetParam().rects.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_TRUE(got[i] == GetParam().rects[i]) << i << ": " << got[i].left << "," << got[i].top
                                               << "," << got[i].right << "," << got[i].bottom;
  }
}

wqb::RegionRecord Damaged(int count, int columns) {
  wqb::RegionRecord r = kSquare;
  r.count = static_cast<int16_t>(count);
  r.columnCount = static_cast<int16_t>(columns);
  return r;
}

// This table copies kSquare and kEll when it is initialised, so it must stay below them in the
// file. The tolerance rows fix the limit: columns 108 and 892 lie 108 from an edge of the
// 1000-wide square and cut nothing, while 109 makes a strip of its own.
const CutCase kCuts[] = {
    {"square", kSquare, {{0, 0, 1000, 1000}}},
    {"ell", kEll, {{0, 0, 1000, 500}, {0, 500, 400, 1000}}},
    // the same L listed from another point
    // (the outline's points may start anywhere)
    {"ell rotated",
     Region({{400, 1000}, {0, 0}, {1000, 500}}),
     {{0, 0, 1000, 500}, {0, 500, 400, 1000}}},
    // a column inside cuts the square into two strips
    {"column", Region({{0, 0}, {1000, 1000}}, {500}), {{0, 0, 500, 1000}, {500, 0, 1000, 1000}}},
    // columns within the tolerance of an edge cut nothing
    {"column near edge",
     Region({{0, 0}, {1000, 1000}}, {108, 892, -50, 2000}),
     {{0, 0, 1000, 1000}}},
    {"column just past tolerance",
     Region({{0, 0}, {1000, 1000}}, {109}),
     {{0, 0, 109, 1000}, {109, 0, 1000, 1000}}},
    // each step down on the right starts a wider band
    {"staircase",
     Region({{0, 0}, {300, 300}, {600, 600}, {900, 900}}),
     {{0, 0, 300, 300}, {0, 300, 600, 600}, {0, 600, 900, 900}}},
    {"single point", Region({{5, 5}}), {}},
    {"flat", Region({{0, 0}, {1000, 0}}), {}},
    {"no points", Damaged(0, 0), {}},
    {"negative count", Damaged(-3, 0), {}},
    {"count past the table", Damaged(21, 0), {}},
    {"columns past the table", Damaged(2, 11), {}},
    {"negative columns", Damaged(2, -1), {}},
};

INSTANTIATE_TEST_SUITE_P(Table, Cutting, ::testing::ValuesIn(kCuts),
                         [](const ::testing::TestParamInfo<CutCase>& i) {
                           std::string n = i.param.name;
                           // Test names in gtest may hold only letters, digits and underscores, so
                           // "ell rotated" becomes ell_rotated. Names in the table must stay
                           // distinct after this. The cast is needed because isalnum is undefined
                           // for negative char values.
                           for (char& c : n) c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return n;
                         });

// Four columns make five strips, but only three may be written. The fourth element, filled with
// 7s, shows that nothing was stored past the capacity. A zero or negative capacity or a null
// buffer gives 0.
TEST(NormalizeRegion, WritesNoMoreThanTheCapacity) {
  wqb::RegionRecord r = Region({{0, 0}, {1000, 1000}}, {200, 400, 600, 800});
  EXPECT_EQ(Cut(r).size(), 5u);
  std::vector<PageRect> out(3, PageRect{-1, -1, -1, -1});
  out.push_back({7, 7, 7, 7});
  EXPECT_EQ(wqb::NormalizeRegion(r, out.data(), 3), 3);
  EXPECT_TRUE(out[3] == (PageRect{7, 7, 7, 7}));
  EXPECT_EQ(wqb::NormalizeRegion(r, out.data(), 0), 0);
  EXPECT_EQ(wqb::NormalizeRegion(r, out.data(), -1), 0);
  EXPECT_EQ(wqb::NormalizeRegion(r, nullptr, 8), 0);
}

// A gap between rectangles lowers the sum and an overlap raises it. In the last region the column
// at 450 lies outside the top band, which is only 300 wide, and crosses the wider ones below.
TEST(NormalizeRegion, RectanglesCoverTheArea) {
  const wqb::RegionRecord regions[] = {kSquare, kEll,
                                       Region({{0, 0}, {300, 300}, {600, 600}, {900, 900}}, {450})};
  for (const wqb::RegionRecord& r : regions) {
    int64_t sum = 0;
    for (const PageRect& p : Cut(r)) sum += int64_t(p.right - p.left) * (p.bottom - p.top);
    EXPECT_EQ(sum, wqb::RegionArea(r));
  }
}

struct PointCase {
  int x, y;
  bool inside;
};

class InsideEll : public ::testing::TestWithParam<PointCase> {};

TEST_P(InsideEll, ByCrossings) {
  EXPECT_EQ(wqb::RegionContains(kEll, GetParam().x, GetParam().y), GetParam().inside);
}

// Left and top edges belong to the region, right and bottom edges do not: (0, 0) is inside, (1000,
// 10) and (10, 1000) are outside. The point (500, 500) already falls in the lower band, which ends
// at x 400.
const PointCase kPoints[] = {
    {10, 10, true},   {900, 100, true},  {200, 900, true}, {900, 900, false},
    {-1, 10, false},  {1000, 10, false}, {0, 0, true},     {500, 500, false},
    {399, 999, true}, {10, 1000, false}, {10, -1, false},
};

INSTANTIATE_TEST_SUITE_P(Table, InsideEll, ::testing::ValuesIn(kPoints));

TEST(RegionContains, DamagedRecordsContainNothing) {
  // The point (10, 10) lies inside the square the record was made from, so the false comes from
  // the count alone.
  EXPECT_FALSE(wqb::RegionContains(Damaged(21, 0), 10, 10));
  EXPECT_FALSE(wqb::RegionContains(Damaged(0, 0), 0, 0));
  EXPECT_EQ(wqb::RegionArea(Damaged(-1, 0)), 0);
}

TEST(RegionArea, StepsAndExtremes) {
  EXPECT_EQ(wqb::RegionArea(kSquare), 1000000);
  EXPECT_EQ(wqb::RegionArea(kEll), 400 * 500 + 1000 * 500);
  // The widest span of int16_t coordinates is 65535, which no longer fits int16_t, and its square,
  // 4294836225, exceeds a signed 32-bit int. Differences and area therefore need the wider types.
  wqb::RegionRecord wide = Region({{-32768, -32768}, {32767, 32767}});
  EXPECT_EQ(wqb::RegionArea(wide), int64_t(65535) * 65535);
  EXPECT_EQ(Cut(wide).size(), 1u);
}

// The order is by y of the first point, then x, then area: (200, 0) comes before (0, 500). An
// empty record has zeros for its first point and would sort to the front if it were not put last
// explicitly. The closing calls with null and a negative count must simply return.
TEST(SortRegions, ByFirstPointThenAreaEmptyLast) {
  wqb::RegionRecord regions[] = {
      Region({{0, 500}, {100, 600}}),  // lower
      wqb::RegionRecord{},             // empty
      Region({{0, 0}, {900, 900}}),    // top left, larger
      Region({{200, 0}, {300, 100}}),  // top, further right
      Region({{0, 0}, {100, 100}}),    // top left, smaller
  };
  wqb::SortRegions(regions, 5);
  EXPECT_EQ(regions[0].x[1], 100);
  EXPECT_EQ(regions[0].y[1], 100);
  EXPECT_EQ(regions[1].x[1], 900);
  EXPECT_EQ(regions[2].x[0], 200);
  EXPECT_EQ(regions[3].y[0], 500);
  EXPECT_EQ(regions[4].count, 0);
  wqb::SortRegions(nullptr, 5);
  wqb::SortRegions(regions, -2);
}

// The lowest matching index wins: (10, 10) lies in both the L and the square and gives 1, while
// (900, 900) is only in the square and gives 2. The order of the records thus decides between
// overlapping regions.
TEST(FindRegionAt, FirstContainingRecord) {
  const wqb::RegionRecord regions[] = {wqb::RegionRecord{}, kEll, kSquare};
  EXPECT_EQ(wqb::FindRegionAt(regions, 3, 10, 10), 1);
  EXPECT_EQ(wqb::FindRegionAt(regions, 3, 900, 900), 2);
  EXPECT_EQ(wqb::FindRegionAt(regions, 3, 2000, 10), -1);
  EXPECT_EQ(wqb::FindRegionAt(regions, 1, 10, 10), -1);
  EXPECT_EQ(wqb::FindRegionAt(nullptr, 3, 10, 10), -1);
  EXPECT_TRUE(wqb::RegionBounds(kEll) == (PageRect{0, 0, 1000, 1000}));
  EXPECT_TRUE(wqb::RegionBounds(Damaged(30, 0)) == (PageRect{0, 0, 0, 0}));
}

}  // namespace
