/*
 * Forwards the reader interface to one CPDFReader owned by each object, adapting argument and
 * result types on the way. The document is allocated without throwing, so document_ can be null
 * after construction; calls that need it test for that and then do nothing or give zero or null.
 * The cache calls, UseBitmap and CoFindText do not reach the document: they ignore their
 * arguments, and those that return something give 0 or null.
 */
#include "CPVXReader.h"

#include <new>

#include "CPDFReader.h"

CPVXReader::CPVXReader() : document_(new (std::nothrow) CPDFReader) {}

CPVXReader::CPVXReader(const CPVXReader& other)
    : CReader(other), document_(new (std::nothrow) CPDFReader) {
  if (document_ && other.document_) document_->CopyFrom(*other.document_);
}

CPVXReader& CPVXReader::operator=(const CPVXReader& other) {
  if (document_ && other.document_) document_->CopyFrom(*other.document_);
  return *this;
}

CPVXReader::~CPVXReader() {
  delete document_;
  document_ = nullptr;
}

const char* CPVXReader::GetClassNameA() { return "CPVXReader"; }
// Any nonzero result of the document's Open is reduced to 1, and a missing document counts as a
// failed open.
int CPVXReader::Open(const char* path) { return document_ && document_->Open(path) ? 1 : 0; }
void CPVXReader::Close() {
  if (document_) document_->Close();
}
int CPVXReader::GetPage(unsigned int page) {
  // Pages beyond the int range are out of range like any other.
  return document_ && document_->GetPage(page > 0x7FFFFFFF ? -1 : static_cast<int>(page));
}
int CPVXReader::GetPageCount() { return document_ ? document_->GetPageCount() : 0; }
int CPVXReader::HasPageCache() { return 0; }
int CPVXReader::HasImageCache() { return 0; }
void CPVXReader::SetPageCache(unsigned int) {}
void CPVXReader::SetImageCache(int) {}
void CPVXReader::SetViewOffset(tagPOINT* offset) {
  if (document_ && offset) document_->SetViewOffset(offset->x, offset->y);
}
void CPVXReader::Draw(HWND, HDC dc, int bPrinting) {
  if (document_) document_->DrawPage(dc, bPrinting);
}
void CPVXReader::ReDraw(int bRedraw) {
  if (document_) document_->ReDraw(bRedraw);
}
void CPVXReader::UseBitmap(int) {}
void CPVXReader::SetScale(unsigned int percent) {
  if (document_) document_->SetScale(static_cast<int>(percent));
}
// The size stays 0 by 0 until a document is open, so a caller can ask at any time.
tagSIZE CPVXReader::GetCurPageSize() {
  tagSIZE size = {0, 0};
  if (document_ && document_->IsOpen()) {
    PdfSize s = document_->GetCurPageSize();
    size.cx = s.cx;
    size.cy = s.cy;
  }
  return size;
}
// The document takes the header as plain bytes, so the struct's layout is part of the contract
// between the two.
int CPVXReader::GetCatalogHeader(tagTZ_CONTENT_HEADER* header) {
  return document_ ? document_->GetCatalogHeader(reinterpret_cast<unsigned char*>(header)) : 0;
}
int CPVXReader::GetCatalogItem(int count, tagTZ_CONTENT_ITEM* items) {
  return document_ ? document_->GetCatalogItem(count, reinterpret_cast<unsigned char*>(items)) : 0;
}
void CPVXReader::SetBig5(int bBig5) {
  if (document_) document_->SetBig5(bBig5);
}
void CPVXReader::ShowPicture(int bShow) {
  if (document_) document_->SetShowPictures(bShow);
}
int CPVXReader::SelectText(tagRECT* rect, unsigned int mode, char* buffer, int length) {
  // Only modes 0 and 1 pass. Because mode is unsigned, this one test also stops a caller's -1,
  // which arrives as a huge value.
  if (!document_ || !rect || mode > 1) return 0;
  return document_->SelectText(*rect, static_cast<int>(mode), buffer, length);
}
tagFINDTEXT* CPVXReader::CoFindText(tagFINDTEXT*) { return nullptr; }
HBITMAP CPVXReader::GetBitmapHandle() { return document_ ? document_->GetBitmapHandle() : nullptr; }
