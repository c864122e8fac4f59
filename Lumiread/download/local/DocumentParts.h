// The parts of a remote WQB or TZ document that the reader reads, copied
// range by range into a local copy at the offsets they have remotely.
// Every size and count is checked against the document's length.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "WQBReader/container/ContainerLayout.h"

namespace download {

// Copies ranges of the document into the local copy at the same offsets.
class RangeSource {
 public:
  virtual ~RangeSource() = default;
  // Copies `length` bytes at `offset`, and also into `keep` unless it is
  // null. True only when all of them arrived.
  virtual bool Copy(uint64_t offset, uint64_t length, void* keep) = 0;
};

// What the header parts say about the document.
struct DocumentTables {
  uint64_t length = 0;  // bytes of the whole document
  wqb::ContainerHeader header = {};
  std::vector<wqb::PageEntry> pages;  // glyph fields 0 below version 200
};

// Copies the header parts from the start of the document: the 136-byte
// head of a TZ document, the header, the page-file head, the catalogue
// (version 400 and above) and the page table, and fills `tables`. False
// when a copy fails (`error` stays empty) or the document cannot be a
// container of that length (`error` says why).
bool CopyHeaderParts(RangeSource& source, bool tz, uint64_t length, DocumentTables* tables,
                     std::string* error);

// Copies what the reader reads of page `index` (from 0): the whole 16-bit
// words of its stream, its chain of picture records with their data and,
// in version 200 documents, its glyph-image records and their rows.
// Parts the reader would not read (outside the document, a page beyond
// its limits) are not copied. False when a copy fails.
bool CopyPageParts(RangeSource& source, const DocumentTables& tables, int index);

}  // namespace download
