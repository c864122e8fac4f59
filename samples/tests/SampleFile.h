// Reads the sample document's container for the tests: header, page-file
// head, catalogue, page table, each page's command stream and picture
// records. Every offset and size is checked against the file.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace sample {

// Where the build writes the document, relative to bin/, the folder the
// test programs run in.
extern const char kPath[];

struct Header {
  uint32_t version, unused, pageCount, docType;
};

struct CatalogueItem {
  std::string title;  // GB text up to the NUL
  std::string page;
  int32_t level;
};

struct PictureRecord {
  uint32_t type, offset, size;
  uint32_t at;  // where the record stands in the file
};

struct Page {
  uint32_t offset, size;
  uint16_t pictureCount, flag;
  uint32_t glyphCount, glyphOffset;
  std::vector<uint16_t> words;  // the command stream
  std::vector<PictureRecord> pictures;
};

struct Document {
  std::vector<unsigned char> bytes;
  Header header;
  std::vector<unsigned char> head;             // 64 bytes
  uint16_t pageWidth, pageHeight;              // 1/742 inch
  std::vector<unsigned char> catalogueHeader;  // 132 bytes
  int32_t catalogueCount;
  std::vector<CatalogueItem> catalogue;
  uint32_t pageTableAt;
  std::vector<Page> pages;
};

// Parses a version 400 document (no TZ head); false with a reason in
// *error when any part lies outside the file.
bool Parse(const std::vector<unsigned char>& bytes, Document* doc, std::string* error);

// Reads and parses the file at path.
bool Load(const std::string& path, Document* doc, std::string* error);

}  // namespace sample
