// The catalog and the page tree, walked depth first.
#include <string.h>

#include "DebugLog.h"
#include "ErrorCodes.h"
#include "ObjectText.h"
#include "OperationTrace.h"
#include "PageBox.h"
#include "PdfDocument.h"

using pvx::objtext::FindKey;

namespace {

// The name token after the key "Type" ("/Catalog"); empty when none.
bool TypeIs(const char* p, const char* end, const char* expected, bool* found) {
  const char* type = FindKey(p, end, "Type");
  *found = type != nullptr;
  if (!type) return false;
  char token[254];
  pvx::objtext::ReadToken(type, end, token, sizeof token);
  return strcmp(token, expected) == 0;
}

}  // namespace

// Reads the catalog object root_ and takes from it pages_, the object number that GetPages starts
// from.
int PdfDocument::GetRoot() {
  OperationTrace trace("CPDFReader::GetRoot");
  std::string text;
  if (!ReadObjToBufferByID(root_, &text)) return trace.Result(0);
  const char* begin = text.data();
  const char* end = begin + text.size();
  pages_ = pvx::objtext::KeyInteger(begin, end, "Pages");
  if (pages_ < 0) {
    SetError(pvx::kErrNoPages);
    pvx::LogError("CPDFReader::GetRoot--Not found pages.");
    return trace.Result(0);
  }
  bool found = false;
  if (!TypeIs(begin, end, "/Catalog", &found)) {
    // The code tells a wrong Type from a missing one.
    SetError(found ? pvx::kErrNoCatalog : pvx::kErrNoString);
    if (found)
      pvx::LogError("CPDFReader::GetRoot--Not find catalog.");
    else
      pvx::LogError("%s%s", "CPDFReader::GetRoot--Not find String.", "(Type)");
    return trace.Result(0);
  }
  return trace.Result(1);
}

// Checks the root node of the page tree, takes the document's MediaBox from it and fills pageList_
// by walking the tree. It needs pages_ from GetRoot.
int PdfDocument::GetPages() {
  OperationTrace trace("CPDFReader::GetPages");
  std::string text;
  if (!ReadObjToBufferByID(pages_, &text)) return trace.Result(0);
  const char* begin = text.data();
  const char* end = begin + text.size();
  bool found = false;
  if (!TypeIs(begin, end, "/Pages", &found)) {
    SetError(found ? pvx::kErrNoPages : pvx::kErrNoString);
    if (found)
      pvx::LogError("CPDFReader::GetPages--Not found pages.");
    else
      pvx::LogError("%s%s", "CPDFReader::GetPages--Not find String.", "(Type)");
    return trace.Result(0);
  }
  const char* box = FindKey(begin, end, "MediaBox");
  if (!box || !ReadPageBox(box, end, &mediaBox_)) {
    pvx::LogError("CPDFReader::GetPages--Not found MediaBox, use default.");
    mediaBox_ = kDefaultMediaBox;
  }
  int count = pvx::objtext::KeyInteger(begin, end, "Count");
  if (count < 0) {
    SetError(pvx::kErrNoString);
    pvx::LogError("%s%s", "CPDFReader::GetPages--Not find String.", "(Count)");
    return trace.Result(0);
  }
  // Every page is an object of its own: no more pages than Size.
  pageCapacity_ = count < size_ ? count : size_;
  // The list, the counter and the visited set start empty, and pageCapacity_ is set before the
  // walk because AddPage relies on it.
  pageList_.clear();
  leavesFound_ = 0;
  visitedNodes_.clear();
  GetKids(pages_, 0);
  visitedNodes_.clear();
  // A wrong Count is recorded as an error but does not fail the call, so the pages that were found
  // stay usable.
  if (leavesFound_ != count) {
    SetError(pvx::kErrPageCount);
    pvx::LogNote("CPDFReader::GetPages--Page's nCount not match.");
  }
  return trace.Result(1);
}

// Walks the subtree under one object. A result of 0 tells the caller to add this object as a page;
// 1 means there is nothing to add, because its kids were handled here or the node was refused.
int PdfDocument::GetKids(int number, int depth) {
  OperationTrace trace("CPDFReader::GetKids");
  if (depth > kMaxTreeDepth) {
    SetError(pvx::kErrStackOverflow);
    pvx::LogError("CPDFReader::GetKids--Page tree deeper than %d.", kMaxTreeDepth);
    return trace.Result(1);
  }
  // Each object number is entered once, which ends loops in the tree. With Kids [5 0 R 5 0 R] the
  // second visit returns 1, so page 5 is listed once.
  if (!visitedNodes_.insert(number).second) {
    SetError(pvx::kErrPageCount);
    pvx::LogError("CPDFReader::GetKids--Object %d is already in the page tree.", number);
    return trace.Result(1);
  }
  std::string text;
  if (!ReadObjToBufferByID(number, &text)) return trace.Result(0);
  const char* begin = text.data();
  const char* end = begin + text.size();
  const char* kids = FindKey(begin, end, "Kids");
  if (!kids) {
    pvx::LogNote("CPDFReader::GetKids--Not find kids.");
    // The search below is for plain text, so "/Content" also matches "/Contents".
    SetError(pvx::kErrNoKids);
    // A leaf without contents adds no page.
    return trace.Result(pvx::objtext::Find(begin, end, "/Content") ? 0 : 1);
  }
  const char* p = pvx::objtext::SkipWhite(kids, end);
  int kid = 0;
  // Kids may be an array or a single reference. In an array the loop ends at "]", where
  // ReadReference fails.
  if (p < end && *p == '[') {
    for (++p; pvx::objtext::ReadReference(p, end, &kid);)
      if (GetKids(kid, depth + 1) == 0) AddPage(kid);
  } else if (pvx::objtext::ReadReference(p, end, &kid) && GetKids(kid, depth + 1) == 0) {
    AddPage(kid);
  }
  return trace.Result(1);
}

void PdfDocument::AddPage(int number) {
  // Leaves beyond the capacity are still counted. With Count 10 and size_ 6, eight leaves give six
  // list entries and leavesFound_ 8, which GetPages reports as a mismatch.
  ++leavesFound_;
  if (static_cast<int>(pageList_.size()) < pageCapacity_) pageList_.push_back(number);
}
