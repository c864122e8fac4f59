// Page-image containers as the image library reads them: the header and
// page table, then the record of each page checked and decoded: a grey
// page's 4-bit plane whole, a bilevel page as the half-size preview and
// whole (both layers). Each record is read into a block of its own size,
// as the library reads it.
#include <string.h>

#include <vector>

#include "FuzzInput.h"
#include "TestPlanes.h"
#include "ZdyLayout.h"
#include "ZdyRecord.h"

namespace {

const int kPagesRead = 8;
// Larger pages are legitimately slow to decode; the JBIG targets cover
// the decoder.
const uint32_t kMaxRowBytes = 256 << 10;

void DecodePage(const std::vector<uint8_t>& record) {
  static jbig::CoderState coder;
  jbig::PictureLayout layout;
  if (!zdy::ReadRecord(record.data(), record.size(), &layout)) return;
  FUZZ_CHECK(layout.bitCount == 1 || layout.bitCount == 4);
  FUZZ_CHECK(uint64_t(layout.streamOffset) + layout.streamLength == record.size());
  if (layout.rowBytes > kMaxRowBytes) return;
  if (layout.bitCount == 4) {
    std::vector<uint8_t> rows(layout.rowBytes);
    jbig::DecodePictureRows(coder, record.data(), layout, rows.data());
    return;
  }
  const uint8_t* stream = record.data() + layout.streamOffset;
  const int halfWidth = (layout.width + 1) / 2, halfHeight = (layout.height + 1) / 2;
  jbig_test::TestPlane preview(halfWidth, halfHeight), half(halfWidth, halfHeight);
  jbig_test::TestPlane page(layout.width, layout.height);
  const jbig::Plane full = page.View();
  FUZZ_CHECK(zdy::DecodeBilevel(coder, stream, layout.streamLength, preview.View(), nullptr));
  FUZZ_CHECK(zdy::DecodeBilevel(coder, stream, layout.streamLength, half.View(), &full));
  // The differential layer leaves the lowest layer under it alone.
  FUZZ_CHECK(preview.Rows() == half.Rows());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zdy::Header header;
  if (size < sizeof header) return 0;
  memcpy(&header, data, sizeof header);
  if (zdy::FirstRecordOffset(header.pageCount) > size) return 0;
  std::vector<zdy::PageEntry> table(header.pageCount);
  if (!table.empty())
    memcpy(table.data(), data + zdy::kHeaderBytes, table.size() * sizeof table[0]);
  std::vector<uint8_t> record;
  for (int i = 0; i < header.pageCount && i < kPagesRead; ++i) {
    if (!zdy::RecordLoadable(table[i], size)) continue;
    FUZZ_CHECK(uint64_t(table[i].offset) + table[i].size <= size);
    record.assign(data + table[i].offset, data + table[i].offset + table[i].size);
    DecodePage(record);
  }
  return 0;
}
