// WQB and TZ containers as the document reads them: header, page-file
// head, catalogue and page table; then per page its stream (walked and
// queried), its picture records with their JBIG picture blocks decoded,
// and its glyph-image records. Each input is read both as a ".wqb" and as
// a ".tz" file.
#include <stdio.h>
#include <string.h>

#include <vector>

#include "Coder.h"
#include "FuzzInput.h"
#include "PageChecks.h"
#include "PictureHeader.h"
#include "TypesetPages.h"
#include "container/ContainerFile.h"

namespace {

const int kPagesRead = 16;
// Pictures larger than this are legitimately slow to decode; the JBIG
// target covers the decoder.
const uint32_t kMaxPictureRows = 1 << 20;

void ReadPictures(const wqb::ContainerFile& c, int index) {
  std::vector<wqb::PagePicture> pictures = c.PictureRecords(index);
  FUZZ_CHECK(pictures.size() <= c.Page(index).pictureCount);
  for (const wqb::PagePicture& p : pictures) {
    if (!p.readable) continue;
    FUZZ_CHECK(uint64_t(p.record.offset) + p.record.size <= c.Length());
    std::vector<uint8_t> data(p.record.size);
    FUZZ_CHECK(c.ReadAt(p.record.offset, data.data(), data.size()));
    jbig::PictureLayout layout;
    if (p.record.type != 0 || !jbig::ReadPictureBlock(data.data(), data.size(), &layout) ||
        layout.rowBytes > kMaxPictureRows)
      continue;
    std::vector<uint8_t> rows(layout.rowBytes);
    static jbig::CoderState coder;
    jbig::DecodePictureRows(coder, data.data(), layout, rows.data());
  }
}

void ReadGlyphs(const wqb::ContainerFile& c, int index) {
  for (const wqb::GlyphRecord& g : c.GlyphRecords(index)) {
    if (g.width == 0 || g.height == 0) continue;
    FUZZ_CHECK(g.size <= uint64_t(g.height) * wqb::BilevelRowBytes(g.width));
    std::vector<uint8_t> rows(g.size);
    FUZZ_CHECK(c.ReadAt(g.offset, rows.data(), rows.size()));
  }
}

void ReadContainer(const uint8_t* data, size_t size, bool tz) {
  FuzzFile file(tz ? ".tz" : ".wqb", data, size);
  FILE* f = fopen(file.path(), "rb");
  if (!f) abort();
  wqb::ContainerFile c;
  unsigned char head[wqb::kPageFileHeadBytes];
  if (c.Read(f, tz, head)) {
    unsigned char header[wqb::kCatalogHeaderBytes];
    if (c.ReadCatalogHeader(header)) {
      int32_t count;
      memcpy(&count, header + wqb::kCatalogHeaderBytes - 4, sizeof count);
      // Items only when the file holds them, so the count is bounded.
      if (count > 0 && uint64_t(count) * wqb::kCatalogItemBytes <= c.Length()) {
        std::vector<uint8_t> items(size_t(count) * wqb::kCatalogItemBytes);
        c.ReadCatalogItems(count, items.data());
      }
    }
    TypesetPages page(TypesetPages::kContainerBufferBytes);
    _SB_FILE_HEAD_ pageHead;
    memcpy(&pageHead, head, sizeof pageHead);
    page.SetFileHeader(pageHead);
    std::vector<char> stream;
    for (int i = 0; i < c.PageCount() && i < kPagesRead; ++i) {
      if (!c.PageFits(i, TypesetPages::kContainerBufferBytes)) continue;
      const wqb::PageEntry& entry = c.Page(i);
      stream.resize(entry.dataSize / 2 * 2);
      FUZZ_CHECK(c.ReadAt(entry.dataOffset, stream.data(), stream.size()));
      page.SetDocType(int(c.Header().docType));
      page.SetPageData(stream.data(), int(stream.size()));
      wqb::fuzz::ExercisePage(page, uint8_t(i));
      ReadPictures(c, i);
      ReadGlyphs(c, i);
    }
  }
  fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadContainer(data, size, false);
  ReadContainer(data, size, true);
  return 0;
}
