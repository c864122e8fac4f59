// CWitsS72: the typeset page document with its GDI side: the process-wide
// table of installed fonts, the display code page and the font selectors.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "TypesetPages.h"
#include "WQBReaderApi.h"

class PageDrawing;
namespace wqb {
class PageWalk;
}  // namespace wqb

class WQBREADER_API CWitsS72 : public TypesetPages {
 public:
  // Every construction empties the process-wide override face name.
  explicit CWitsS72(size_t pageBufferBytes = kFileBufferBytes);
  ~CWitsS72() override;

  // Process-wide start and end: OS version and display code page; the
  // installed-font table is built on first use and freed by Exit.
  static int Init();
  static void Exit();
  static void SetDisplayCodePage(int codePage);
  static int GetDisplayCodePage();
  // Replaces the face of every Chinese font while not empty.
  static void SetOverrideFaceName(const char* face);
  // The installed-font table (built on first use): its entries in the
  // order of the enumeration.
  static int InstalledFontCount();
  static const LOGFONTA& InstalledFont(int i);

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

  // Text of the current page in the platform's types; GB text, Big5 while
  // the display code page is 950.
  using TypesetPages::GetText;
  using TypesetPages::GetTextInPoints;
  int GetText(RECT rect, char* buffer, int length);
  int GetTextInPoints(POINT start, POINT end, char* buffer, int length);
  RECT GetPagePictureInfo(int i) const;

  // Character output: at page position (x, y), the code string (may be
  // rewritten: Big5); colourIsValue 0 means the colour field holds a colour
  // word. Variants 0 and 1 draw every character in one face, the others
  // clip to the page rectangle and choose the face by glyph class.
  virtual void DrawCharacter(HDC dc, int x, int y, char* code, int colourIsValue);
  virtual void DrawCharacterBasic(HDC dc, int x, int y, char* code, int colourIsValue);
  virtual void DrawCharacterClipped(HDC dc, int x, int y, char* code, int colourIsValue);
  // Page display (render/): variant 0 pages through ShowSbPage, the others
  // through ShowTypesetPage. Never fails: a fault ends the drawing, what
  // was drawn stays, background mode and resolution are restored.
  virtual void ShowPage(HDC dc, RECT page, int scrollX, int scrollY, int reserved);
  virtual void ShowTypesetPage(HDC dc, RECT page, int scrollX, int scrollY, int reserved);
  void ShowSbPage(HDC dc, RECT page, int scrollX, int scrollY, int reserved);
  void ShowPageForPrinting(HDC dc, RECT page, int scrollX, int scrollY);
  // Draws every picture record of the page when pictures are shown.
  virtual void DrawPictures(HDC dc);
  // A user-defined character at page position (x, y); nothing here.
  virtual void DrawGlyphChar(HDC dc, int x, int y, char* code);
  // Outlines of the region records while the region overlay is on.
  void DrawRegionOutlines(HDC dc);
  // Region queries (page units): order the records by first point, then
  // by area; index of the record containing a point, or of the one holding
  // the first found character (-1 for none); that record's bounding
  // rectangle (false and empty without one).
  void SortRegions();
  int FindRegion(int x, int y) const;
  int FindFoundTextRegion() const;
  bool GetFoundTextRect(PageRect* out) const;
  // The drawing operations of this page, made on first use.
  PageDrawing& Drawing();
  // Draws the marked characters again on the mark background colour.
  void DrawMarks(HDC dc);
  void SetMarkBkColor(COLORREF colour) { markBkColor_ = colour; }
  void SetMarkColor(COLORREF colour) { markColor_ = colour; }
  // The drawing colour of a stream colour word: black for every word.
  static COLORREF ColorWordToRGB(uint32_t word);

  // Each makes a font, selects it into dc and replaces (deletes) the
  // previous one; NULL, with nothing selected, when no face is installed.
  virtual HFONT SelectChineseFont(HDC dc, int fontNumber, int width, int height);
  virtual HFONT SelectDefaultFont(HDC dc, int fontNumber, int width, int height);
  virtual HFONT SelectSymbolFont(HDC dc, int fontNumber, int width, int height);
  // 1-based index of the last installed face of that name (vertical "@"
  // faces skipped), 0 when none.
  virtual int FindSystemFont(const char* face);

 protected:
  // Makes the drawing operations; a derived document may make its own.
  virtual PageDrawing* MakeDrawing();
  // A character's cell on the device: the pen position (x, y) in page
  // units, exchanged in vertical writing and moved by the one-shot
  // adjustment (which is cleared), mapped to device pixels; the type size
  // scaled. `touches`: the cell around it meets the page rectangle.
  struct CharacterCell {
    PagePoint at;
    int16_t width, height;
    bool touches;
  };
  CharacterCell PlaceCharacter(int x, int y);
  void ToDisplayCode(char* text, int length) const override;
  void FromDisplayCode(char* text, int length) const override;
  bool DisplaysBig5() const override;

 private:
  HFONT MakeFont(HDC dc);
  void OutputCharacter(HDC dc, int x, int y, char* code, int colourIsValue, bool clipped);
  COLORREF markBkColor_ = 0x00FF0000;
  COLORREF markColor_ = 0x00FFFFFF;
  HFONT font_ = nullptr;                  // owned; the font last made
  std::shared_ptr<PageDrawing> drawing_;  // owned; made by Drawing()

 protected:
  std::vector<wqb::RegionRecord> regions_;  // no operation fills them

 private:
  friend class wqb::PageWalk;  // the renderers' access to the page tables
};
