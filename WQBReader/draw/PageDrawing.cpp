/*
 * Maps page coordinates to device ones through the page object and strokes figures with whatever
 * pen the device context holds.
 */
#include "Drawing.h"

#include "DrawTools.h"

namespace draw {

RECT MapRect(const CWitsS72& page, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  RECT r = {left, top, right, bottom};
  page.MapPageRect(&r);
  return r;
}

POINT MapPoint(const CWitsS72& page, int32_t x, int32_t y) {
  POINT p = {x, y};
  page.MapPagePoint(&p);
  return p;
}

void Segment(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void Polyline(HDC dc, const POINT* points, int n) {
  // An empty list leaves the current position untouched; a single point moves it without drawing.
  if (n <= 0) return;
  MoveToEx(dc, points[0].x, points[0].y, nullptr);
  for (int i = 1; i < n; ++i) LineTo(dc, points[i].x, points[i].y);
}

}  // namespace draw

PageDrawing::PageDrawing(CWitsS72& page) : page_(page) {}

PageDrawing::~PageDrawing() = default;

void PageDrawing::ResetLastLine() {
  lastX_ = lastY_ = 0;
  lastDirection_ = 0;
}
