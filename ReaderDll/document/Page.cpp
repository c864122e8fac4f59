// Selecting a page: its dictionary, boxes and size.
#include <limits.h>
#include <string.h>

#include <new>

#include "DebugLog.h"
#include "ErrorCodes.h"
#include "ObjectText.h"
#include "OperationTrace.h"
#include "PageBox.h"
#include "PdfDocument.h"

// Selects page n, counted from 1, and loads its entries through GetPageContent. A number out of
// range leaves the earlier selection in place; a failure after that check leaves currentPage_ at
// 0, so no page is selected.
int PdfDocument::GetPage(int n) {
  OperationTrace trace("CPDFReader::GetPage");
  errorCode_ = 0;
  if (n < 1 || n > GetPageCount()) {
    SetError(pvx::kErrPageRange);
    pvx::LogError("CPDFReader::GetPage--Page range error.");
    return trace.Result(0);
  }
  // The previous page's values are cleared first, since GetPageContent sets just the entries it
  // finds in the new dictionary.
  pageMediaBox_ = pageCropBox_ = PdfBox();
  hasPageMediaBox_ = false;
  pageResources_.clear();
  pageContents_.clear();
  // GetPageContent finds its object through currentPage_, so this has to precede the call.
  currentPage_ = n;
  int ok = 0;
  try {
    ok = GetPageContent();
  } catch (const std::bad_alloc&) {
    SetError(pvx::kErrAllocMemory);
    pvx::LogError("CPDFReader::GetPage--Alloc memory error.");
  }
  if (!ok) currentPage_ = 0;
  return trace.Result(ok);
}

// Walks the top-level entries of the page dictionary with NextEntry, then climbs through the
// parent nodes if the page has no Resources of its own.
int PdfDocument::GetPageContent() {
  OperationTrace trace("CPDFReader::GetPageContent");
  std::string text;
  if (!ReadObjToBufferByID(PageObject(currentPage_), &text)) return trace.Result(0);
  const char* end = text.data() + text.size();
  const char* p = pvx::objtext::Find(text.data(), end, "<<");
  if (!p) return trace.Result(0);
  p += 2;
  char key[254];
  int parent = -1;
  const char* value;
  while (pvx::objtext::NextEntry(p, end, key, sizeof key, &value)) {
    if (!strcmp(key, "/Parent")) {
      const char* q = value;
      if (!pvx::objtext::ReadReference(q, end, &parent)) parent = -1;
    } else if (!strcmp(key, "/Type")) {
      char name[254];
      pvx::objtext::ReadToken(value, end, name, sizeof name);
      const char* type = name[0] == '/' ? name + 1 : name;
      memcpy(pageType_, type, sizeof pageType_ - 1);  // four characters kept
      pageType_[sizeof pageType_ - 1] = 0;
    } else if (!strcmp(key, "/MediaBox")) {
      hasPageMediaBox_ = ReadPageBox(value, end, &pageMediaBox_) != 0;
    } else if (!strcmp(key, "/CropBox")) {
      ReadPageBox(value, end, &pageCropBox_);
    } else if (!strcmp(key, "/Resources")) {
      // NextEntry has already moved p past the value, so the range from value to p is its raw
      // text, be it a reference or a whole dictionary.
      pageResources_.assign(value, p);
    } else if (!strcmp(key, "/Contents")) {
      pageContents_.assign(value, p);
    }
    // Rotate, Annots, Thumb, transitions and the rest are not supported.
  }
  // Resources given on a page-tree node hold for the pages below it.
  for (int depth = 0; pageResources_.empty() && parent >= 0 && depth < kMaxTreeDepth; ++depth) {
    std::string node;
    if (!ReadObjToBufferByID(parent, &node)) break;
    const char* nodeEnd = node.data() + node.size();
    const char* q = pvx::objtext::FindKey(node.data(), nodeEnd, "Resources");
    if (q) pageResources_.assign(q, pvx::objtext::SkipValue(q, nodeEnd));
    q = pvx::objtext::FindKey(node.data(), nodeEnd, "Parent");
    // A parent of -1 ends the climb at the top node; the depth limit ends it when the parents form
    // a loop.
    if (!q || !pvx::objtext::ReadReference(q, nodeEnd, &parent)) parent = -1;
  }
  return trace.Result(1);
}

PdfSize PdfDocument::GetCurPageSize() const {
  const PdfBox& box = MediaBoxInUse();
  auto extent = [](int a, int b) {
    // Coordinates can run from -2147483647 to 2147483647; their distance of 4294967294 needs long
    // long and is then cut to INT_MAX.
    long long d = static_cast<long long>(b) - a;
    return static_cast<int>(d > INT_MAX ? INT_MAX : d);
  };
  PdfSize size;
  size.cx = extent(box.x0, box.x1);
  size.cy = extent(box.y0, box.y1);
  return size;
}
