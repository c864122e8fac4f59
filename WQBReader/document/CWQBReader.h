// The reader of WQB and TZ documents exported by WQBDLL.dll: every
// operation of CReader, in its slot order, over one CWQBFile.
#pragma once

#include "CReader.h"
#include "WQBReaderApi.h"

class CWQBFile;

class WQBREADER_API CWQBReader : public CReader {
 public:
  CWQBReader();
  // A copy gets a closed document of its own and no page bitmap;
  // assignment copies the settings and keeps each reader's document.
  CWQBReader(const CWQBReader& other);
  CWQBReader& operator=(const CWQBReader& other);
  ~CWQBReader() override;

  CREADER_OPERATIONS

 private:
  // Renders the page into a new cached bitmap and copies it to dc; false
  // when the bitmap cannot be made (nothing drawn then).
  bool DrawThroughBitmap(HDC dc, int width, int height);

  int pageOriginX_ = 0;  // the 30-point margin in device pixels at the last Draw
  int pageOriginY_ = 0;
  CWQBFile* document_;   // owned
  int viewOffsetX_ = 0;  // page's top-left corner in view pixels
  int viewOffsetY_ = 0;
  float scale_ = 1.0f;  // zoom percent / 100
  int useBitmap_ = 1;
  HBITMAP bitmap_ = nullptr;  // owned; the page at the zoom it was made for
};
