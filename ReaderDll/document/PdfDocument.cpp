// Opening and closing, file access and error codes of the document.
#include "PdfDocument.h"

#include <string.h>

#include <new>

#include "DebugLog.h"
#include "ErrorCodes.h"
#include "OperationTrace.h"

PdfDocument::PdfDocument() { pvx::LogTrace("CPDFReader::CPDFReader--Constructors!"); }

PdfDocument::~PdfDocument() {
  pvx::LogTrace("CPDFReader::CPDFReader--Destructors!");
  Close();
}

// Closes the current document and loads the new one in steps that build on each other: GetRoot
// needs root_, and GetPages needs the pages_ it finds. The chain stops at the first failure, and
// Close then drops what was loaded so far.
int PdfDocument::Open(const char* path) {
  OperationTrace trace("CPDFReader::Open");
  errorCode_ = 0;
  memset(&header_, 0, sizeof header_);
  Close();
  int ok = 0;
  try {
    ok = OpenFile(path) && GetTrailer() && GetXref() && GetRoot() && GetPages();
  } catch (const std::bad_alloc&) {
    SetError(pvx::kErrAllocMemory);
    pvx::LogError("CPDFReader--Alloc memory error.");
  }
  if (!ok) Close();
  return trace.Result(ok);
}

// Opens the file and tells a plain PDF from a PVX file by its first bytes.
int PdfDocument::OpenFile(const char* path) {
  file_ = path ? fopen(path, "rb") : nullptr;
  if (!file_ || fseek(file_, 0, SEEK_END) != 0 || (fileLength_ = ftell(file_)) < 0) {
    SetError(pvx::kErrOpenFile);
    pvx::LogError("CPDFReader::Open--open file error!");
    return 0;
  }
  unsigned char head[kPvxHeaderSize] = {};
  long got = 0;
  // pvx_ is still 0 after Close, so ReadFileData returns these header bytes as they are stored.
  // Setting pvx_ earlier would descramble them.
  if (!ReadFileData(head, sizeof head, &got, 0)) return 0;
  if (got >= 5 && memcmp(head, "%PDF-", 5) == 0) {
    pvx_ = 0;
    return 1;
  }
  // A file shorter than the full header is not accepted as PVX.
  if (got == kPvxHeaderSize && memcmp(head, "PVX", 3) == 0) {
    memcpy(header_.bytes, head, sizeof head);
    if (header_.IsVersion("PVX 1.00")) {
      header_.SetCatalogSize(0);
    } else if (!header_.IsVersion("PVX 2.00")) {
      pvx::LogError("CPDFReader::Open--Not this version.");
      return 0;
    }
    pvx_ = 1;
    // From here on, MoveFilePointer counts SEEK_SET distances from the end of the PVX header.
    bodyStart_ = kPvxHeaderSize;
    return 1;
  }
  memset(&header_, 0, sizeof header_);
  SetError(pvx::kErrNotPdfOrPvx);
  pvx::LogError("%s(%s)", "CPDFReader::Open--Not a pdf or pvx file.", path);
  return 0;
}

// May be called with no file open, as Open does at its start. header_ is left alone here; Open
// zeroes it.
void PdfDocument::Close() {
  OperationTrace trace("CPDFReader::Close");
  if (file_) fclose(file_);
  file_ = nullptr;
  fileLength_ = 0;
  bodyStart_ = 0;
  pvx_ = 0;
  size_ = 0;
  // -1 stands for no object, since 0 and above can be read as object numbers.
  prev_ = root_ = info_ = pages_ = -1;
  startXref_ = 0;
  xref_.clear();
  offsetByNumber_.clear();
  pageList_.clear();
  visitedNodes_.clear();
  pageCapacity_ = leavesFound_ = 0;
  mediaBox_ = PdfBox();
  currentPage_ = 0;
  pageMediaBox_ = pageCropBox_ = PdfBox();
  hasPageMediaBox_ = false;
  pageResources_.clear();
  pageContents_.clear();
}

const char* PdfDocument::GetErrorText() const { return ::GetErrorText(errorCode_); }

void PdfDocument::SetError(int code) { SetErrorIfNone(code, &errorCode_); }

// Returns the new position counted from the start of the file, or -1. SEEK_SET with distance 0
// therefore returns bodyStart_, not 0.
long PdfDocument::MoveFilePointer(int method, long distance) {
  long target = -1;
  if (file_) {
    if (method == SEEK_SET)
      target = distance < 0 ? -1 : bodyStart_ + distance;
    else if (method == SEEK_END)
      target = fileLength_ + distance;
    else if (method == SEEK_CUR)
      target = ftell(file_) + distance;
  }
  // A negative target also covers the case of no open file, so fseek is not reached with a null
  // file_.
  if (target < 0 || fseek(file_, target, SEEK_SET) != 0) {
    SetError(pvx::kErrMoveFilePointer);
    pvx::LogError("CPDFReader::MoveFilePointer--failed!");
    return -1;
  }
  return target;
}

// Reads at position, counted from the start of the file and not from bodyStart_; -1 continues at
// the current place. Reaching the end of the file is no error: the call returns 1 and *bytesRead
// holds the smaller count.
int PdfDocument::ReadFileData(void* buffer, long count, long* bytesRead, long position) {
  pvx::LogTrace("CPDFReader::ReadFileData -- function in.");
  if (bytesRead) *bytesRead = 0;
  long at = -1;
  if (file_ && (position == -1 || (position >= 0 && fseek(file_, position, SEEK_SET) == 0)))
    at = ftell(file_);
  if (at < 0) {
    SetError(pvx::kErrMoveFilePointer);
    pvx::LogError("CPDFReader::ReadFileData--seek file pointer error!");
    return 0;
  }
  size_t n = count > 0 ? fread(buffer, 1, static_cast<size_t>(count), file_) : 0;
  if (ferror(file_)) {
    // Without this the error flag would stay set and fail later reads as well.
    clearerr(file_);
    SetError(pvx::kErrReadFile);
    pvx::LogError("CPDFReader::ReadFileData--Read file error!");
    return 0;
  }
  // Descrambling is given the file position of the first byte read, which is why at is taken
  // before fread moves the pointer.
  if (pvx_) DescrambleBody(static_cast<unsigned char*>(buffer), static_cast<long>(n), at);
  if (bytesRead) *bytesRead = static_cast<long>(n);
  pvx::LogTrace("CPDFReader::ReadFileData -- function out(success).");
  return 1;
}
