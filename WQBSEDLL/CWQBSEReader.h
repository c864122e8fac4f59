// The HOV reader exported by WQBSEDLL.dll: every operation of CReader, in
// its slot order. Include this header to link the class by import.
#pragma once

#include "CReader.h"

#ifdef WQBSEDLL_BUILD
#define WQBSEDLL_API __declspec(dllexport)
#else
#define WQBSEDLL_API __declspec(dllimport)
#endif

class WQBSELib;

class WQBSEDLL_API CWQBSEReader : public CReader {
 public:
  CWQBSEReader();
  // A copy gets a closed document of its own; assignment keeps each
  // reader's document. Nothing in the system copies a reader.
  CWQBSEReader(const CWQBSEReader& other);
  CWQBSEReader& operator=(const CWQBSEReader& other);
  ~CWQBSEReader() override;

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

 private:
  WQBSELib* m_pLib;  // owned
};
