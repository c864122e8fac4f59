// Selecting and rewinding a page's content.
#include "ContentDocument.h"

#include <new>

#include "DebugLog.h"
#include "ErrorCodes.h"
#include "OperationTrace.h"

ContentDocument::ContentDocument() {}

// Close() leaves everything empty, so a document destroyed while open goes through the same
// teardown as an explicit Close.
ContentDocument::~ContentDocument() { Close(); }

int ContentDocument::Open(const char* path) {
  Close();
  return PdfDocument::Open(path);
}

void ContentDocument::Close() {
  PdfDocument::Close();
  fonts_.clear();
  xobjects_.clear();
  streams_.clear();
  // The streams are already cleared here, so the read position becomes 0 instead of the start of
  // an old first stream.
  ResetPageState();
}

void ContentDocument::ResetPageState() {
  operands_.clear();
  states_.clear();
  ctm_ = Matrix();
  fillColor_ = strokeColor_ = 0;
  text_ = TextRecord();
  path_ = PathRecord();
  // Clearing the kind is enough to mark the image as absent; the bitmap buffers are left for the
  // next image to refill.
  image_.kind = ImageKind::kNone;
  // This points into fonts_, so it must not outlive a rebuild of that list.
  currentFont_ = nullptr;
  fontSize_ = 0;
  streamIndex_ = 0;
  position_ = streams_.empty() ? 0 : streams_[0].start;
}

int ContentDocument::GetPage(int n) {
  operands_.clear();
  fillColor_ = strokeColor_ = 0;
  text_ = TextRecord();
  if (!PdfDocument::GetPage(n)) return 0;
  OperationTrace trace("CPDFReader::GetPageContent");
  xobjects_.clear();
  streams_.clear();
  visitedLists_.clear();
  int ok = 0;
  try {
    const std::string& resources = PageResources();
    const std::string& contents = PageContents();
    ok = ReadResources(resources.data(), resources.data() + resources.size()) &&
         GetContentPre(contents.data(), contents.data() + contents.size(), 0);
  } catch (const std::bad_alloc&) {
    SetError(pvx::kErrAllocMemory);
    pvx::LogError("CPDFReader::GetPageContent--Alloc memory error.");
  }
  if (!ok) {
    streams_.clear();
    DropCurrentPage();
    return trace.Result(0);
  }
  // Runs after the streams are loaded because it takes the read position from the first one.
  ResetPageState();
  return trace.Result(1);
}

int ContentDocument::ReGetPage(int n) {
  OperationTrace trace("CPDFReader::ReGetPage");
  SetErrorCode(0);
  if (n < 1 || n != CurrentPage()) {
    SetError(pvx::kErrPageRange);
    pvx::LogError("CPDFReader::ReGetPage--Page range error.");
    return trace.Result(0);
  }
  // Fonts, XObjects and decoded streams are kept; only the interpreter's state and position go
  // back.
  ResetPageState();
  return trace.Result(1);
}
