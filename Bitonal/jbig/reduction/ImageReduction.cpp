// CImage::Reduction: the half-size bilevel image of a bilevel source.
#include <cstring>

#include "Image.h"
#include "Plane.h"
#include "Reduce.h"

void CImage::Reduction(CImage& source) {
  if (!source.bih || !source.bits || source.bih->biBitCount != 1 || source.width < 0 ||
      source.height < 0) {
    return;
  }
  const int halfWidth = (source.width + 1) / 2;
  const int halfHeight = (source.height + 1) / 2;
  const int stride = (halfWidth + 31) / 32 * 4;
  const DWORD rowBytes = static_cast<DWORD>(stride) * halfHeight;
  // The new block is made before the old one goes, so the source may be
  // this image itself.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, rowBytes + 48);
  if (!block) return;
  BITMAPINFOHEADER* head = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
  std::memcpy(head, source.bih, 48);  // info header and two colour entries
  head->biWidth = halfWidth;
  head->biHeight = halfHeight;
  head->biXPelsPerMeter /= 2;
  head->biYPelsPerMeter /= 2;
  BYTE* rows = reinterpret_cast<BYTE*>(head) + 48;
  const jbig::Plane high{source.bits, source.width, source.height, source.bytesPerLine};
  jbig::Reduce(high, jbig::Plane{rows, halfWidth, halfHeight, stride});
  const BITMAPFILEHEADER file = source.fileHeader;

  if (hDib) {
    GlobalUnlock(hDib);
    GlobalFree(hDib);
  }
  if (hZoom) {  // a grey reduction of the old picture
    GlobalFree(hZoom);
    hZoom = NULL;
    zoomRatio = 0;
  }
  hDib = block;
  bih = head;
  bits = rows;
  fileHeader = file;
  width = halfWidth;
  height = halfHeight;
  bytesPerLine = stride;
  dataSize = rowBytes;
}
