// The reader's operations on its file, and the page mapping.
#include "SbFile.h"

namespace wqb {

namespace {

// At 96 dots per inch and ratio 1, 742 page units become 96 pixels.
const int kPageUnitsPerInch = 742;
const int kFontUnitsPerInch = 289;

}  // namespace

CSbFile::~CSbFile() {
  // MakeFont deletes the earlier font whenever it stores a new one, so one font at most is left to
  // free here.
  if (font_) DeleteObject(font_);
}

int CSbFile::Open(const char* path) { return OpenFile(path) ? 1 : 0; }

void CSbFile::Close() { CloseFile(); }

int CSbFile::GotoPage(int i) { return ReadPageAt(i) ? 1 : 0; }

int CSbFile::ReadPage() { return ReadPageWords(); }

int CSbFile::GetPageCount() { return PageCount(); }

int CSbFile::CurPage() { return CurrentPage(); }

void CSbFile::SetDisplayRatio(float ratio) { displayRatio_ = ratio; }

float CSbFile::GetDisplayRatio() { return displayRatio_; }

SIZE CSbFile::GetPageSize(HDC dc) {
  // Also stores the resolution for later mapping and font scaling, as Show does.
  resX_ = GetDeviceCaps(dc, LOGPIXELSX);
  resY_ = GetDeviceCaps(dc, LOGPIXELSY);
  // Truncated to whole dots just as in PagePointToDevice, so size and positions agree. At 96 dots
  // and ratio 0.5 the scale is 48, and a width of 1484 gives 96 pixels.
  const int sx = static_cast<int>(resX_ * displayRatio_),
            sy = static_cast<int>(resY_ * displayRatio_);
  return SIZE{static_cast<LONG>(int64_t(Head().width) * sx / kPageUnitsPerInch),
              static_cast<LONG>(int64_t(Head().height) * sy / kPageUnitsPerInch)};
}

// Takes off the head's origin and adds the offset while still in page units, then scales, then
// adds the device origin in pixels. The 64-bit product keeps large coordinates from overflowing.
void CSbFile::PagePointToDevice(POINT* p) {
  const int sx = static_cast<int>(resX_ * displayRatio_),
            sy = static_cast<int>(resY_ * displayRatio_);
  p->x = static_cast<LONG>(
      (int64_t(p->x) - Head().originX + originOffsetX_) * sx / kPageUnitsPerInch + deviceOriginX_);
  p->y = static_cast<LONG>(
      (int64_t(p->y) - Head().originY + originOffsetY_) * sy / kPageUnitsPerInch + deviceOriginY_);
}

void CSbFile::PageRectToDevice(RECT* r) {
  POINT a = {r->left, r->top}, b = {r->right, r->bottom};
  PagePointToDevice(&a);
  PagePointToDevice(&b);
  *r = RECT{a.x, a.y, b.x, b.y};
}

int CSbFile::ScaleFontSize(int size) {
  // Uses the vertical resolution for widths as well as heights.
  return static_cast<int>(int64_t(size) * static_cast<int>(resY_ * displayRatio_) /
                          kFontUnitsPerInch);
}

void CSbFile::Reserved() {}

}  // namespace wqb
