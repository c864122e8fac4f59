// Outlines of the page's region records, drawn over the rendered page.
#include "GdiScopes.h"
#include "WitsS72.h"

void CWitsS72::DrawRegionOutlines(HDC dc) {
  if (!regionOverlay_ || regions_.empty()) return;
  gdi::Owned<HPEN> pen(CreatePen(PS_DASH, 1, RGB(255, 0, 0)));
  // Declared after the pen and so destroyed before it: the selection must end while the pen still
  // exists.
  gdi::Selected selected(dc, pen);
  for (const wqb::RegionRecord& r : regions_) {
    int n = r.count > 20 ? 20 : r.count;
    if (n <= 0) continue;
    POINT at = {r.x[0], r.y[0]};
    MapPagePoint(&at);
    MoveToEx(dc, at.x, at.y, nullptr);
    for (int i = 1; i < n; ++i) {
      POINT across = {r.x[i], r.y[i - 1]};
      POINT down = {r.x[i], r.y[i]};
      MapPagePoint(&across);
      MapPagePoint(&down);
      // Goes across at the previous point's height, then down: from (0,0) to (10,5) the line turns
      // at (10,0).
      LineTo(dc, across.x, at.y);
      LineTo(dc, across.x, down.y);
      at = down;
    }
  }
}
