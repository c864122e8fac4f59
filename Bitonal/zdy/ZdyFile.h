// A document of scanned page images in one file: header, page table and
// one JBIG picture record per page (a bilevel page as a half-size lowest
// layer and one differential layer, a grey page as the bilevel plane of
// its 8-level image). Plain class, 2-byte packing.
#pragma once

#include <windows.h>

#include "BitonalApi.h"
#include "ZdyLayout.h"

class CImage;

#pragma pack(push, 2)
class BITONAL_API ZDYFile {
 public:
  ZDYFile();
  ZDYFile(const char* name);
  // A copy holds its own name and page table and no loaded page.
  ZDYFile(const ZDYFile& source);
  ~ZDYFile();
  ZDYFile& operator=(const ZDYFile& source);

  // Writes a container of the 1-bit and 8-bit grey images named (BMP or
  // TIFF by extension) to `output`; page numbers come from the names. 1 on
  // success; 0, with no file written, when an image cannot be loaded, has
  // another depth or its record does not fit its own row bytes, or the
  // file cannot be written. The object is left closed.
  int Pack(const char** names, int count, const char* output);
  // Reads the header and page table; 0 when the file cannot be read or
  // the table does not lie inside it.
  int Open(const char* name);
  void Close();

  // Index of the first page with that number, or -1.
  int GetPageIndex(int number);
  // Makes the page with that number current (loading it unless it is the
  // loaded page); false for an unknown number.
  bool GotoPage(int number, int full);
  // Loads and decodes page `index`: the full page, or (full 0) the
  // half-size preview of a bilevel page in a light tint. 0 when the index
  // or its record is refused (the previous page is gone then).
  int LoadPage(int index, int full);
  CImage* GetImage();

  // Draws the current page at the display ratio; the rectangle is in the
  // scaled page's pixels.
  void ShowPage(HDC dc, RECT rect);
  void DisplayPage(HDC dc, RECT rect);
  // Decodes page `index` at full resolution and draws it at `ratio`,
  // leaving the current page alone.
  void PrintPage(HDC dc, int index, RECT rect, float ratio);
  // The displayed image as a JBIG picture block, at most `maximum` bytes
  // of it; 0 without a page or when its stream does not fit its rows.
  int GetPageData(char* buffer, int maximum);

  int GetPageCount();
  int GetCurPage();
  // The page number of an index; 0 outside the table.
  int GetPrintPageNo(int index);
  void SetDisplayRatio(float ratio);
  float GetDisplayRatio();
  // Image size x display ratio, truncated; 0 without a page.
  int GetPageWidth();
  int GetPageHeight();

  char* fileName;  // owned copy
  WORD magic;      // header words as written or read
  WORD version;
  WORD pageCount;
  zdy::PageEntry* pageTable;  // pageCount entries; owned
  CImage* image;              // the displayed page; owned
  CImage* raw;                // the current page's record as read; owned
  int currentPage;            // index
  DWORD reserved;
  float displayRatio;

 private:
  void CopyOpenState(const ZDYFile& source);
};
#pragma pack(pop)

#if defined(__i386__)
static_assert(offsetof(ZDYFile, magic) == 4, "ZDYFile layout");
static_assert(offsetof(ZDYFile, pageTable) == 10, "ZDYFile layout");
static_assert(offsetof(ZDYFile, currentPage) == 22, "ZDYFile layout");
static_assert(offsetof(ZDYFile, displayRatio) == 30, "ZDYFile layout");
static_assert(sizeof(ZDYFile) == 34, "ZDYFile layout");
#endif
