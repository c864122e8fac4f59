// The reader of PDF and PVX documents exported by PVXDLL.dll: every
// operation of CReader, in its slot order. No document opens yet: Open
// returns 0 and every other operation gives its empty result.
#pragma once

#include "CReader.h"

#ifdef PVXDLL_BUILD
#define PVXDLL_API __declspec(dllexport)
#else
#define PVXDLL_API __declspec(dllimport)
#endif

class PVXDLL_API CPVXReader : public CReader {
 public:
  CPVXReader();
  CPVXReader(const CPVXReader& other);
  CPVXReader& operator=(const CPVXReader& other);
  ~CPVXReader() override;

  const char* GetClassNameA() override;
  int Open(const char* path) override;
  void Close() override;
  int GetPage(unsigned int page) override;
  int GetPageCount() override;
  int HasPageCache() override;
  int HasImageCache() override;
  void SetPageCache(unsigned int) override;
  void SetImageCache(int) override;
  void SetViewOffset(tagPOINT* offset) override;
  void Draw(HWND window, HDC dc, int bPrinting) override;
  void ReDraw(int bRedraw) override;
  void UseBitmap(int use) override;
  void SetScale(unsigned int percent) override;
  tagSIZE GetCurPageSize() override;
  int GetCatalogHeader(tagTZ_CONTENT_HEADER* header) override;
  int GetCatalogItem(int count, tagTZ_CONTENT_ITEM* items) override;
  void SetBig5(int bBig5) override;
  void ShowPicture(int bShow) override;
  int SelectText(tagRECT* rect, unsigned int mode, char* buffer, int length) override;
  tagFINDTEXT* CoFindText(tagFINDTEXT* request) override;
  HBITMAP GetBitmapHandle() override;
};
