// Typeset page files as the alternative reader reads them. The first byte
// picks the kind of file (the reader's four classes); the rest is the
// file: its head, the pages found, then each page read into the page
// buffer (twice: it must read the same both times) and split into its
// elements as the display walks it.
#include <vector>

#include "FuzzInput.h"
#include "SbPages.h"

namespace {

const wqb::SbKind kKinds[4] = {wqb::SbKind::kBase, wqb::SbKind::kRaw, wqb::SbKind::kHead,
                               wqb::SbKind::kSecondFamily};
const int kPagesRead = 32;

std::vector<uint16_t> Words(const wqb::SbPages& pages) {
  FUZZ_CHECK(pages.PageWords() != nullptr);
  FUZZ_CHECK(pages.PageWordCount() <= pages.PageCapacity());
  return std::vector<uint16_t>(pages.PageWords(), pages.PageWords() + pages.PageWordCount());
}

void Walk(const wqb::SbPages& pages) {
  const uint16_t* p = pages.PageWords();
  const uint16_t* const end = p + pages.PageWordCount();
  while (p < end) {
    const long n = pages.ElementWords(p, static_cast<size_t>(end - p));
    if (n < 0) return;
    FUZZ_CHECK(n >= 1 && n <= end - p);
    p += n;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  wqb::SbPages pages(kKinds[in.Byte() % 4]);
  FuzzFile file(".dat", in.data(), in.size());
  if (!pages.OpenFile(file.path())) return 0;
  FUZZ_CHECK(pages.PageCount() >= 1 && pages.PageCount() < wqb::SbPages::kMaxOffsets);
  for (int i = 0; i < pages.PageCount() && i < kPagesRead; ++i) {
    FUZZ_CHECK(pages.ReadPageAt(i));
    FUZZ_CHECK(pages.CurrentPage() == i);
    const std::vector<uint16_t> first = Words(pages);
    FUZZ_CHECK(pages.ReadPageAt(i));
    FUZZ_CHECK(Words(pages) == first);
    Walk(pages);
  }
  FUZZ_CHECK(!pages.ReadPageAt(pages.PageCount()) && !pages.ReadPageAt(-1));
  return 0;
}
