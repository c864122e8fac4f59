// Drawing and selection of the WQB and TZ reader: a 30-point margin around
// the page, a cached page bitmap for the screen, printing straight onto
// the printer's device context.
#include "GdiScopes.h"
#include "CWQBFile.h"
#include "CWQBReader.h"

void CWQBReader::Draw(HWND, HDC dc, int bPrinting) {
  SIZE size = GetCurPageSize();  // points, margin included
  int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  int width = static_cast<int>(dpiX * scale_ * size.cx / 72.0);
  int height = static_cast<int>(dpiY * scale_ * size.cy / 72.0);
  pageOriginX_ = static_cast<int>(dpiX * scale_ * 60 / 144.0);
  pageOriginY_ = static_cast<int>(dpiY * scale_ * 60 / 144.0);
  document_->SetResolution(dpiX, dpiY);
  if (bPrinting) {
    document_->ShowPageForPrinting(dc, RECT{0, 0, width, height}, 0, 0);
    return;
  }
  if (useBitmap_ && DrawThroughBitmap(dc, width, height)) return;
  RECT page = {viewOffsetX_, viewOffsetY_, viewOffsetX_ + width, viewOffsetY_ + height};
  PatBlt(dc, page.left, page.top, width, height, PATCOPY);
  page.left += pageOriginX_;
  page.top += pageOriginY_;
  document_->ShowPage(dc, page, 0, 0, 0);
}

bool CWQBReader::DrawThroughBitmap(HDC dc, int width, int height) {
  gdi::MemoryDc memory(dc);
  if (!memory) return false;
  SetMapMode(memory, MM_TEXT);
  if (!bitmap_) {
    bitmap_ = CreateCompatibleBitmap(dc, width, height);
    gdi::Selected rendering(memory, bitmap_);
    if (!rendering.Ok()) {
      ReDraw(1);
      return false;
    }
    PatBlt(memory, 0, 0, width, height, PATCOPY);
    document_->ShowPage(memory, RECT{pageOriginX_, pageOriginY_, width, height}, 0, 0, 0);
  }
  gdi::Selected cached(memory, bitmap_);
  BitBlt(dc, viewOffsetX_, viewOffsetY_, width, height, memory, 0, 0, SRCCOPY);
  return true;
}

int CWQBReader::SelectText(tagRECT* rect, unsigned int mode, char* buffer, int length) {
  if (!rect || !buffer || length <= 0 || mode > 1) return 0;
  int x1 = rect->left - viewOffsetX_ - pageOriginX_, y1 = rect->top - viewOffsetY_ - pageOriginY_;
  int x2 = rect->right - viewOffsetX_ - pageOriginX_,
      y2 = rect->bottom - viewOffsetY_ - pageOriginY_;
  if (mode == 1) return document_->GetText(RECT{x1, y1, x2, y2}, buffer, length);
  // Both modes take page-relative pixels: the reading-order walk maps the
  // characters without the last rendering's scroll and corner.
  wqb::TypesetState& s = document_->State();
  s.scrollX = s.scrollY = 0;
  s.devLeft = s.devTop = 0;
  return document_->GetTextInPoints(POINT{x1, y1}, POINT{x2, y2}, buffer, length);
}
