// Drawing a page: into the cached page bitmap on the screen, or straight
// into a printer's device context.
#include "CPDFReader.h"
#include "FontResources.h"
#include "GdiScopes.h"
#include "t1lib.h"
#include "OperationTrace.h"

namespace {

const int kLogicalInch = 1440;  // logical units per inch: 20 per point

// Pixels per inch as a viewport extent (a zoom of any size stays in range).
int Extent(float resolution) {
  return resolution < 1e9f ? static_cast<int>(resolution) : 1000000000;
}

void SetPageMapping(HDC dc, float resolutionX, float resolutionY) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, kLogicalInch, kLogicalInch, nullptr);
  SetViewportExtEx(dc, Extent(resolutionX), Extent(resolutionY), nullptr);
}

// A white page with a thin black frame, over the page's logical extent.
void DrawBlankPage(HDC dc, POINT extent) {
  gdi::Owned<HPEN> frame(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  gdi::Selected pen(dc, frame);
  gdi::Selected brush(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, 1, 1, extent.x - 1, extent.y - 1);
}

}  // namespace

void CPDFReader::DrawPage(HDC dc, int printing) {
  OperationTrace trace("CPDFReader::DrawPage");
  if (!dc || CurrentPage() < 1) return;
  resolutionX_ = static_cast<float>(GetDeviceCaps(dc, LOGPIXELSX));
  resolutionY_ = static_cast<float>(GetDeviceCaps(dc, LOGPIXELSY));
  const int top = MediaBoxInUse().y1;
  if (printing) {
    renderFlag_ = 1;
    SetPageMapping(dc, resolutionX_, resolutionY_);
    Render(dc, top, 1);
    return;
  }
  resolutionX_ = resolutionX_ * zoom_ / 100;
  resolutionY_ = resolutionY_ * zoom_ / 100;
  SetPageMapping(dc, resolutionX_, resolutionY_);
  gdi::MemoryDc memory(dc);
  if (!memory) return;
  SetPageMapping(memory, resolutionX_, resolutionY_);
  if (!pageBitmap_) {
    PdfSize size = GetCurPageSize();
    extent_.x = size.cx * 20;
    extent_.y = size.cy * 20;
    long long width = static_cast<long long>(size.cx * resolutionX_ / 72);
    long long height = static_cast<long long>(size.cy * resolutionY_ / 72);
    // A page too large for a bitmap is refused rather than made smaller.
    if (width > 0 && height > 0 && width * height <= kMaxPageBitmapPixels)
      pageBitmap_ = CreateCompatibleBitmap(dc, static_cast<int>(width), static_cast<int>(height));
    if (!pageBitmap_) {
      pvx::LogError("CPDFReader::DrawPage--No page bitmap of %lld x %lld pixels.", width, height);
      return;
    }
    renderFlag_ = 1;  // a new bitmap is always drawn
  }
  gdi::Selected bitmap(memory, pageBitmap_);
  if (!bitmap.Ok()) return;
  if (renderFlag_) {
    renderFlag_ = 0;
    DrawBlankPage(memory, extent_);
    Render(memory, top, 0);
  }
  POINT offset = viewOffset_;
  DPtoLP(memory, &offset, 1);
  BitBlt(dc, offset.x, offset.y, extent_.x, extent_.y, memory, 0, 0, SRCCOPY);
}

void CPDFReader::Render(HDC dc, int top, int printing) {
  pathOpen_ = false;  // nothing carries over from an earlier rendering
  // The rasteriser starts afresh for every rendering; fonts are found
  // again by their paths.
  if (ReinitType1Library()) T1_SetDeviceResolutions(resolutionX_, resolutionY_);
  if (!ReGetPage(CurrentPage())) return;
  SetBkColor(dc, 0xFF0000);  // behind selected text
  for (;;) {
    CommandKind kind = GetNextCommand();
    if (kind == CommandKind::kNone) break;
    if (kind == CommandKind::kPath) DrawPath(dc, top);
    if (kind == CommandKind::kImage) DrawImage(dc, top, printing);
    if (kind == CommandKind::kText) DrawText(dc, top, true);
  }
  if (pathOpen_) AbortPath(dc);
  pathOpen_ = false;
}
