// Error codes of the reader (0 = no error; the first error wins) and their
// fixed English texts.
#pragma once

#include <stdio.h>

void SetErrorIfNone(int code, int* slot);
void SetLibraryError(int code);
int GetLibraryError();
// "Not this error msg!" for codes outside 0..25.
const char* GetErrorText(int code);
// Length of an open file, -1 (library error 9) when it cannot seek.
long GetFileLength(FILE* file);

namespace pvx {

// The codes the reader stores (texts: GetErrorText).
enum PdfErrorCode {
  kErrOpenFile = 2,
  kErrReadFile = 4,
  kErrAllocMemory = 6,
  kErrNotPdfOrPvx = 8,
  kErrMoveFilePointer = 9,
  kErrNoTrailer = 10,
  kErrNoStartXref = 11,
  kErrNoXrefSize = 12,
  kErrNoRoot = 13,
  kErrReadXref = 14,
  kErrEncrypted = 15,
  kErrNoPages = 16,
  kErrNoCatalog = 17,
  kErrNoObjectId = 18,
  kErrNoString = 19,
  kErrNoKids = 20,
  kErrPageCount = 21,
  kErrStackOverflow = 22,
  kErrPageRange = 23,
  kErrNoImageData = 24,
  kErrUnsupportedType = 25,
};

}  // namespace pvx
