// A white 32-bit DIB section selected into a memory DC, for reading back
// drawn pixels.
#pragma once

#include <stdint.h>
#include <windows.h>

#include "GdiScopes.h"

class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width),
        height_(height),
        dc_(nullptr),
        bitmap_(MakeDib(dc_, width, height, &bits_)),
        selected_(dc_, bitmap_) {
    for (int i = 0; i < width * height; ++i) bits_[i] = 0xFFFFFF;
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  // 0xRRGGBB at device pixel (x, y).
  uint32_t Pixel(int x, int y) {
    GdiFlush();
    return bits_[y * width_ + x] & 0xFFFFFF;
  }
  // Pixels in [x0, x1) x [y0, y1) that are not white.
  int Inked(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Pixel(x, y) != 0xFFFFFF;
    return n;
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  // A top-down 32-bit DIB section; *bits receives its pixels.
  static HBITMAP MakeDib(HDC dc, int width, int height, uint32_t** bits) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &pixels, nullptr, 0);
    *bits = static_cast<uint32_t*>(pixels);
    return dib;
  }

  // Declared in this order: the selection is undone before the bitmap and
  // the DC go.
  int width_, height_;
  uint32_t* bits_;
  gdi::MemoryDc dc_;
  gdi::Owned<HBITMAP> bitmap_;
  gdi::Selected selected_;
};
