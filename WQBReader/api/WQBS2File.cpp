/*
 * Wraps one page document behind a plain interface, mostly by passing calls on to the CWitsS72
 * object that each instance owns. Copying does not share that document: the copy opens the same
 * file again and goes to the same page. Init and Exit stand apart from the instances and count
 * holds on the process-wide typeset state, so they must be paired.
 */
#include "WQBS2File.h"

#include "TypesetState.h"
#include "WitsS72.h"

namespace {

// Init calls not yet undone by Exit.
LONG g_inits = 0;

}  // namespace

WQB_S2File::WQB_S2File() : document_(new CWitsS72()) {}

WQB_S2File::WQB_S2File(const WQB_S2File& source) : document_(new CWitsS72()) { OpenLike(source); }

WQB_S2File& WQB_S2File::operator=(const WQB_S2File& source) {
  if (this != &source) OpenLike(source);
  return *this;
}

WQB_S2File::~WQB_S2File() {
  document_->CloseTypesetFile();
  delete document_;
}

// Rebuilds the view from the source's path, so the file must still be there to be opened. Marks
// are not carried over: the old ones are cleared and the source's are not copied. An empty path
// leaves this document closed.
void WQB_S2File::OpenLike(const WQB_S2File& source) {
  const CWitsS72& from = *source.document_;
  document_->CloseTypesetFile();
  document_->ClearMarks();
  if (*from.GetPath() && document_->OpenTypesetFile(from.GetPath())) {
    document_->SetDocType(from.GetDocType());
    document_->LoadPage(from.CurPage());
  }
  // Ratio and resolution are copied even when no file was opened, so that a file opened later
  // starts with the source's settings.
  document_->SetDisplayRatio(from.GetDisplayRatio());
  document_->SetResolution(from.GetResolutionX(), from.GetResolutionY());
}

int WQB_S2File::Init() {
  InterlockedIncrement(&g_inits);
  return wqb::AcquireTypesetState();
}

void WQB_S2File::Exit() {
  // With no Init outstanding the count goes from 0 to -1; it is put back to 0 and nothing is
  // released. Otherwise a surplus Exit would give up a hold taken elsewhere, such as the one
  // DllMain takes when the library loads.
  if (InterlockedDecrement(&g_inits) < 0) {
    InterlockedIncrement(&g_inits);  // an Exit without its Init
    return;
  }
  wqb::ReleaseTypesetState();
}

int WQB_S2File::Open(char* path) { return document_->OpenTypesetFile(path); }

void WQB_S2File::Close() { document_->CloseTypesetFile(); }

int WQB_S2File::LoadPage(int index) {
  // Marks are cleared before the load, so they are gone even when the page cannot be loaded.
  document_->ClearMarks();
  return document_->LoadPage(index);
}

int WQB_S2File::CurPage() { return document_->CurPage(); }

int WQB_S2File::GetPageCount() { return document_->GetPageCount(); }

SIZE WQB_S2File::GetPageSize() { return document_->GetPageSize(); }

void WQB_S2File::SetDisplayRatio(float ratio) { document_->SetDisplayRatio(ratio); }

float WQB_S2File::GetDisplayRatio() { return document_->GetDisplayRatio(); }

void WQB_S2File::SetResolution(int x, int y) { document_->SetResolution(x, y); }

void WQB_S2File::Show(HDC dc, RECT rect, POINT scroll) {
  document_->ShowPage(dc, rect, scroll.x, scroll.y, 0);
}

char* WQB_S2File::GetPageData() {
  // The casts only change the type and drop const; no copy is made here for the caller.
  return reinterpret_cast<char*>(const_cast<uint16_t*>(document_->GetPageData()));
}

// The document counts 16-bit units and this interface counts bytes: 100 units give 200.
int WQB_S2File::GetPageDataSize() { return 2 * document_->GetPageDataSize(); }

void WQB_S2File::SetPageData(char* data, int size) { document_->SetPageData(data, size); }

// The header is returned by value, so changes to it reach the document only through SetFileHeader.
_SB_FILE_HEAD_ WQB_S2File::GetFileHeader() { return document_->GetFileHeader(); }

void WQB_S2File::SetFileHeader(_SB_FILE_HEAD_ head) { document_->SetFileHeader(head); }

int WQB_S2File::GetPagePictureCount() { return document_->GetPagePictureCount(); }

void WQB_S2File::GetPagePictureFileName(int i, char* out) {
  if (out) document_->GetPagePictureFileName(i, out);
}

RECT WQB_S2File::GetPagePictureInfo(int i) { return document_->GetPagePictureInfo(i); }

void WQB_S2File::GetText(RECT rect, char* buffer, int length) {
  document_->GetText(rect, buffer, length);
}

int WQB_S2File::GetTextInPoints(POINT start, POINT end, char* buffer, int length) {
  return document_->GetTextInPoints(start, end, buffer, length);
}

void WQB_S2File::MarkString(char* text) {
  // A null text is ignored and leaves the present marks as they are; LoadPage is what clears them.
  if (text) document_->MarkString(text);
}

void WQB_S2File::SetMarkColor(unsigned long colour) { document_->SetMarkColor(colour); }

void WQB_S2File::SetMarkBkColor(unsigned long colour) { document_->SetMarkBkColor(colour); }

int WQB_S2File::GetBuZiCount() { return document_->GetBuZiCount(); }

void WQB_S2File::GetBuZiAfterChar(int i, char* out) {
  if (out) document_->GetBuZiAfterChar(i, out);
}

wqb::PZ_INFO WQB_S2File::GetBiZiInfo(int i) { return document_->GetBiZiInfo(i); }

int WQB_S2File::GetDocType() { return document_->GetDocType(); }

void WQB_S2File::SetDocType(int type) { document_->SetDocType(type); }

void WQB_S2File::ShowPicture() {}
