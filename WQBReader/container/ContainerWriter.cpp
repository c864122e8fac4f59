/*
 * Copies a container from front to back, which means the page table comes before the offsets it
 * has to hold. CopyContainer therefore writes a table of zeros, lets CopyPage append each page and
 * note its new offsets, and overwrites the table at the end. Output counts the bytes written,
 * which gives those offsets, and remembers the first failure, so single results may be ignored as
 * long as Ok is asked at the end. A broken stream or picture fails the whole copy, while a glyph
 * image marked as unreadable becomes an empty record.
 */
#include "ContainerWriter.h"

#include <string.h>

#include <new>

namespace wqb {

namespace {

// Appends to the output, counting the bytes written; every offset of the
// copy must fit in 32 bits.
class Output {
 public:
  explicit Output(FILE* file) : file_(file) {}
  bool Put(const void* data, size_t size) {
    // Subtracting from the maximum avoids an overflow that position_ + size could have. Once ok_
    // is false, later calls write nothing.
    if (!ok_ || size > UINT32_MAX - position_) return ok_ = false;
    // An empty vector may hand over a null pointer, so zero bytes skip fwrite.
    if (size > 0 && fwrite(data, 1, size, file_) != size) return ok_ = false;
    position_ += static_cast<uint32_t>(size);
    return true;
  }
  bool Put(const std::vector<unsigned char>& bytes) { return Put(bytes.data(), bytes.size()); }
  // Overwrites bytes already put, so position_ stays as it is; the final seek returns to the end
  // for further appending.
  bool PutAt(uint32_t at, const void* data, size_t size) {
    ok_ = ok_ && fseek(file_, static_cast<long>(at), SEEK_SET) == 0 &&
          fwrite(data, 1, size, file_) == size && fseek(file_, 0, SEEK_END) == 0;
    return ok_;
  }
  uint32_t Position() const { return position_; }
  bool Ok() const { return ok_; }
  void Fail() { ok_ = false; }

 private:
  FILE* file_;
  uint32_t position_ = 0;
  bool ok_ = true;
};

bool Read(const ContainerFile& source, uint64_t offset, size_t size,
          std::vector<unsigned char>* out) {
  out->resize(size);
  // Zero bytes succeed without looking at the offset.
  return size == 0 || source.ReadAt(offset, out->data(), size);
}

// The catalogue header and its items as stored.
bool CopyCatalogue(const ContainerFile& source, Output& out) {
  std::vector<unsigned char> header(kCatalogHeaderBytes);
  if (!source.ReadCatalogHeader(header.data())) return false;
  int32_t count;
  memcpy(&count, &header[kCatalogHeaderBytes - 4], sizeof count);
  // A negative count is treated like zero: the header alone is copied.
  std::vector<unsigned char> items(count > 0 ? static_cast<size_t>(count) * kCatalogItemBytes : 0);
  if (count > 0 && !source.ReadCatalogItems(count, items.data())) return false;
  return out.Put(header) && out.Put(items);
}

// One page: its stream (whole words), picture records with their data,
// glyph-image records with their bitmaps; `entry` gets the new offsets.
bool CopyPage(const ContainerFile& source, int index, const PictureRewrite& rewrite, Output& out,
              PageEntry* entry) {
  if (!source.PageFits(index, SIZE_MAX)) return false;
  *entry = source.Page(index);
  std::vector<unsigned char> bytes;
  // An odd size such as 501 becomes 500. The picture records must start right behind the stream,
  // as the reader finds the first one from this size.
  entry->dataSize = entry->dataSize / 2 * 2;  // the reader takes whole words only
  if (!Read(source, source.Page(index).dataOffset, entry->dataSize, &bytes)) return false;
  entry->dataOffset = out.Position();
  if (!out.Put(bytes)) return false;
  const std::vector<PagePicture> pictures = source.PictureRecords(index);
  if (pictures.size() != entry->pictureCount) return false;  // the chain breaks off
  for (const PagePicture& p : pictures) {
    PictureBlockRecord record = p.record;
    if (record.size > 0) {
      if (!p.readable || !Read(source, record.offset, record.size, &bytes)) return false;
      std::vector<unsigned char> replacement;
      // The callback sees the source's record, with its old offset. An empty function or a false
      // result keeps the stored bytes.
      if (rewrite && rewrite(p.record, bytes, &replacement)) bytes.swap(replacement);
      record.size = static_cast<uint32_t>(bytes.size());
      // The record itself goes out first, so its data starts 12 bytes on: a record at 5000 has its
      // data at 5012, and with 300 bytes the next record stands at 5312.
      record.offset = out.Position() + sizeof record;
    } else {
      // Without this the stream or the previous picture's data, still in the buffer, would be
      // written again behind the empty record.
      bytes.clear();
      record.offset = 0;
    }
    if (!out.Put(&record, sizeof record) || !out.Put(bytes)) return false;
  }
  // Glyph images are copied for version 200 only; for other versions the entry must not keep
  // offsets that belong to the source.
  entry->glyphCount = entry->glyphOffset = 0;
  if (!source.HasGlyphImages()) return true;
  std::vector<GlyphRecord> glyphs = source.GlyphRecords(index);
  std::vector<std::vector<unsigned char>> bitmaps(glyphs.size());
  for (size_t i = 0; i < glyphs.size(); ++i) {
    GlyphRecord& g = glyphs[i];
    // Width 0 is how GlyphRecords marks an image that cannot be read; the code stays, and size and
    // offset become 0.
    if (g.width == 0 || !Read(source, g.offset, g.size, &bitmaps[i])) g = GlyphRecord{g.code};
  }
  entry->glyphCount = static_cast<uint32_t>(glyphs.size());
  entry->glyphOffset = out.Position();
  // Bitmaps follow the whole record array. With two records at 8000 the first bitmap is at 8032,
  // and if it has 128 bytes the second is at 8160.
  uint64_t at = static_cast<uint64_t>(out.Position()) + glyphs.size() * sizeof(GlyphRecord);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (glyphs[i].size > 0) glyphs[i].offset = static_cast<uint32_t>(at);
    at += glyphs[i].size;
  }
  // The sum is kept in 64 bits because the offsets above were cut to 32; the check comes before
  // any glyph record is written.
  if (at > UINT32_MAX) return false;
  if (!glyphs.empty() && !out.Put(glyphs.data(), glyphs.size() * sizeof(GlyphRecord))) return false;
  for (const auto& b : bitmaps) {
    if (!out.Put(b)) return false;
  }
  return true;
}

}  // namespace

// The output has to start empty, since offsets are counted from 0 at its beginning. On false it
// may hold a partial copy, which the caller has to discard.
bool CopyContainer(const ContainerFile& source,
                   const unsigned char pageFileHead[kPageFileHeadBytes], bool tz,
                   const PictureRewrite& rewrite, FILE* out) {
  if (!out) return false;
  Output o(out);
  try {
    if (tz) {
      std::vector<unsigned char> head(kTzHeadBytes, 0);
      if (source.HeadBytes() == kTzHeadBytes) {
        if (!source.ReadAt(0, head.data(), head.size())) return false;
      } else {
        memcpy(head.data(), &kTzMagic, sizeof kTzMagic);
      }
      // The head counts towards every later offset, matching the reader, which takes page and
      // picture offsets from the start of the file and not from behind the head.
      o.Put(head);
    }
    const ContainerHeader& header = source.Header();
    o.Put(&header, sizeof header);
    o.Put(pageFileHead, kPageFileHeadBytes);
    if (source.HasCatalog() && !CopyCatalogue(source, o)) return false;
    const size_t entryBytes = header.version >= 200 ? sizeof(PageEntry) : 12;
    std::vector<PageEntry> entries(source.PageCount());
    const uint32_t table = o.Position();
    // Reserves the table's room with zeros, so that the pages land behind it.
    for (const PageEntry& e : entries) o.Put(&e, entryBytes);
    for (int i = 0; i < source.PageCount() && o.Ok(); ++i) {
      if (!CopyPage(source, i, rewrite, o, &entries[i])) return false;
    }
    for (size_t i = 0; i < entries.size() && o.Ok(); ++i) {
      // With the table at 80 and 20-byte entries, entry 3 is written at 140.
      o.PutAt(static_cast<uint32_t>(table + i * entryBytes), &entries[i], entryBytes);
    }
  } catch (const std::bad_alloc&) {
    // Buffer sizes come from the source file, so running out of memory is reported as a failed
    // copy.
    return false;
  }
  return o.Ok();
}

}  // namespace wqb
