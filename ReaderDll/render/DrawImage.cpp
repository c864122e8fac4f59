// Images: the bitmap stretched over the unit square scaled by the matrix
// (its translation places the corner of the first sample column and last
// sample row; a negative scale flips the picture); rotation and shear are
// not drawn. Masks paint the fill colour through SRCAND and SRCPAINT.
// Printing sends the image in bands.
#include <algorithm>

#include "CPDFReader.h"

namespace {

const int kMaskBand = 20;  // sample rows a band when printing
const int kImageBand = 2;

struct Target {
  int x, y, width, height;  // logical units
};

// Sample rows [first, first + rows) of the bottom-up bitmap onto their
// share of the target.
void StretchRows(HDC dc, const Target& t, const ImageRecord& image, const void* info, int first,
                 int rows, DWORD rop) {
  const unsigned char* bits = image.dib.data() + image.HeaderSize();
  int y0 = t.y + static_cast<int>(static_cast<long long>(first) * t.height / image.height);
  int y1 = t.y + static_cast<int>(static_cast<long long>(first + rows) * t.height / image.height);
  StretchDIBits(dc, t.x, y0, t.width, y1 - y0, 0, image.height - first - rows, image.width, rows,
                bits, static_cast<const BITMAPINFO*>(info), DIB_RGB_COLORS, rop);
}

void Stretch(HDC dc, const Target& t, const ImageRecord& image, const void* info, int band,
             DWORD rop) {
  if (band <= 0) {
    StretchRows(dc, t, image, info, 0, image.height, rop);
    return;
  }
  for (int first = 0; first < image.height; first += band)
    StretchRows(dc, t, image, info, first, std::min(band, image.height - first), rop);
}

}  // namespace

void CPDFReader::DrawImage(HDC dc, int top, int printing) {
  const ImageRecord& image = Image();
  const Matrix& m = Ctm();
  // The first sample row goes to page y f + d, the first column to x e; a
  // negative width or height of the target mirrors the stretch.
  Target t = {ToLogical(m.e), ToLogical(top - m.f - m.d), ToLogical(m.a), ToLogical(m.d)};
  // Nothing is drawn when the picture's lower-left corner lies left of or
  // below the page's top-left corner.
  int left = t.width < 0 ? t.x + t.width : t.x;
  int lower = t.height < 0 ? t.y : t.y + t.height;
  if (left < 0 || lower < 0 || image.kind == ImageKind::kNone || image.height <= 0) return;
  SetStretchBltMode(dc, COLORONCOLOR);
  if (image.imageMask && image.kind == ImageKind::kBilevel) {
    Stretch(dc, t, image, image.maskInfo.data(), printing ? kMaskBand : 0, SRCAND);
    Stretch(dc, t, image, image.dib.data(), printing ? kImageBand : 0, SRCPAINT);
  } else {
    Stretch(dc, t, image, image.dib.data(), printing ? kImageBand : 0, SRCCOPY);
  }
}
