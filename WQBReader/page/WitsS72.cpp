/*
 * Lets callers use GDI's own types for page coordinates. Points and rectangles are converted in
 * place by handing the same memory to the TypesetPages versions, while page sizes come back by
 * value and are copied into a SIZE.
 */
#include "WitsS72.h"

// The pointer casts below write through the other type, so a size change in either struct must
// stop the build.
static_assert(sizeof(POINT) == sizeof(PagePoint), "POINT and PagePoint share a layout");
static_assert(sizeof(RECT) == sizeof(PageRect), "RECT and PageRect share a layout");

void CWitsS72::MapPageRect(RECT* r) const {
  TypesetPages::MapPageRect(reinterpret_cast<PageRect*>(r));
}

void CWitsS72::MapPagePoint(POINT* p) const {
  TypesetPages::MapPagePoint(reinterpret_cast<PagePoint*>(p));
}

void CWitsS72::UnmapDevicePoint(POINT* p) const {
  TypesetPages::UnmapDevicePoint(reinterpret_cast<PagePoint*>(p));
}

void CWitsS72::UnmapDeviceRect(RECT* r) const {
  TypesetPages::UnmapDeviceRect(reinterpret_cast<PageRect*>(r));
}

SIZE CWitsS72::GetPageSize() const {
  wqb::PageSize s = TypesetPages::GetPageSize();
  return SIZE{s.cx, s.cy};
}

SIZE CWitsS72::GetPageSizePoints() const {
  wqb::PageSize s = TypesetPages::GetPageSizePoints();
  return SIZE{s.cx, s.cy};
}
