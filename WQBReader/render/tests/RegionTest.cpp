// Region outlines drawn at the end of a typeset page.
#include <gtest/gtest.h>

#include "PageFixture.h"
#include "RecordedDc.h"

using fixture::PageStream;
using render_test::Prepare;
using render_test::Recording;
using render_test::Show;

namespace {

// Puts region records straight into the page's regions_, so the tests need no stream that defines
// regions.
class RegionPage : public CWitsS72 {
 public:
  void AddRegion(std::initializer_list<POINT> points) {
    // The zeroed record starts with count 0, and count doubles as the next write index. An empty
    // list therefore adds a record with no points.
    wqb::RegionRecord r = {};
    for (const POINT& p : points) {
      r.x[r.count] = static_cast<int16_t>(p.x);
      r.y[r.count] = static_cast<int16_t>(p.y);
      ++r.count;
    }
    regions_.push_back(r);
  }
};

TEST(RegionOverlay, NothingWithoutRecordsOrWithoutTheFlag) {
  RegionPage page;
  Prepare(page, 2, PageStream().EndPage().words());
  page.SetRegionOverlay(1);
  EXPECT_EQ(Show(page).Count(EMR_LINETO), 0);
  page.AddRegion({{0, 0}, {742, 742}});
  page.SetRegionOverlay(0);
  EXPECT_EQ(Show(page).Count(EMR_LINETO), 0);
}

TEST(RegionOverlay, SteppedOutlineInADashedRedPen) {
  RegionPage page;
  // Three points make two steps, and the test expects two lines for each step, one along each
  // axis: 2 * 2 = 4 LineTo records after a single MoveTo.
  page.AddRegion({{0, 0}, {742, 742}, {1484, 1484}});
  page.AddRegion({});  // empty records draw nothing
  page.SetRegionOverlay(1);
  Prepare(page, 2, PageStream().EndPage().words());
  Recording r = Show(page);
  EXPECT_EQ(r.Count(EMR_MOVETOEX), 1);
  EXPECT_EQ(r.Count(EMR_LINETO), 4);
  ASSERT_EQ(r.pens.size(), 1u);
  EXPECT_EQ(r.pens[0].lopnStyle, static_cast<UINT>(PS_DASH));
  EXPECT_EQ(r.pens[0].lopnColor, RGB(255, 0, 0));
}

TEST(RegionOverlay, NotDrawnWhenThePageHasNoEndCommand) {
  RegionPage page;
  page.AddRegion({{0, 0}, {742, 742}});
  page.SetRegionOverlay(1);
  // The stream stops after a character with no end command, so the overlay must stay undrawn
  // although a record and the flag are both set.
  Prepare(page, 2, PageStream().Char(10, 0xB0A1).words());
  EXPECT_EQ(Show(page).Count(EMR_LINETO), 0);
}

TEST(RegionQueries, SortAndFindOnThePage) {
  RegionPage page;
  page.AddRegion({{0, 2000}, {1000, 3000}});
  page.AddRegion({{0, 0}, {1000, 1000}});
  // The upper region was added second, so it has index 1 until sorting puts it ahead of the one
  // starting at y 2000. The point at y 1500 lies in the gap between them and gives -1.
  EXPECT_EQ(page.FindRegion(500, 500), 1);
  page.SortRegions();
  EXPECT_EQ(page.FindRegion(500, 500), 0);
  EXPECT_EQ(page.FindRegion(500, 2500), 1);
  EXPECT_EQ(page.FindRegion(500, 1500), -1);
}

TEST(RegionQueries, RegionOfTheFoundText) {
  RegionPage page;
  Prepare(page, 2, PageStream().Char(700, 0xB0A1).EndPage().words());
  // Filled with ones so that the zero expected after the failed call shows the rectangle was
  // cleared, not left alone.
  PageRect r = {1, 1, 1, 1};
  EXPECT_EQ(page.FindFoundTextRegion(), -1);  // nothing found yet
  EXPECT_FALSE(page.GetFoundTextRect(&r));
  EXPECT_EQ(r.right, 0);
  ASSERT_EQ(page.MarkString("\xB0\xA1"), 1);
  const wqb::MarkRecord& m = page.Marks().front();
  EXPECT_EQ(page.FindFoundTextRegion(), -1);  // no region holds it
  // This region starts 100 units right of the mark and so misses it. The next one surrounds the
  // mark's point, which makes the expected index 1.
  page.AddRegion({{m.x + 100, m.y}, {m.x + 200, m.y + 100}});
  page.AddRegion({{m.x - 50, m.y - 50}, {m.x + 60, m.y + 70}});
  EXPECT_EQ(page.FindFoundTextRegion(), 1);
  ASSERT_TRUE(page.GetFoundTextRect(&r));
  EXPECT_EQ(r.left, m.x - 50);
  EXPECT_EQ(r.top, m.y - 50);
  EXPECT_EQ(r.right, m.x + 60);
  EXPECT_EQ(r.bottom, m.y + 70);
  EXPECT_TRUE(page.GetFoundTextRect(nullptr));
}

}  // namespace
