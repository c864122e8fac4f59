/*
 * Forwards opening, closing, page loading, page count and drawing to a WQBSELib, and answers most
 * other reader operations with a fixed zero, a null or no action. All document state lives behind
 * m_pLib, which each constructor creates and the destructor deletes.
 */
#include "CWQBSEReader.h"

#include <string.h>

#include "WQBSELib.h"

using namespace hov;

// Callers allocate the object from the class declaration: the table pointer
// and the document pointer.
static_assert(sizeof(CWQBSEReader) == 2 * sizeof(void*), "reader layout");

CWQBSEReader::CWQBSEReader() : m_pLib(new WQBSELib) {}

// Takes a new WQBSELib instead of the other reader's pointer, because both destructors delete what
// they hold.
CWQBSEReader::CWQBSEReader(const CWQBSEReader& other) : CReader(other), m_pLib(new WQBSELib) {}

CWQBSEReader& CWQBSEReader::operator=(const CWQBSEReader&) { return *this; }

CWQBSEReader::~CWQBSEReader() {
  delete m_pLib;
  m_pLib = nullptr;
}

const char* CWQBSEReader::GetClassNameA() { return "CWQBSEReader"; }

int CWQBSEReader::Open(const char* path) { return m_pLib->Open(path); }

void CWQBSEReader::Close() { m_pLib->Close(); }

int CWQBSEReader::GetPage(unsigned int page) { return m_pLib->GetPage(page); }

int CWQBSEReader::GetPageCount() { return m_pLib->GetPageCount(); }

int CWQBSEReader::HasPageCache() { return 0; }

int CWQBSEReader::HasImageCache() { return 0; }

void CWQBSEReader::SetPageCache(unsigned int) {}

void CWQBSEReader::SetImageCache(int) {}

void CWQBSEReader::SetViewOffset(tagPOINT*) {}

void CWQBSEReader::Draw(HWND, HDC dc, int) { m_pLib->RenderPage(dc); }

void CWQBSEReader::ReDraw(int) {}

void CWQBSEReader::UseBitmap(int) {}

void CWQBSEReader::SetScale(unsigned int) {}

// The size is the current page head's width and height as they stand; SetScale has no influence on
// it.
tagSIZE CWQBSEReader::GetCurPageSize() {
  const PageHead& head = m_pLib->CurrentPageHead();
  tagSIZE size = {head.width, head.height};
  return size;
}

// Zeroing the header lets a caller that ignores the result read an empty catalogue instead of
// leftover memory; a null header is accepted.
int CWQBSEReader::GetCatalogHeader(tagTZ_CONTENT_HEADER* header) {
  if (header) memset(header, 0, sizeof *header);
  return 0;
}

int CWQBSEReader::GetCatalogItem(int, tagTZ_CONTENT_ITEM*) { return 0; }

void CWQBSEReader::SetBig5(int) {}

void CWQBSEReader::ShowPicture(int) {}

int CWQBSEReader::SelectText(tagRECT*, unsigned int, char*, int) { return 0; }

tagFINDTEXT* CWQBSEReader::CoFindText(tagFINDTEXT*) { return nullptr; }

HBITMAP CWQBSEReader::GetBitmapHandle() { return nullptr; }
