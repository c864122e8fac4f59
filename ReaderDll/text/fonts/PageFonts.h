// The font records of the current page's font list, one per font object;
// a record stays while later pages name the same object.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "ContentDocument.h"
#include "FontLoader.h"
#include "FontRecord.h"

class PageFonts {
 public:
  // Loads the records of the fonts the list names that are not loaded
  // yet and drops the others.
  void Update(PdfDocument& doc, const std::vector<pvx::ResourceEntry>& fonts,
              FontPrograms& programs);
  // NULL when entry is NULL or its font is not loaded.
  FontRecord* Find(const pvx::ResourceEntry* entry);
  void Clear() { records_.clear(); }

 private:
  std::map<int, std::unique_ptr<FontRecord>> records_;  // by object number
};
