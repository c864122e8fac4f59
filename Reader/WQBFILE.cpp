/*
 * Exposes the reader classes as flat functions on a handle, which is the reader object's own
 * pointer. WQBFILE_Open creates the object, the calls between forward to its methods through
 * CallReader, and WQBFILE_Close deletes it. The only test on a handle is for NULL, so it must not
 * be used after the close.
 */
#include "WQBFILE.h"

#include "CreateReader.h"
#include "FlatReader.h"

HWQBFILE __stdcall WQBFILE_Open(const char* path) {
  return flat::OpenReader(&flat::CreateReader, path);
}

void __stdcall WQBFILE_Close(HWQBFILE file) { flat::CloseReader(file); }

int __stdcall WQBFILE_GetPage(HWQBFILE file, unsigned int page) {
  return flat::CallReader(file, 0, [&](CReader* r) { return r->GetPage(page); });
}

int __stdcall WQBFILE_GetPageCount(HWQBFILE file) {
  // The fallback is -1 here, which keeps a failed call apart from a count of 0.
  return flat::CallReader(file, -1, [&](CReader* r) { return r->GetPageCount(); });
}

void __stdcall WQBFILE_SetViewOffset(HWQBFILE file, POINT* offset) {
  flat::CallReader(file, [&](CReader* r) { r->SetViewOffset(offset); });
}

void __stdcall WQBFILE_SetScale(HWQBFILE file, unsigned int percent) {
  flat::CallReader(file, [&](CReader* r) { r->SetScale(percent); });
}

void __stdcall WQBFILE_Draw(HWQBFILE file, HWND window, HDC dc, int bPrinting) {
  flat::CallReader(file, [&](CReader* r) { r->Draw(window, dc, bPrinting); });
}

void __stdcall WQBFILE_ReDraw(HWQBFILE file, int bRedraw) {
  flat::CallReader(file, [&](CReader* r) { r->ReDraw(bRedraw); });
}

SIZE __stdcall WQBFILE_GetCurPageSize(HWQBFILE file) {
  // A failed call gives an empty size, so callers must expect a side of 0 before dividing by it.
  return flat::CallReader(file, SIZE{0, 0}, [&](CReader* r) { return r->GetCurPageSize(); });
}

int __stdcall WQBFILE_GetCatalogHeader(HWQBFILE file, tagTZ_CONTENT_HEADER* header) {
  return flat::CallReader(file, 0, [&](CReader* r) { return r->GetCatalogHeader(header); });
}

int __stdcall WQBFILE_GetCatalogItem(HWQBFILE file, int count, tagTZ_CONTENT_ITEM* items) {
  return flat::CallReader(file, 0, [&](CReader* r) { return r->GetCatalogItem(count, items); });
}

void __stdcall WQBFILE_SetBig5(HWQBFILE file, int bBig5) {
  flat::CallReader(file, [&](CReader* r) { r->SetBig5(bBig5); });
}

void __stdcall WQBFILE_ShowPicture(HWQBFILE file, int bShow) {
  flat::CallReader(file, [&](CReader* r) { r->ShowPicture(bShow); });
}

int __stdcall WQBFILE_SelectText(HWQBFILE file, RECT* rect, unsigned int mode, char* buffer,
                                 int length) {
  // The result 0 does not prove the buffer untouched: a call that faults midway may have written
  // part of it.
  return flat::CallReader(file, 0,
                          [&](CReader* r) { return r->SelectText(rect, mode, buffer, length); });
}

tagFINDTEXT* __stdcall WQBFILE_FindText(HWQBFILE file, tagFINDTEXT* request) {
  // The cast gives CallReader its result type, which it deduces from the fallback; a bare nullptr
  // would not match the pointer returned.
  return flat::CallReader(file, static_cast<tagFINDTEXT*>(nullptr),
                          [&](CReader* r) { return r->CoFindText(request); });
}

HBITMAP __stdcall WQBFILE_GetBitmapHandle(HWQBFILE file) {
  return flat::CallReader(file, static_cast<HBITMAP>(nullptr),
                          [&](CReader* r) { return r->GetBitmapHandle(); });
}
