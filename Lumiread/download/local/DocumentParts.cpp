/*
 * Walks the layout of a container and asks a RangeSource for the ranges a reader needs.
 * CopyHeaderParts has to run first, since CopyPageParts finds a page through the DocumentTables it
 * fills. Ranges whose content steers the walk are also kept in memory; the others pass null and go
 * to the copy alone.
 */
#include "DocumentParts.h"

#include <string.h>

#include <algorithm>
#include <new>

#include "ByteReader.h"

namespace download {

using wqb::InsideFile;

const uint32_t kEntriesPerPiece = 4096;  // page-table entries copied at a time

bool CopyHeaderParts(RangeSource& source, bool tz, uint64_t length, DocumentTables* tables,
                     std::string* error) {
  error->clear();
  *tables = DocumentTables();
  tables->length = length;
  uint64_t at = 0;
  if (tz) {
    unsigned char head[wqb::kTzHeadBytes];
    if (!InsideFile(0, sizeof head, length)) {
      *error = "the document is too short for a TZ document";
      return false;
    }
    if (!source.Copy(0, sizeof head, head)) return false;
    if (ByteReader(head, sizeof head).U32(0) != wqb::kTzMagic) {
      *error = "the document has no TZ head";
      return false;
    }
    at = sizeof head;
  }
  wqb::ContainerHeader& header = tables->header;
  const uint64_t fixedBytes = sizeof header + wqb::kPageFileHeadBytes;
  if (!InsideFile(at, fixedBytes, length)) {
    *error = "the document is too short for its header";
    return false;
  }
  if (!source.Copy(at, sizeof header, &header)) return false;
  // The page-file head has to be in the copy, but nothing here depends on its content, so it is
  // not kept.
  if (!source.Copy(at + sizeof header, wqb::kPageFileHeadBytes, nullptr)) return false;
  at += fixedBytes;
  if (wqb::HasCatalog(header)) {
    unsigned char catalog[wqb::kCatalogHeaderBytes];
    if (!InsideFile(at, sizeof catalog, length)) {
      *error = "the catalogue does not fit in the document";
      return false;
    }
    if (!source.Copy(at, sizeof catalog, catalog)) return false;
    at += sizeof catalog;
    // The item count is the last four bytes of the catalogue header. It is signed: read as
    // unsigned, -1 would claim over four billion items instead of none.
    const int32_t count = ByteReader(catalog, sizeof catalog).I32(sizeof catalog - 4);
    uint64_t items = count > 0 ? static_cast<uint64_t>(count) * wqb::kCatalogItemBytes : 0;
    if (!InsideFile(at, items, length)) {
      *error = "the catalogue does not fit in the document";
      return false;
    }
    if (items > 0 && !source.Copy(at, items, nullptr)) return false;
    at += items;
  }
  const uint32_t entryBytes = wqb::PageEntryBytes(header);
  // Widened before multiplying: 0x10000000 pages of 20 bytes make 5368709120, which 32 bits cannot
  // hold, and a wrapped product could pass the length test.
  const uint64_t tableBytes = static_cast<uint64_t>(header.pageCount) * entryBytes;
  if (!InsideFile(at, tableBytes, length)) {
    *error = "the page table does not fit in the document";
    return false;
  }
  // CopyPageParts takes an int index and casts the table's size to int, so larger counts could not
  // be addressed.
  if (header.pageCount > INT32_MAX) {
    *error = "the document has too many pages";
    return false;
  }
  // The table is taken in pieces, so that memory follows what arrives and
  // not what the header claims.
  std::vector<unsigned char> piece;
  for (uint32_t done = 0; done < header.pageCount;) {
    // 10000 pages are taken as 4096, 4096 and 1808 entries.
    uint32_t n = std::min<uint32_t>(header.pageCount - done, kEntriesPerPiece);
    piece.resize(static_cast<size_t>(n) * entryBytes);
    if (!source.Copy(at + static_cast<uint64_t>(done) * entryBytes, piece.size(), piece.data()))
      return false;
    try {
      for (uint32_t i = 0; i < n; ++i) {
        // Zeroed first, because an entry shorter than the struct leaves the struct's last fields
        // unwritten.
        wqb::PageEntry entry = {};
        memcpy(&entry, &piece[static_cast<size_t>(i) * entryBytes], entryBytes);
        tables->pages.push_back(entry);
      }
    } catch (const std::bad_alloc&) {
      *error = "the page table is too large";
      return false;
    }
    done += n;
  }
  return true;
}

bool CopyPageParts(RangeSource& source, const DocumentTables& tables, int index) {
  if (index < 0 || index >= static_cast<int>(tables.pages.size())) return false;
  const wqb::PageEntry& page = tables.pages[index];
  const uint64_t length = tables.length;
  const bool glyphImages = wqb::HasGlyphImages(tables.header);
  // Nothing to copy counts as success; false is kept for a failed copy or an index outside the
  // table.
  if (!wqb::PageEntryFits(page, glyphImages, length)) return true;  // never read
  if (!source.Copy(page.dataOffset, wqb::PageStreamBytes(page), nullptr)) return false;
  uint64_t at = wqb::FirstPictureRecordAt(page);
  // The page's count bounds the walk, so a chain that points back into itself still ends.
  for (int i = 0; i < page.pictureCount; ++i) {
    wqb::PictureBlockRecord record;
    // Ends the chain only; the glyph images below are still copied.
    if (!InsideFile(at, sizeof record, length)) break;
    if (!source.Copy(at, sizeof record, &record)) return false;
    if (wqb::PictureReadable(record, length) && !source.Copy(record.offset, record.size, nullptr))
      return false;
    // The next record lies behind the data this one points to, not behind the record: data at 5000
    // of 100 bytes puts it at 5100.
    if (!wqb::NextPictureRecordAt(at, record, length, &at)) break;
  }
  if (!glyphImages || page.glyphCount == 0) return true;
  // The records are kept because they tell where the rows lie, which the loop below copies one
  // glyph at a time.
  std::vector<wqb::GlyphRecord> glyphs(page.glyphCount);
  if (!source.Copy(page.glyphOffset, glyphs.size() * sizeof(wqb::GlyphRecord), glyphs.data()))
    return false;
  for (const wqb::GlyphRecord& g : glyphs) {
    if (wqb::GlyphReadable(g, length) && !source.Copy(g.offset, g.size, nullptr)) return false;
  }
  return true;
}

}  // namespace download
