// A top-down 32-bit DIB section selected into a memory device context, for
// tests that draw and read pixels back.
#pragma once

#include <stdint.h>
#include <windows.h>

#include "GdiScopes.h"

class DibCanvas {
 public:
  DibCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255));
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // 0xRRGGBB at (x, y), after flushing GDI's queue.
  uint32_t At(int x, int y) const;
  void Fill(COLORREF colour);

 private:
  int width_, height_;
  uint32_t* pixels_ = nullptr;  // owned by the DIB section
  gdi::MemoryDc dc_;
  gdi::Owned<HBITMAP> bitmap_;
  gdi::Selected selected_;
};
