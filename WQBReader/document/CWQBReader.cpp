// The document operations of the WQB and TZ reader.
#include "CWQBReader.h"

#include "CWQBFile.h"

namespace {

const int kMarginPoints = 30;

}  // namespace

// The reader owns this document until the destructor deletes it, and none of the methods replaces
// it, so the others use document_ without a null check.
CWQBReader::CWQBReader() : document_(new CWQBFile()) {}

CWQBReader::CWQBReader(const CWQBReader& other)
    : CReader(other),
      document_(new CWQBFile()),
      viewOffsetX_(other.viewOffsetX_),
      viewOffsetY_(other.viewOffsetY_),
      scale_(other.scale_),
      useBitmap_(other.useBitmap_) {
  // Draw sizes the page from scale_ while the document is told its own ratio, so the copied zoom
  // has to be handed to the new document as well.
  document_->SetDisplayRatio(scale_);
}

CWQBReader& CWQBReader::operator=(const CWQBReader& other) {
  viewOffsetX_ = other.viewOffsetX_;
  viewOffsetY_ = other.viewOffsetY_;
  scale_ = other.scale_;
  useBitmap_ = other.useBitmap_;
  document_->SetDisplayRatio(scale_);
  // The cached bitmap shows the page under the old settings, so it is dropped here.
  ReDraw(1);
  return *this;
}

CWQBReader::~CWQBReader() {
  delete document_;
  ReDraw(1);
}

const char* CWQBReader::GetClassNameA() { return "CWQBReader"; }

int CWQBReader::Open(const char* path) { return document_->Open(path); }

void CWQBReader::Close() { document_->CloseTypesetFile(); }

int CWQBReader::GetPage(unsigned int page) {
  ReDraw(1);
  // Callers count pages from 1 and the document from 0: page 1 becomes index 0, and page 0 becomes
  // -1, which LoadPageData refuses.
  int index = page > 0x7FFFFFFFu ? -1 : static_cast<int>(page) - 1;  // outside: refused
  return document_->LoadPageData(index, "", nullptr);
}

int CWQBReader::GetPageCount() { return document_->GetPageCount(); }

int CWQBReader::HasPageCache() { return 0; }
int CWQBReader::HasImageCache() { return 0; }
void CWQBReader::SetPageCache(unsigned int) {}
void CWQBReader::SetImageCache(int) {}

void CWQBReader::SetViewOffset(tagPOINT* offset) {
  if (!offset) return;
  viewOffsetX_ = offset->x;
  viewOffsetY_ = offset->y;
}

// Draws nothing itself. It deletes the cached page bitmap, and the next Draw that goes through a
// bitmap finds none and renders the page again.
void CWQBReader::ReDraw(int) {
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
}

void CWQBReader::UseBitmap(int use) { useBitmap_ = use; }

void CWQBReader::SetScale(unsigned int percent) {
  if (percent == 0) return;  // a zero zoom would size every page to nothing
  scale_ = static_cast<float>(percent) / 100;
  document_->SetDisplayRatio(scale_);
}

tagSIZE CWQBReader::GetCurPageSize() {
  // Points at 100 percent, with a margin on both sides: a 595 x 842 page gives 655 x 902. Draw
  // applies the zoom.
  SIZE s = document_->GetPageSizePoints();
  return tagSIZE{s.cx + 2 * kMarginPoints, s.cy + 2 * kMarginPoints};
}

int CWQBReader::GetCatalogHeader(tagTZ_CONTENT_HEADER* header) {
  return document_->ReadCatalogHeader(header);
}

int CWQBReader::GetCatalogItem(int count, tagTZ_CONTENT_ITEM* items) {
  return document_->ReadCatalogItems(count, items);
}

void CWQBReader::SetBig5(int bBig5) { CWitsS72::SetDisplayCodePage(bBig5 ? 950 : 936); }

void CWQBReader::ShowPicture(int bShow) { document_->SetShowPictures(bShow); }

tagFINDTEXT* CWQBReader::CoFindText(tagFINDTEXT*) { return nullptr; }

HBITMAP CWQBReader::GetBitmapHandle() { return bitmap_; }
