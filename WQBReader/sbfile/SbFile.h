// A second, self-contained reader of typeset page files: opens a file,
// finds its pages and draws a page with GDI. A simpler relative of the
// page document (no pictures, supplementary characters, selection or
// marks), in four classes for four kinds of file, which read their files
// through SbPages. Not exported: nothing outside the family uses it.
#pragma once

#include <windows.h>

#include <stdint.h>

#include "SbPages.h"

namespace wqb {

class CSbFile : protected SbPages {
 public:
  using SbPages::kMaxOffsets;

  CSbFile() : CSbFile(SbKind::kBase) {}
  virtual ~CSbFile();
  CSbFile(const CSbFile&) = delete;
  CSbFile& operator=(const CSbFile&) = delete;

  // Opens the file and finds its pages (at most kMaxOffsets - 1); 0 when
  // it cannot be opened or is not of the class's kind.
  virtual int Open(const char* path);
  // Draws the current page with its top-left at the rectangle's corner,
  // moved back by (x, y).
  virtual void Show(HDC dc, RECT page, int x, int y);
  virtual void Close();
  // Reads page i (from 0); 0 for a page outside the file.
  virtual int GotoPage(int i);
  // The page in device pixels at the device context's resolution and the
  // display ratio.
  virtual SIZE GetPageSize(HDC dc);
  virtual void SetDisplayRatio(float ratio);
  virtual float GetDisplayRatio();
  virtual int CurPage();
  // Rewrites a character's two code bytes for the faces of this kind.
  virtual void ConvertCode(unsigned char code[2]);
  // Reads the page at the file position into the page buffer: 0 at the end
  // of a page, 1 at the end of the document or the file.
  virtual int ReadPage();
  // Drawing operations, in page units; they map to the device themselves.
  virtual void DrawBoxOutline(HDC dc, int left, int top, int right, int bottom);
  virtual void DrawRectangle(HDC dc, int left, int top, int right, int bottom);
  virtual void DrawBrace(HDC dc, int kind, int x1, int y1, int x2, int y2);
  virtual void DrawRadical(HDC dc, int left, int top, int width, int height);
  // A rule of one of ten kinds (0 to 9) from (x1, y1) to (x2, y2).
  virtual void DrawRule(HDC dc, int kind, int x1, int y1, int x2, int y2);
  virtual void FillRectangle(HDC dc, int left, int top, int right, int bottom);
  virtual void DrawTextAt(HDC dc, int x, int y, const char* text, int length);
  virtual void PageRectToDevice(RECT* r);
  virtual void PagePointToDevice(POINT* p);
  // The face of the current font number at the current character size.
  virtual void SelectFontByNumber(HDC dc);
  virtual bool SelectChineseFace(HDC dc, const char* face);
  virtual bool SelectSymbolFace(HDC dc);
  virtual void Reserved();
  // A type size (1/289 inch) in device pixels.
  virtual int ScaleFontSize(int size);
  // 1-based index of the last installed face whose name contains `text`
  // (vertical "@" faces skipped), 0 when none.
  virtual int FindFace(const char* text);

  int GetPageCount();
  SIZE TextExtent(HDC dc, const char* text, int length);
  // The page's outline with a shadow along its right and bottom edges.
  void DrawPageFrame(HDC dc);

  // The codes drawn as one byte of the symbol face: 0xAA with any second
  // byte, 0xA6B9, 0xABB5, 0xABFD and 0xABA8.
  static int IsSbSpecialCode(const unsigned char code[2]);
  static unsigned char MapSbSpecialCode(const unsigned char code[2]);

 protected:
  explicit CSbFile(SbKind kind) : SbPages(kind) {}

  // Font values: type sizes 1/289 inch.
  int charWidth_ = 0, charHeight_ = 0, fontNumber_ = 0, slant_ = 0, weight_ = FW_NORMAL;
  int originOffsetX_ = 0, originOffsetY_ = 0;  // page units
  int deviceOriginX_ = 0, deviceOriginY_ = 0;  // device pixels
  int resX_ = 96, resY_ = 96;                  // dots per inch of the device drawn on
  float displayRatio_ = 1.0f;
  HFONT font_ = nullptr;  // owned; the font selected last

 private:
  void Walk(HDC dc);
  void Character(HDC dc, int x, int y, uint16_t word);
  void MakeFont(HDC dc, const LOGFONTA& base, bool symbol);
};

// Files without a head: the page size is fixed and pages start at 0.
class CSbRawFile : public CSbFile {
 public:
  CSbRawFile() : CSbFile(SbKind::kRaw) {}
  void ConvertCode(unsigned char code[2]) override;
};

// Files with a head whose symbols are written with further lead bytes.
class CSbHeadFile : public CSbFile {
 public:
  CSbHeadFile() : CSbFile(SbKind::kHead) {}
  void ConvertCode(unsigned char code[2]) override;
};

// Files of the second typesetting family, version 6.00, with their own
// command set.
class CSbFamily2File : public CSbFile {
 public:
  CSbFamily2File() : CSbFile(SbKind::kSecondFamily) {}
};

}  // namespace wqb
