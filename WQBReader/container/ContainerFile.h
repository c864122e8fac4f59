// The container of WQB and TZ documents, without Windows types: header,
// catalogue, page table, and the picture and glyph-image records of a
// page, every size and offset checked against the file's length.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <vector>

#include "WQBReaderApi.h"

namespace wqb {

const uint32_t kTzMagic = 0x545A;
const long kTzHeadBytes = 136;
const uint32_t kScannedPagesType = 0x5A48;  // pages are scanned pictures
const int kMaxPageImages = 128;             // pictures, and glyph images, per page
const int kCatalogHeaderBytes = 132;
const int kCatalogItemBytes = 308;
const int kPageFileHeadBytes = 64;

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

// Where a page's picture i lies: the record, and whether its data can be
// read (inside the file). Records past a damaged one are not reachable.
struct PagePicture {
  PictureBlockRecord record;
  bool readable;
};

// Bytes of one row of a 1-bit DIB `width` pixels wide.
inline uint32_t BilevelRowBytes(uint32_t width) { return (width + 31) / 32 * 4; }

class WQBREADER_API ContainerFile {
 public:
  // Reads the header, page-file head and page table of the open file
  // (not owned). `tz`: a 136-byte head with the magic comes first.
  // False when the file is not a container or its tables do not fit.
  bool Read(FILE* file, bool tz, unsigned char pageFileHead[kPageFileHeadBytes]);

  const ContainerHeader& Header() const { return header_; }
  // 136 when a TZ head comes first, else 0.
  long HeadBytes() const { return base_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  const PageEntry& Page(int index) const { return pages_[index]; }
  bool HasCatalog() const { return header_.version >= 400; }
  bool HasGlyphImages() const { return header_.version == 200; }

  // The 132-byte catalogue header; false without a catalogue.
  bool ReadCatalogHeader(void* out) const;
  // `count` items of 308 bytes; false without a catalogue, for count <= 0
  // or when the file does not hold them.
  bool ReadCatalogItems(int count, void* out) const;

  // True when page `index` exists, its stream lies inside the file and
  // fits `bufferBytes`, and its picture and glyph counts are in bounds.
  bool PageFits(int index, size_t bufferBytes) const;
  // The page's picture records in order (as many as its picture count).
  std::vector<PagePicture> PictureRecords(int index) const;
  // The page's glyph-image records (none outside version 200 files);
  // a record whose rows do not lie inside the file or exceed its bitmap
  // gets width and height 0 (no image).
  std::vector<GlyphRecord> GlyphRecords(int index) const;
  // Reads `size` bytes at `offset`; false when they are not all there.
  bool ReadAt(uint64_t offset, void* out, size_t size) const;
  uint64_t Length() const { return length_; }
  // Reads from then on through another handle on the same file (not owned).
  void Reattach(FILE* file) { file_ = file; }

 private:
  bool Inside(uint64_t offset, uint64_t size) const {
    return offset <= length_ && size <= length_ - offset;
  }

  FILE* file_ = nullptr;
  uint64_t length_ = 0;
  long base_ = 0;  // 136 in a TZ file
  ContainerHeader header_ = {};
  std::vector<PageEntry> pages_;
};

}  // namespace wqb
