// PDF and PVX files as the document core opens them: header, trailer,
// cross-reference chain, catalog and page tree; then every page made
// current with its boxes, and the objects read back by number.
#include <string>

#include "FuzzInput.h"
#include "PdfDocument.h"

namespace {

const int kPagesVisited = 32;
const int kObjectsRead = 64;

void CheckBox(const PdfBox& b) { FUZZ_CHECK(b.x0 <= b.x1 && b.y0 <= b.y1); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzFile file(".pdf", data, size);
  PdfDocument doc;
  if (!doc.Open(file.path())) {
    // An unknown PVX version fails without an error code.
    FUZZ_CHECK(!doc.IsOpen() && doc.GetErrorText() != nullptr);
    return 0;
  }
  const int pages = doc.GetPageCount();
  FUZZ_CHECK(pages >= 0 && pages <= doc.XrefSize());
  for (int n = 1; n <= pages && n <= kPagesVisited; ++n) {
    if (!doc.GetPage(n)) continue;
    FUZZ_CHECK(doc.CurrentPage() == n);
    CheckBox(doc.MediaBoxInUse());
    CheckBox(doc.PageCropBox());
    const PdfSize s = doc.GetCurPageSize();
    FUZZ_CHECK(s.cx >= 0 && s.cy >= 0);
  }
  FUZZ_CHECK(!doc.GetPage(0) && !doc.GetPage(pages + 1));
  std::string text;
  for (int number = 0; number < doc.XrefSize() && number < kObjectsRead; ++number) {
    if (doc.ReadObjToBufferByID(number, &text)) FUZZ_CHECK(doc.ObjectOffset(number) >= 0);
  }
  doc.Close();
  return 0;
}
