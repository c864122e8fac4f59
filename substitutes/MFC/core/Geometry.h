// Points, sizes and rectangles over the Windows structures.
#pragma once

#include <windows.h>

#include <utility>

// Adds no fields or virtual functions to SIZE, so it keeps the layout Windows functions expect.
class CSize : public SIZE {
 public:
  CSize() { cx = cy = 0; }
  CSize(int x, int y) { cx = x, cy = y; }
};

class CPoint : public POINT {
 public:
  CPoint() { x = y = 0; }
  CPoint(int px, int py) { x = px, y = py; }
};

// A RECT whose right and bottom edges lie just outside the area: PtInRect refuses points on them,
// and the width is simply right - left.
class CRect : public RECT {
 public:
  CRect() { left = top = right = bottom = 0; }
  CRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  CRect(const RECT& r) { *static_cast<RECT*>(this) = r; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  // An inverted rectangle counts as empty too: left 10 and right 4 give a width of -6.
  bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
  bool PtInRect(POINT p) const { return ::PtInRect(this, p) != 0; }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  // Each side moves inwards, so a width of 100 with dx 10 becomes 80.
  void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
  void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  void SetRectEmpty() { left = top = right = bottom = 0; }
  // Swaps the sides where needed so that left <= right and top <= bottom.
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
  bool operator==(const RECT& r) const { return ::EqualRect(this, &r) != 0; }
};
