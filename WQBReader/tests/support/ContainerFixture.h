// Fixture writer for WQB and TZ containers: header, page-file head,
// catalogue, page table, page streams, picture records and data, and
// glyph-image records, laid out as the reader expects them.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "PageFixture.h"

namespace fixture {

// One picture of a page; empty data writes a record of size 0.
struct PictureData {
  uint32_t type = 0;  // 0 JBIG picture block, 1 JPEG stream
  std::string data;
};

// One glyph image: rows of a 1-bit bottom-up DIB, each padded to 4 bytes.
struct GlyphData {
  uint32_t code = 0;  // first byte * 256 + second byte
  uint16_t width = 0, height = 0;
  std::string rows;
};

struct ContainerPage {
  PageStream stream;
  std::vector<PictureData> pictures;
  uint16_t flag = 1;
  std::vector<GlyphData> glyphs;
};

struct CatalogEntry {
  std::string title;  // GB text
  std::string page;   // decimal text
  int32_t level = 1;
};

struct Container {
  bool tz = false;
  uint32_t tzMagic = 0x545A;
  uint32_t version = 400;
  uint32_t docType = 2;
  uint16_t width = 6133, height = 8676;  // page units, 1/742 inch
  std::vector<CatalogEntry> catalog;
  std::vector<ContainerPage> pages;
};

// The file's bytes.
std::string Bytes(const Container& c);

// Offsets of the layout's parts in Bytes(c).
uint32_t CatalogHeaderOffset(const Container& c);
uint32_t PageTableOffset(const Container& c);
uint32_t PageEntryBytes(const Container& c);

// Writes a little-endian u32 or u16 into bytes at offset.
void PutU32(std::string& bytes, size_t offset, uint32_t value);
void PutU16(std::string& bytes, size_t offset, uint16_t value);

// A bottom-up 1-bit row block of a glyph, all black.
std::string BlackGlyphRows(uint16_t width, uint16_t height);

}  // namespace fixture
