#include "DibCanvas.h"

DibCanvas::DibCanvas(int width, int height, COLORREF fill) : width_(width), height_(height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  dc_ = CreateCompatibleDC(NULL);
  bitmap_ =
      CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels_), NULL, 0);
  old_ = SelectObject(dc_, bitmap_);
  Fill(fill);
}

DibCanvas::~DibCanvas() {
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

uint32_t DibCanvas::At(int x, int y) const {
  GdiFlush();
  return pixels_[y * width_ + x] & 0xFFFFFF;
}

void DibCanvas::Fill(COLORREF colour) {
  RECT all = {0, 0, width_, height_};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc_, &all, brush);
  DeleteObject(brush);
  GdiFlush();
}
