// Writes HOV documents for the tests: header, block, objects and the object
// table in chunks, page lists chained in order. Fields the reader does not
// interpret are written as zero.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "TestFiles.h"

typedef std::vector<uint8_t> Bytes;

const uint16_t kHovFontType = 13;

struct HovResource {
  uint16_t type;  // kHovFontType for a font
  uint16_t object;
  std::string name;  // at most 8 bytes
};

class HovWriter {
 public:
  // Objects are numbered from 1 in the order they are added.
  uint16_t AddObject(const Bytes& body);
  // An object whose head carries another number than its table position.
  uint16_t AddObjectNumbered(const Bytes& body, uint16_t headNumber);
  // LOGFONTA with the given height, weight and face bytes (system code page).
  uint16_t AddFont(int32_t height, int32_t weight, const std::string& face);
  uint16_t AddContent(const std::string& text);
  uint16_t AddPage(uint16_t width, uint16_t height, uint16_t content,
                   const std::vector<HovResource>& resources = {});
  // Page-list objects chained in the given order; the first becomes the
  // block's first page list and the page count their total unless set.
  void SetPageLists(const std::vector<std::vector<uint16_t>>& lists);
  // A single page-list object with an explicit next number; returns it.
  uint16_t AddPageList(uint16_t next, const std::vector<uint16_t>& pages);

  std::string magic = std::string("WQB SE\0", 7);
  uint32_t version = 1;
  int pageCount = -1;          // -1: the pages of the page lists
  int objectCount = -1;        // -1: the objects added
  uint16_t firstPageList = 0;  // set by SetPageLists
  // Entries per object-table chunk, in table order; the rest go in a last
  // chunk. Chunks are written in reverse file order to test the chaining.
  std::vector<int> chunkSizes;

  Bytes Build();
  // File offsets of the last Build.
  uint32_t ObjectOffset(uint16_t n) const { return offsets_[n]; }
  uint32_t FirstChunkOffset() const { return firstChunk_; }

 private:
  std::vector<Bytes> objects_;  // [0] unused: numbers start at 1
  std::vector<uint16_t> headNumbers_;
  std::vector<uint32_t> offsets_;
  uint32_t firstChunk_ = 0;
  int listedPages_ = 0;
};

// Packed 24-bit bitmap, bottom-up; colours are 0xRRGGBB, rows[0] the top row.
Bytes MakeDib24(const std::vector<std::vector<uint32_t>>& rows);

// Little-endian writers.
void Put16(Bytes& b, uint16_t v);
void Put32(Bytes& b, uint32_t v);
void Poke16(Bytes& b, size_t at, uint16_t v);
void Poke32(Bytes& b, size_t at, uint32_t v);
