// Painting of an image; bilevel images are painted through a cached 8-bit
// grey reduction when shrunk.
#include <string.h>

#include <cmath>
#include <exception>
#include <vector>

#include "DibConvert.h"
#include "DibUtil.h"
#include "Image.h"

// Returns a new unlocked block that the caller must free, or NULL when the ratio is below 1, the
// block is not bilevel, its rows do not fit or memory runs out. Both rectangles are ignored.
void* CImage::ZoomBMP(RECT, void* block, RECT, double ratio) {
  if (block == NULL || ratio < 1) return NULL;
  HGLOBAL source = static_cast<HGLOBAL>(block);
  BITMAPINFOHEADER* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(source));
  if (header == NULL) return NULL;
  std::vector<uint8_t> zoomed;
  if (header->biBitCount == 1 && bitonal::DibRowsFit(source, header)) {
    dib::View v = {reinterpret_cast<const uint8_t*>(header), bitonal::DibBitsPtr(header),
                   header->biWidth, header->biHeight, (header->biWidth + 31) / 32 * 4};
    try {
      zoomed = dib::ZoomGrey(v, ratio);
    } catch (const std::exception&) {
      zoomed.clear();
    }
  }
  // The view points into the locked source, so the unlock has to wait until ZoomGrey is done.
  GlobalUnlock(source);
  if (zoomed.empty()) return NULL;
  HGLOBAL out = GlobalAlloc(GMEM_MOVEABLE, zoomed.size());
  if (out == NULL) return NULL;
  memcpy(GlobalLock(out), zoomed.data(), zoomed.size());
  GlobalUnlock(out);
  return out;
}

void CImage::Show(HDC dc, RECT rect) {
  if (bih == NULL || rect.bottom == rect.top || rect.right == rect.left) return;
  RECT source = {0, 0, LONG(bitonal::DibWidthOf(bih)), LONG(bitonal::DibHeightOf(bih))};
  int bitCount = bih->biBitCount;
  if (bitCount == 2 || bitCount == 4 || bitCount == 8 || bitCount == 24) {
    bitonal::PaintDib(dc, &rect, hDib, &source);
    return;
  }
  if (bitCount != 1) return;
  // The heights alone set the ratio: 3300 lines painted 825 high give 4. The early return above
  // rules out a zero divisor, and abs allows for a flipped rectangle.
  double ratio = double(height) / std::abs(rect.bottom - rect.top);
  // The cached reduction fits one ratio, so repeated paints at the same height skip the zoom.
  if (hZoom != NULL && zoomRatio != ratio) {
    GlobalFree(hZoom);
    hZoom = NULL;
  }
  if (hZoom == NULL) {
    zoomRatio = ratio;
    hZoom = ZoomBMP(rect, hDib, source, ratio);
  }
  if (ratio >= 1 && hZoom != NULL) {
    BITMAPINFOHEADER* zoom = static_cast<BITMAPINFOHEADER*>(GlobalLock(hZoom));
    RECT whole = {0, 0, zoom->biWidth, zoom->biHeight};
    GlobalUnlock(hZoom);
    bitonal::PaintDib(dc, &rect, hZoom, &whole);
  } else {
    // Enlarged images end here, as ZoomBMP gives NULL for a ratio below 1.
    bitonal::PaintDib(dc, &rect, hDib, &source);
    zoomRatio = 0;
  }
}
