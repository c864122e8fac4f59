// The document object behind CPVXReader: the document core with the view
// state (offset, zoom, Big5), the cached page bitmap and drawing. A
// processor fault inside Open or GetPage becomes a failure.
#pragma once

#include <windows.h>

#include <string>

#include "PdfDocument.h"

class CPDFReader : public PdfDocument {
 public:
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

 private:
  void DeletePageBitmap();

  std::string path_;
  POINT viewOffset_ = {0, 0};  // view pixels of the page's top-left corner
  int zoom_ = 100;             // percent
  int big5_ = 0;
  int renderFlag_ = 1;
  HBITMAP pageBitmap_ = nullptr;  // owned
};
