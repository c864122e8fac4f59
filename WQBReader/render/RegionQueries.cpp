// The page object's queries over its region records.
#include "NormalRegion.h"
#include "WitsS72.h"

// Reorders regions_ itself, so an index from an earlier FindRegion may then name another record.
void CWitsS72::SortRegions() {
  wqb::SortRegions(regions_.data(), static_cast<int>(regions_.size()));
}

int CWitsS72::FindRegion(int x, int y) const {
  return wqb::FindRegionAt(regions_.data(), static_cast<int>(regions_.size()), x, y);
}

int CWitsS72::FindFoundTextRegion() const {
  if (Marks().empty()) return -1;
  return FindRegion(Marks().front().x, Marks().front().y);
}

bool CWitsS72::GetFoundTextRect(PageRect* out) const {
  int i = FindFoundTextRegion();
  // A -1 covers both a page without marks and a first mark outside the regions; it must not reach
  // regions_.
  PageRect r = i < 0 ? PageRect{0, 0, 0, 0} : wqb::RegionBounds(regions_[i]);
  if (out) *out = r;
  return i >= 0;
}
