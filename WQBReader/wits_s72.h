// CWitsS72: the typeset page document with its GDI side: the process-wide
// table of installed fonts, the display code page and the font selectors.
#pragma once

#include <windows.h>

#include "TypesetPages.h"
#include "WQBReaderApi.h"

class WQBREADER_API CWitsS72 : public TypesetPages {
 public:
  CWitsS72() = default;
  explicit CWitsS72(size_t pageBufferBytes) : TypesetPages(pageBufferBytes) {}
  ~CWitsS72() override;

  // Process-wide start and end: OS version and display code page; the
  // installed-font table is built on first use and freed by Exit.
  static int Init();
  static void Exit();
  static void SetDisplayCodePage(int codePage);
  static int GetDisplayCodePage();
  // Replaces the face of every Chinese font while not empty.
  static void SetOverrideFaceName(const char* face);

  // Page units to device pixels and back, in the platform's types.
  using TypesetPages::MapPagePoint;
  using TypesetPages::MapPageRect;
  using TypesetPages::UnmapDevicePoint;
  using TypesetPages::UnmapDeviceRect;
  void MapPageRect(RECT* r) const;
  void MapPagePoint(POINT* p) const;
  void UnmapDevicePoint(POINT* p) const;
  void UnmapDeviceRect(RECT* r) const;
  SIZE GetPageSize() const;
  SIZE GetPageSizePoints() const;

  // Each makes a font, selects it into dc and replaces (deletes) the
  // previous one; NULL, with nothing selected, when no face is installed.
  virtual HFONT SelectChineseFont(HDC dc, int fontNumber, int width, int height);
  virtual HFONT SelectDefaultFont(HDC dc, int fontNumber, int width, int height);
  virtual HFONT SelectSymbolFont(HDC dc, int fontNumber, int width, int height);
  // 1-based index of the last installed face of that name (vertical "@"
  // faces skipped), 0 when none.
  virtual int FindSystemFont(const char* face);

 private:
  HFONT MakeFont(HDC dc);
  HFONT font_ = nullptr;  // owned; the font last made
};
