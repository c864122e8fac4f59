// A plain interface over one typeset page file (".S2", ".S72", ".PS2") for
// programs that open such a file, draw its pages and take text from them
// without a reader: every operation forwards to the page document the
// object owns.
#pragma once

#include <windows.h>

#include "TypesetTypes.h"
#include "WQBReaderApi.h"

class CWitsS72;

class WQBREADER_API WQB_S2File {
 public:
  WQB_S2File();
  // A copy opens the same file in a document of its own, at the same page,
  // document type, display ratio and resolution.
  WQB_S2File(const WQB_S2File& source);
  WQB_S2File& operator=(const WQB_S2File& source);
  ~WQB_S2File();

  // Bracket the use of the class in a process; calls may repeat and nest:
  // each Exit undoes one Init, and the state the library itself keeps for
  // its documents stays while it is loaded.
  static int Init();
  static void Exit();

  int Open(char* path);
  void Close();
  // Removes the marks, then loads page `index` (from 0).
  int LoadPage(int index);
  int CurPage();
  int GetPageCount();
  // Device pixels.
  SIZE GetPageSize();
  void SetDisplayRatio(float ratio);
  float GetDisplayRatio();
  // Dots per inch of the device drawn on.
  void SetResolution(int x, int y);
  // Draws the current page with its top-left at the rectangle's corner,
  // moved back by `scroll`.
  void Show(HDC dc, RECT rect, POINT scroll);

  // The current page's stream as stored in the file (or as loaded, for the
  // variants the loader rewrites), and its size in bytes.
  char* GetPageData();
  int GetPageDataSize();
  // Makes the caller's bytes the current page (an odd last byte is kept
  // but not counted) and removes the marks.
  void SetPageData(char* data, int size);
  _SB_FILE_HEAD_ GetFileHeader();
  void SetFileHeader(_SB_FILE_HEAD_ head);

  int GetPagePictureCount();
  // Picture i's name: its 8 name characters up to the first ".", then
  // ".TIF"; empty for no such picture.
  void GetPagePictureFileName(int i, char* out);
  // Picture i's rectangle in device pixels.
  RECT GetPagePictureInfo(int i);

  // Text of the characters inside the rectangle (device pixels relative
  // to the page's top-left corner), and between two points in reading
  // order; both mark what they took.
  void GetText(RECT rect, char* buffer, int length);
  int GetTextInPoints(POINT start, POINT end, char* buffer, int length);
  void MarkString(char* text);
  void SetMarkColor(unsigned long colour);
  void SetMarkBkColor(unsigned long colour);

  // Supplementary characters of the page.
  int GetBuZiCount();
  void GetBuZiAfterChar(int i, char* out);
  wqb::PZ_INFO GetBiZiInfo(int i);

  int GetDocType();
  void SetDocType(int type);
  // Does nothing.
  void ShowPicture();

 private:
  void OpenLike(const WQB_S2File& source);

  CWitsS72* document_;  // owned
};
