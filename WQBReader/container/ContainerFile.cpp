/*
 * Loads a container's tables once and then answers questions about single pages from them. Read
 * comes first: it sets the file length, the offset behind a TZ head, the header and the page table
 * that the other methods rely on. They check a page with PageFits before following its offsets,
 * and fetch records through ReadAt, which refuses ranges outside the file. The file handle is
 * borrowed, and its position moves with every successful read.
 */
#include "ContainerFile.h"

#include <string.h>

namespace wqb {

namespace {

bool ReadExactly(FILE* file, void* out, size_t size) { return fread(out, 1, size, file) == size; }

}  // namespace

bool ContainerFile::ReadAt(uint64_t offset, void* out, size_t size) const {
  if (!file_ || !Inside(offset, size)) return false;
  if (fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return ReadExactly(file_, out, size);
}

// The parts follow one another: TZ head, header, page-file head, catalogue, page table. On false
// the members may be partly filled, so the caller should drop the object's content, as
// CWQBFile::Open does.
bool ContainerFile::Read(FILE* file, bool tz, unsigned char pageFileHead[kPageFileHeadBytes]) {
  file_ = file;
  pages_.clear();
  header_ = ContainerHeader();
  if (fseek(file_, 0, SEEK_END) != 0) return false;
  long end = ftell(file_);
  if (end < 0) return false;
  // Must be set before the first ReadAt, which checks ranges against it.
  length_ = static_cast<uint64_t>(end);
  base_ = 0;
  if (tz) {
    uint32_t magic = 0;
    if (!ReadAt(0, &magic, sizeof magic) || magic != kTzMagic) return false;
    base_ = kTzHeadBytes;
  }
  if (!ReadAt(base_, &header_, sizeof header_)) return false;
  if (!ReadAt(base_ + sizeof header_, pageFileHead, kPageFileHeadBytes)) return false;
  uint64_t table = base_ + sizeof header_ + kPageFileHeadBytes;
  if (HasCatalog()) {
    int32_t count = 0;
    // The item count is the last 4 bytes of the catalogue header. In a file without a TZ head the
    // catalogue starts at 80; with 10 items the page table follows at 80 + 132 + 3080 = 3292.
    if (!ReadAt(table + kCatalogHeaderBytes - 4, &count, sizeof count)) return false;
    uint64_t items = count > 0 ? static_cast<uint64_t>(count) * kCatalogItemBytes : 0;
    if (!Inside(table + kCatalogHeaderBytes, items)) return false;
    table += kCatalogHeaderBytes + items;
  }
  const size_t entryBytes = PageEntryBytes(header_);
  // Checked before the resize, so a damaged page count cannot ask for more entries than the file
  // could hold.
  if (!Inside(table, static_cast<uint64_t>(header_.pageCount) * entryBytes)) return false;
  pages_.resize(header_.pageCount);
  if (fseek(file_, static_cast<long>(table), SEEK_SET) != 0) return false;
  for (PageEntry& page : pages_) {
    // Below version 200 only 12 bytes are read into each entry; the glyph fields keep the zeros
    // that resize gave them.
    if (!ReadExactly(file_, &page, entryBytes)) return false;
  }
  return true;
}

bool ContainerFile::ReadCatalogHeader(void* out) const {
  return HasCatalog() &&
         ReadAt(base_ + sizeof header_ + kPageFileHeadBytes, out, kCatalogHeaderBytes);
}

// The count is checked against the file's length, not against the count in the catalogue header.
bool ContainerFile::ReadCatalogItems(int count, void* out) const {
  if (!HasCatalog() || count <= 0) return false;
  uint64_t at = base_ + sizeof header_ + kPageFileHeadBytes + kCatalogHeaderBytes;
  uint64_t bytes = static_cast<uint64_t>(count) * kCatalogItemBytes;
  if (!Inside(at, bytes) || bytes > SIZE_MAX) return false;
  return ReadAt(at, out, static_cast<size_t>(bytes));
}

// Callers without a buffer of their own pass SIZE_MAX, which leaves only the checks against the
// file.
bool ContainerFile::PageFits(int index, size_t bufferBytes) const {
  if (index < 0 || index >= PageCount()) return false;
  const PageEntry& page = pages_[index];
  return page.dataSize <= bufferBytes && PageEntryFits(page, HasGlyphImages(), length_);
}

// Records form a chain, each found from the one before. A stream at 1000 with 501 bytes puts the
// first record at 1500; if its data is 300 bytes at 1512, the next record is at 1812. A list
// shorter than the picture count means the chain broke.
std::vector<PagePicture> ContainerFile::PictureRecords(int index) const {
  std::vector<PagePicture> pictures;
  if (!PageFits(index, SIZE_MAX)) return pictures;
  const PageEntry& page = pages_[index];
  uint64_t at = FirstPictureRecordAt(page);
  for (int i = 0; i < page.pictureCount; ++i) {
    PagePicture picture = {};
    if (!ReadAt(at, &picture.record, sizeof picture.record)) break;
    picture.readable = PictureReadable(picture.record, length_);
    // A picture with unreadable data is still listed, marked as such, before the chain ends at it.
    pictures.push_back(picture);
    if (!NextPictureRecordAt(at, picture.record, length_, &at)) break;
  }
  return pictures;
}

std::vector<GlyphRecord> ContainerFile::GlyphRecords(int index) const {
  std::vector<GlyphRecord> glyphs;
  if (!HasGlyphImages() || !PageFits(index, SIZE_MAX)) return glyphs;
  const PageEntry& page = pages_[index];
  // PageFits has limited the count to kMaxPageImages, which bounds this allocation.
  glyphs.resize(page.glyphCount);
  if (!glyphs.empty() &&
      !ReadAt(page.glyphOffset, glyphs.data(), glyphs.size() * sizeof(GlyphRecord)))
    glyphs.clear();
  for (GlyphRecord& g : glyphs) {
    // The record keeps its place, so the indices of the others do not shift.
    if (!GlyphReadable(g, length_)) g.width = g.height = 0;
  }
  return glyphs;
}

}  // namespace wqb
