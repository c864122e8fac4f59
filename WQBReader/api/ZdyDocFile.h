// A page-image container of the image library presented as a typeset page
// document of scanned pages (document type 0x5A48): a page-file head of
// its own, one picture command per page naming the page image, and each
// page image as a JBIG picture block.
#pragma once

#include <windows.h>

#include "TypesetTypes.h"
#include "WQBReaderApi.h"

class ZDYFile;

class WQBREADER_API CZDYDocFile {
 public:
  CZDYDocFile();
  ~CZDYDocFile();
  CZDYDocFile(const CZDYDocFile&) = delete;
  CZDYDocFile& operator=(const CZDYDocFile&) = delete;

  // Opens the container and loads its first page at full resolution; 0
  // when it cannot be opened.
  int Open(const char* path);
  void Close();

  // The head of a first-family page file of 5936 x 8409 page units.
  _SB_FILE_HEAD_ GetFileHeader();
  int GetDocType();
  // Makes the page with that page number current (full resolution).
  void GotoPage(int number);
  // The current page image in pixels; {0, 0} without one.
  SIZE GetPageSize();
  // "ZH" and the picture's index.
  void GetPictureName(int i, char* out);
  int GetPageCount();
  // Pictures per page.
  int GetPictureCount();
  // The current page image as a JBIG picture block, at most `size` bytes
  // of it; 0 without a page.
  int GetPageData(char* out, int size);
  // Builds the command stream of all pages (every picture record sized
  // from the current page image at 300 dots per inch) and returns its
  // length in bytes; 0 without a container or when the pages do not fit
  // the stream buffer (6399 pages at most).
  int GetStreamLength();
  // The stream the last GetStreamLength built.
  const char* GetStream() const { return stream_; }

  enum : int { kStreamBytes = 204800 };

 private:
  ZDYFile* container_;  // owned, or NULL
  char* stream_;        // kStreamBytes; owned
  int streamLength_;    // bytes built
};
