/*
 * Opens documents and pages and keeps the cached bitmap, fonts and selection in step with them.
 * Open always closes the old document first, while GetPage drops the old bitmap only once the new
 * page has loaded. Both run their work under a fault guard and report a fault as 0.
 */
#include "CPDFReader.h"

#include "DebugLog.h"
#include "FaultGuard.h"
#include "SystemFontPrograms.h"

CPDFReader::CPDFReader() {}

CPDFReader::~CPDFReader() { DeletePageBitmap(); }

int CPDFReader::Open(const char* path) {
  Close();
  path_ = path ? path : "";
  int ok = 0;
  if (!fault::Guard([&] { ok = ContentDocument::Open(path); })) {
    pvx::LogTrace("CPDFReader::Open--function failed!");
    ContentDocument::Close();
    ok = 0;
  }
  return ok;
}

void CPDFReader::Close() {
  DeletePageBitmap();
  fonts_.Clear();
  selecting_ = false;
  ContentDocument::Close();
}

int CPDFReader::GetPage(int n) {
  int ok = 0;
  selecting_ = false;
  if (!fault::Guard([&] {
        ok = ContentDocument::GetPage(n);
        SystemFontPrograms programs(*this);
        if (ok) fonts_.Update(*this, Fonts(), programs);
      })) {
    pvx::LogTrace("CPDFReader::GetPage--function failed!");
    // A fault in the font update comes after ok was already set by the page load.
    ok = 0;
  }
  if (ok) {
    DeletePageBitmap();
    renderFlag_ = 1;
  }
  return ok;
}

void CPDFReader::CopyFrom(const CPDFReader& other) {
  if (this == &other) return;
  // Close leaves the view state alone; it is copied next, even when other has no document open.
  Close();
  viewOffset_ = other.viewOffset_;
  zoom_ = other.zoom_;
  big5_ = other.big5_;
  if (other.IsOpen() && Open(other.path_.c_str()) && other.CurrentPage() > 0)
    GetPage(other.CurrentPage());
}

void CPDFReader::ReDraw(int renderFlag) {
  renderFlag_ = renderFlag;
  DeletePageBitmap();
}

void CPDFReader::DeletePageBitmap() {
  if (pageBitmap_) DeleteObject(pageBitmap_);
  pageBitmap_ = nullptr;
}
