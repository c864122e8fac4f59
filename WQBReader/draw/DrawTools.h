// Small helpers shared by the drawing operations: pens made for one call,
// masked page coordinates and mapping to device pixels.
#pragma once

#include <windows.h>
#include <stdint.h>

#include <utility>

#include "GdiScopes.h"
#include "WitsS72.h"

namespace draw {

inline int32_t Coord(uint16_t w) { return w & 0x3FFF; }

// A pen of the page's drawing colour, selected for the life of the object;
// the previous pen is selected again and this one deleted at the end.
class ScopedPen {
 public:
  ScopedPen(HDC dc, const CWitsS72& page, int style, int width)
      : colour_(CWitsS72::ColorWordToRGB(page.State().colour)),
        pen_(CreatePen(style, width, colour_)),
        selected_(dc, pen_) {}
  // Replaces the pen by another of the same colour.
  void Change(int style, int width) {
    gdi::Owned<HPEN> next(CreatePen(style, width, colour_));
    selected_.Change(next);
    pen_ = std::move(next);
  }

 private:
  COLORREF colour_;
  gdi::Owned<HPEN> pen_;
  gdi::Selected selected_;  // undone before pen_ is deleted
};

// Resolution factor: dots per inch times the display ratio, truncated.
inline int Resolution(const CWitsS72& page) { return page.ScaleX(); }

RECT MapRect(const CWitsS72& page, int32_t left, int32_t top, int32_t right, int32_t bottom);
POINT MapPoint(const CWitsS72& page, int32_t x, int32_t y);
void Segment(HDC dc, int x1, int y1, int x2, int y2);
void Polyline(HDC dc, const POINT* points, int n);

}  // namespace draw
