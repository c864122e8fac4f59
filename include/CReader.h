// The page-reader interface shared by the reader libraries and the
// dispatch library. The virtual slot order binds: Reader.dll reaches every
// operation of each exported reader class through this table.
#pragma once

#include <windows.h>

#include "TZContent.h"

class CReader {
 public:
  CReader() {}
  CReader(const CReader&) {}
  CReader& operator=(const CReader&) { return *this; }
  virtual ~CReader() {}

  virtual const char* GetClassNameA() = 0;
  virtual int Open(const char* path) = 0;
  virtual void Close() = 0;
  virtual int GetPage(unsigned int page) = 0;  // pages count from 1
  virtual int GetPageCount() = 0;
  virtual int HasPageCache() = 0;
  virtual int HasImageCache() = 0;
  virtual void SetPageCache(unsigned int) = 0;
  virtual void SetImageCache(int) = 0;
  // Page's top-left corner in view pixels (client point + scroll position).
  virtual void SetViewOffset(tagPOINT* offset) = 0;
  // bPrinting 0: screen at the view offset; nonzero: at the DC's origin.
  virtual void Draw(HWND window, HDC dc, int bPrinting) = 0;
  virtual void ReDraw(int bRedraw) = 0;
  virtual void UseBitmap(int use) = 0;
  virtual void SetScale(unsigned int percent) = 0;
  // Whole points (1/72 inch), margin included.
  virtual tagSIZE GetCurPageSize() = 0;
  virtual int GetCatalogHeader(tagTZ_CONTENT_HEADER* header) = 0;
  // count is a number of items; items holds count * 308 bytes.
  virtual int GetCatalogItem(int count, tagTZ_CONTENT_ITEM* items) = 0;
  virtual void SetBig5(int bBig5) = 0;
  virtual void ShowPicture(int bShow) = 0;
  // rect in view pixels; mode 0 reading order, 1 column. Returns the length
  // of the NUL-terminated text written (at most length bytes with the NUL).
  virtual int SelectText(tagRECT* rect, unsigned int mode, char* buffer, int length) = 0;
  virtual tagFINDTEXT* CoFindText(tagFINDTEXT* request) = 0;
  // Owned by the reader; valid until the next page, ReDraw or Close.
  virtual HBITMAP GetBitmapHandle() = 0;
};

// The 22 operations as every reader class declares them, in slot order.
#define CREADER_OPERATIONS                                                             \
  const char* GetClassNameA() override;                                                \
  int Open(const char* path) override;                                                 \
  void Close() override;                                                               \
  int GetPage(unsigned int page) override;                                             \
  int GetPageCount() override;                                                         \
  int HasPageCache() override;                                                         \
  int HasImageCache() override;                                                        \
  void SetPageCache(unsigned int) override;                                            \
  void SetImageCache(int) override;                                                    \
  void SetViewOffset(tagPOINT* offset) override;                                       \
  void Draw(HWND window, HDC dc, int bPrinting) override;                              \
  void ReDraw(int bRedraw) override;                                                   \
  void UseBitmap(int use) override;                                                    \
  void SetScale(unsigned int percent) override;                                        \
  tagSIZE GetCurPageSize() override;                                                   \
  int GetCatalogHeader(tagTZ_CONTENT_HEADER* header) override;                         \
  int GetCatalogItem(int count, tagTZ_CONTENT_ITEM* items) override;                   \
  void SetBig5(int bBig5) override;                                                    \
  void ShowPicture(int bShow) override;                                                \
  int SelectText(tagRECT* rect, unsigned int mode, char* buffer, int length) override; \
  tagFINDTEXT* CoFindText(tagFINDTEXT* request) override;                              \
  HBITMAP GetBitmapHandle() override;
