#include "CPVXReader.h"

CPVXReader::CPVXReader() {}
CPVXReader::CPVXReader(const CPVXReader& other) : CReader(other) {}
CPVXReader& CPVXReader::operator=(const CPVXReader&) { return *this; }
CPVXReader::~CPVXReader() {}

const char* CPVXReader::GetClassNameA() { return "CPVXReader"; }
int CPVXReader::Open(const char*) { return 0; }
void CPVXReader::Close() {}
int CPVXReader::GetPage(unsigned int) { return 0; }
int CPVXReader::GetPageCount() { return 0; }
int CPVXReader::HasPageCache() { return 0; }
int CPVXReader::HasImageCache() { return 0; }
void CPVXReader::SetPageCache(unsigned int) {}
void CPVXReader::SetImageCache(int) {}
void CPVXReader::SetViewOffset(tagPOINT*) {}
void CPVXReader::Draw(HWND, HDC, int) {}
void CPVXReader::ReDraw(int) {}
void CPVXReader::UseBitmap(int) {}
void CPVXReader::SetScale(unsigned int) {}
tagSIZE CPVXReader::GetCurPageSize() { return tagSIZE{0, 0}; }
int CPVXReader::GetCatalogHeader(tagTZ_CONTENT_HEADER*) { return 0; }
int CPVXReader::GetCatalogItem(int, tagTZ_CONTENT_ITEM*) { return 0; }
void CPVXReader::SetBig5(int) {}
void CPVXReader::ShowPicture(int) {}
int CPVXReader::SelectText(tagRECT*, unsigned int, char*, int) { return 0; }
tagFINDTEXT* CPVXReader::CoFindText(tagFINDTEXT*) { return nullptr; }
HBITMAP CPVXReader::GetBitmapHandle() { return nullptr; }
