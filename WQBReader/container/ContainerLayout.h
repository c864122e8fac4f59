// The layout of WQB and TZ containers, without Windows types: the records
// of the header, page table, pictures and glyph images, and the rules that
// find a page's parts. The reader and the viewer's downloader both follow
// these rules, so that the downloader fetches what the reader will read.
#pragma once

#include <stdint.h>

namespace wqb {

const uint32_t kTzMagic = 0x545A;
const long kTzHeadBytes = 136;
const uint32_t kScannedPagesType = 0x5A48;  // pages are scanned pictures
const int kMaxPageImages = 128;             // pictures, and glyph images, per page
const int kCatalogHeaderBytes = 132;
const int kCatalogItemBytes = 308;
const int kPageFileHeadBytes = 64;
const int kOldPageEntryBytes = 12;  // page-table entries below version 200

#pragma pack(push, 1)

struct ContainerHeader {
  uint32_t version;
  uint32_t unused;
  uint32_t pageCount;
  uint32_t docType;
};

// One page-table entry; files below version 200 store the first 12 bytes.
struct PageEntry {
  uint32_t dataOffset;  // the page's command stream
  uint32_t dataSize;    // bytes
  uint16_t pictureCount;
  uint16_t pageFlag;  // 0: a scanned-pages document takes the first picture's size
  uint32_t glyphCount;
  uint32_t glyphOffset;
};

// One picture of a page: type 0 a JBIG picture block, 1 a JPEG stream.
struct PictureBlockRecord {
  uint32_t type;
  uint32_t offset;
  uint32_t size;  // bytes; 0: no data
};

// One glyph image: the rows of a 1-bit bottom-up DIB.
struct GlyphRecord {
  uint32_t code;  // first byte * 256 + second byte
  uint32_t size;  // bytes of rows
  uint32_t offset;
  uint16_t height;  // pixels
  uint16_t width;
};

#pragma pack(pop)

static_assert(sizeof(ContainerHeader) == 16, "container header is 16 bytes");
static_assert(sizeof(PageEntry) == 20, "page entry is 20 bytes");
static_assert(sizeof(PictureBlockRecord) == 12, "picture record is 12 bytes");
static_assert(sizeof(GlyphRecord) == 16, "glyph record is 16 bytes");

// Bytes of one row of a 1-bit DIB `width` pixels wide.
inline uint32_t BilevelRowBytes(uint32_t width) { return (width + 31) / 32 * 4; }

// True when `size` bytes at `offset` lie inside a file of `length` bytes.
inline bool InsideFile(uint64_t offset, uint64_t size, uint64_t length) {
  return offset <= length && size <= length - offset;
}

inline bool HasCatalog(const ContainerHeader& h) { return h.version >= 400; }
inline bool HasGlyphImages(const ContainerHeader& h) { return h.version == 200; }
inline uint32_t PageEntryBytes(const ContainerHeader& h) {
  return h.version >= 200 ? sizeof(PageEntry) : kOldPageEntryBytes;
}

// True when the page's stream lies inside the file and its picture and
// glyph-image counts are within bounds; a page that fails this is never
// read.
inline bool PageEntryFits(const PageEntry& page, bool glyphImages, uint64_t length) {
  if (!InsideFile(page.dataOffset, page.dataSize, length)) return false;
  if (page.pictureCount > kMaxPageImages) return false;
  if (!glyphImages) return true;
  return page.glyphCount <= kMaxPageImages &&
         InsideFile(page.glyphOffset, static_cast<uint64_t>(page.glyphCount) * sizeof(GlyphRecord),
                    length);
}

// Bytes of the page's stream that are read: whole 16-bit words.
inline uint32_t PageStreamBytes(const PageEntry& page) { return page.dataSize / 2 * 2; }

// The first picture record stands right behind the stream's whole words.
inline uint64_t FirstPictureRecordAt(const PageEntry& page) {
  return static_cast<uint64_t>(page.dataOffset) + PageStreamBytes(page);
}

// True when the picture's data lies inside the file.
inline bool PictureReadable(const PictureBlockRecord& r, uint64_t length) {
  return r.size > 0 && InsideFile(r.offset, r.size, length);
}

// Where the record after `r` (read at `at`) stands: right behind `r` when
// it has no data, else right behind its data. False when the chain ends
// there, because `r`'s data, and so the next record, is not in the file.
inline bool NextPictureRecordAt(uint64_t at, const PictureBlockRecord& r, uint64_t length,
                                uint64_t* next) {
  if (r.size == 0) {
    *next = at + sizeof r;
    return true;
  }
  if (!PictureReadable(r, length)) return false;
  *next = static_cast<uint64_t>(r.offset) + r.size;
  return true;
}

// True when the glyph's rows can be read: a non-empty bitmap that holds
// them, inside the file.
inline bool GlyphReadable(const GlyphRecord& g, uint64_t length) {
  uint64_t bitmap = static_cast<uint64_t>(g.height) * BilevelRowBytes(g.width);
  return g.width != 0 && g.height != 0 && g.size <= bitmap && InsideFile(g.offset, g.size, length);
}

}  // namespace wqb
