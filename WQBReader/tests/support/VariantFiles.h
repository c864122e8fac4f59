// Typeset page files of the five variants holding the same two pages, for
// the page-file API and the alternative reader: characters at known page
// positions, one picture record and one supplementary character.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace fixture {

struct VariantFile {
  int variant;       // the page document's type for this file
  std::string path;  // written in the temporary folder
  int originX, originY;
};

// Page size and the origin of the files with a head (page units).
const uint16_t kSampleWidth = 6133, kSampleHeight = 8676;
const uint16_t kSampleOriginX = 100, kSampleOriginY = 50;

// Writes the sample once per variant, under names starting with `prefix`:
// variant 0 a headerless ".S2", 1 a ".S2" of the first family, 2 a first-
// family file of another extension, 3 a second-family file (version text
// "6.00"), 4 a ".PS2" file without a family.
std::vector<VariantFile> WriteVariantFiles(const std::string& prefix);

// A character of the sample: its code and page position (pen position of
// its x-word and the y of the last 0x8001).
struct PlacedChar {
  uint16_t code;
  int x, y;
};

// The characters of page 0 or 1 in stream order.
std::vector<PlacedChar> SampleCharacters(int page);

// GB text of page 0 or 1 in stream order.
std::string SampleText(int page);

// Type size of the sample's characters, 1/289 inch.
const uint16_t kSampleTypeSize = 100;

}  // namespace fixture
