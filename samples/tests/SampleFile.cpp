/*
 * Turns the sample's bytes into a Document in one forward pass: fixed-size heads, catalogue items,
 * page table, then for each page the command words and the chain of picture records. Each block is
 * checked against the file's size before it is read, and the first that does not fit ends the
 * parse with a reason. The Document may then be partly filled, so use it only after true.
 */
#include "SampleFile.h"

#include <string.h>

#include "ByteReader.h"
#include "TestFiles.h"

namespace sample {

const char kPath[] = "samples/sample.wqb";

namespace {

const uint32_t kHeaderBytes = 16, kHeadBytes = 64, kCatalogueHeaderBytes = 132;
const uint32_t kItemBytes = 308, kEntryBytes = 20, kPictureRecordBytes = 12;

// Little-endian reads, bounded by the file.
class Cursor {
 public:
  explicit Cursor(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
  // Testing at first keeps the subtraction from going below zero, and no sum is formed that could
  // wrap.
  bool Has(uint64_t at, uint64_t n) const { return at <= bytes_.size() && n <= bytes_.size() - at; }
  uint32_t U32(uint32_t at) const { return ByteReader(bytes_.data(), bytes_.size()).U32(at); }
  uint16_t U16(uint32_t at) const { return ByteReader(bytes_.data(), bytes_.size()).U16(at); }
  // Does no check of its own: the caller must have passed the field through Has. A field without a
  // NUL yields all n bytes.
  std::string Text(uint32_t at, uint32_t n) const {
    const char* p = reinterpret_cast<const char*>(&bytes_[at]);
    return std::string(p, strnlen(p, n));
  }

 private:
  const std::vector<unsigned char>& bytes_;
};

bool Fail(std::string* error, const std::string& why) {
  *error = why;
  return false;
}

}  // namespace

bool Parse(const std::vector<unsigned char>& bytes, Document* doc, std::string* error) {
  Cursor in(bytes);
  doc->bytes = bytes;
  if (!in.Has(0, kHeaderBytes + kHeadBytes + kCatalogueHeaderBytes))
    return Fail(error, "short head");
  doc->header = {in.U32(0), in.U32(4), in.U32(8), in.U32(12)};
  doc->head.assign(bytes.begin() + kHeaderBytes, bytes.begin() + kHeaderBytes + kHeadBytes);
  doc->pageWidth = in.U16(kHeaderBytes + 16);
  doc->pageHeight = in.U16(kHeaderBytes + 18);
  const uint32_t catalogueAt = kHeaderBytes + kHeadBytes;
  doc->catalogueHeader.assign(bytes.begin() + catalogueAt,
                              bytes.begin() + catalogueAt + kCatalogueHeaderBytes);
  doc->catalogueCount = static_cast<int32_t>(in.U32(catalogueAt + 128));
  // A negative count is taken as no items; catalogueCount keeps the raw value.
  uint64_t items = doc->catalogueCount > 0 ? doc->catalogueCount : 0;
  const uint32_t itemsAt = catalogueAt + kCatalogueHeaderBytes;
  // The product is formed in 64 bits, so a huge count cannot wrap to a small size and pass.
  if (!in.Has(itemsAt, items * kItemBytes)) return Fail(error, "catalogue past the end");
  doc->catalogue.clear();
  for (uint32_t i = 0; i < items; ++i) {
    uint32_t at = itemsAt + i * kItemBytes;
    doc->catalogue.push_back(
        {in.Text(at, 256), in.Text(at + 280, 24), static_cast<int32_t>(in.U32(at + 304))});
  }
  // The table follows the last item directly: with six items, 212 + 6 * 308 = 2060.
  doc->pageTableAt = static_cast<uint32_t>(itemsAt + items * kItemBytes);
  if (!in.Has(doc->pageTableAt, uint64_t{doc->header.pageCount} * kEntryBytes))
    return Fail(error, "page table past the end");
  doc->pages.clear();
  for (uint32_t i = 0; i < doc->header.pageCount; ++i) {
    uint32_t at = doc->pageTableAt + i * kEntryBytes;
    Page p = {in.U32(at),
              in.U32(at + 4),
              in.U16(at + 8),
              in.U16(at + 10),
              in.U32(at + 12),
              in.U32(at + 16),
              {},
              {}};
    // An odd size loses its last byte: 7 gives 3 words, and the first picture record is then
    // looked for at offset + 6.
    uint32_t words = p.size / 2;
    if (!in.Has(p.offset, uint64_t{words} * 2)) return Fail(error, "stream past the end");
    for (uint32_t w = 0; w < words; ++w) p.words.push_back(in.U16(p.offset + 2 * w));
    uint32_t record = p.offset + 2 * words;
    for (uint32_t k = 0; k < p.pictureCount; ++k) {
      if (!in.Has(record, kPictureRecordBytes)) return Fail(error, "picture record past the end");
      PictureRecord r = {in.U32(record), in.U32(record + 4), in.U32(record + 8), record};
      // A record without data is followed at once by the next one; otherwise the next stands
      // behind the data. Data at 1012 of size 500 puts it at 1512.
      if (r.size == 0) {
        record += kPictureRecordBytes;
      } else {
        if (!in.Has(r.offset, r.size)) return Fail(error, "picture data past the end");
        record = r.offset + r.size;
      }
      p.pictures.push_back(r);
    }
    doc->pages.push_back(p);
  }
  return true;
}

// When the file cannot be read, doc is left untouched.
bool Load(const std::string& path, Document* doc, std::string* error) {
  std::vector<unsigned char> bytes;
  if (!ReadFileBytes(path, &bytes)) return Fail(error, "cannot read " + path);
  return Parse(bytes, doc, error);
}

}  // namespace sample
