/*
 * Keeps a DIB section selected into a memory context, so that GDI draws into the same memory that
 * At reads directly.
 */
#include "DibCanvas.h"

namespace {

// A top-down 32-bit DIB section; its pixels stay the section's.
HBITMAP MakeSection(HDC dc, int width, int height, uint32_t** pixels) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height puts row 0 at the top, as At's index expects: (1, 2) on a width of 10 is
  // pixels_[21].
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(pixels), NULL, 0);
}

}  // namespace

// pixels_ is declared before bitmap_, so its null initialiser runs before MakeSection stores the
// address there.
DibCanvas::DibCanvas(int width, int height, COLORREF fill)
    : width_(width),
      height_(height),
      dc_(NULL),
      bitmap_(MakeSection(dc_, width, height, &pixels_)),
      selected_(dc_, bitmap_) {
  Fill(fill);
}

uint32_t DibCanvas::At(int x, int y) const {
  GdiFlush();
  return pixels_[y * width_ + x] & 0xFFFFFF;
}

void DibCanvas::Fill(COLORREF colour) {
  RECT all = {0, 0, width_, height_};
  gdi::Owned<HBRUSH> brush(CreateSolidBrush(colour));
  FillRect(dc_, &all, brush);
  GdiFlush();
}
