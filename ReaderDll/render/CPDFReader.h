// The document object behind CPVXReader: the page content with the view
// state (offset, zoom, Big5), the cached page bitmap and drawing with GDI
// in MM_ANISOTROPIC at 1440 logical units per inch (20 per point). A
// processor fault inside Open or GetPage becomes a failure.
#pragma once

#include <windows.h>

#include <string>

#include "ContentDocument.h"
#include "CopiedText.h"
#include "PageFonts.h"
#include "TextLayout.h"

// A page coordinate in points times 20 as a logical unit, cut to an
// integer and kept within GDI's coordinate range (NaN gives 0).
inline int ToLogical(float points) {
  const float kLimit = 1 << 27;
  float v = points * 20;
  if (!(v == v)) return 0;
  return static_cast<int>(v > kLimit ? kLimit : v < -kLimit ? -kLimit : v);
}

class CPDFReader : public ContentDocument {
 public:
  // Largest page bitmap made (pixels); a larger page is not drawn.
  static const long long kMaxPageBitmapPixels = 1LL << 25;

  CPDFReader();
  ~CPDFReader() override;

  int Open(const char* path);
  void Close();
  int GetPage(int n);
  // Opens the document other has open at its current page, with its view
  // state; this object keeps its own document either way.
  void CopyFrom(const CPDFReader& other);

  void SetViewOffset(int x, int y) {
    viewOffset_.x = x;
    viewOffset_.y = y;
  }
  void SetScale(int percent) { zoom_ = percent; }
  // renderFlag 1: the next screen drawing renders anew; the bitmap goes.
  void ReDraw(int renderFlag);
  void SetBig5(int big5) { big5_ = big5; }
  HBITMAP GetBitmapHandle() const { return pageBitmap_; }

  // Screen (printing 0): renders into the page bitmap when needed and
  // copies it to the view offset. Printing: renders at the origin of dc.
  // The dc is left in MM_ANISOTROPIC.
  void DrawPage(HDC dc, int printing);

  // The text of the current page that a rectangle in view pixels selects
  // (mode 0 between its corners in reading order, 1 inside it), into
  // buffer (at most length - 1 bytes and a NUL); its length. The next
  // rendering shows the selection until another page is selected.
  int SelectText(const RECT& rect, int mode, char* buffer, int length);

 private:
  void DeletePageBitmap();
  // render/DrawPage.cpp
  void Render(HDC dc, int top, int printing);
  // render/DrawPath.cpp
  void DrawPath(HDC dc, int top);
  // render/DrawImage.cpp
  void DrawImage(HDC dc, int top, int printing);
  // render/DrawText.cpp: draws the text command, or (draw false) only
  // measures it and collects what the selection takes.
  void DrawText(HDC dc, int top, bool draw);

  std::string path_;
  POINT viewOffset_ = {0, 0};  // view pixels of the page's top-left corner
  int zoom_ = 100;             // percent
  int big5_ = 0;
  int renderFlag_ = 1;
  HBITMAP pageBitmap_ = nullptr;               // owned
  POINT extent_ = {0, 0};                      // page in logical units
  float resolutionX_ = 96, resolutionY_ = 96;  // device pixels per inch, zoomed
  bool pathOpen_ = false;                      // a GDI path bracket is open
  PageFonts fonts_;
  Selection selection_;     // logical units of the page
  bool selecting_ = false;  // the selection is shown and collected
  CopiedText selected_;     // the text the selection took
};
