// Plain typeset page files: the variant decided from the head and the
// extension, every page found and loaded by its variant's loader, then
// walked and queried. The first byte picks the extension (".S2", ".S72",
// ".PS2" or another), the page buffer size and the display mapping; the
// rest is the file.
#include "FuzzInput.h"
#include "PageChecks.h"
#include "TypesetPages.h"

namespace {

const char* const kExtensions[4] = {".S2", ".S72", ".PS2", ".PAG"};
// The file reader's buffer, the container's, and small ones that make the
// loaders split and drop elements.
const size_t kBufferBytes[4] = {TypesetPages::kFileBufferBytes, TypesetPages::kContainerBufferBytes,
                                64, 6};
// Pages walked per input; every page is still found and counted.
const int kPagesWalked = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const uint8_t choice = in.Byte();
  FuzzFile file(kExtensions[choice & 3], in.data(), in.size());
  TypesetPages page(kBufferBytes[(choice >> 2) & 3]);
  if (!page.OpenTypesetFile(file.path())) return 0;
  FUZZ_CHECK(page.GetPageCount() >= 1 && page.GetPageCount() < TypesetPages::kMaxOffsets);
  FUZZ_CHECK(page.GetDocType() >= 0 && page.GetDocType() <= 4);
  page.SetResolution(72 + (choice >> 4) * 40, 96);
  page.SetDisplayRatio(0.25f + (choice >> 6));
  for (int i = 0; i < page.GetPageCount() && i < kPagesWalked; ++i) {
    FUZZ_CHECK(page.LoadPage(i) == 1);
    FUZZ_CHECK(page.GetPageLength() >= 0);
    const uint16_t* raw = page.GetPageData();
    FUZZ_CHECK(raw != nullptr && page.GetPageDataSize() >= 0);
    wqb::fuzz::ExercisePage(page, static_cast<uint8_t>(choice + i));
  }
  page.CloseTypesetFile();
  return 0;
}
