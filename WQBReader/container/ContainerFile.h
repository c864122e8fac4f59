// The container of WQB and TZ documents, without Windows types: header,
// catalogue, page table, and the picture and glyph-image records of a
// page, every size and offset checked against the file's length.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <vector>

#include "ContainerLayout.h"
#include "WQBReaderApi.h"

namespace wqb {

// Where a page's picture i lies: the record, and whether its data can be
// read (inside the file). Records past a damaged one are not reachable.
struct PagePicture {
  PictureBlockRecord record;
  bool readable;
};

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
  bool HasCatalog() const { return wqb::HasCatalog(header_); }
  bool HasGlyphImages() const { return wqb::HasGlyphImages(header_); }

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
  bool Inside(uint64_t offset, uint64_t size) const { return InsideFile(offset, size, length_); }

  FILE* file_ = nullptr;
  uint64_t length_ = 0;
  long base_ = 0;  // 136 in a TZ file
  ContainerHeader header_ = {};
  std::vector<PageEntry> pages_;
};

}  // namespace wqb
