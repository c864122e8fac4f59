// Writes the seeds of the charstring fuzz target into a folder: every
// glyph program of the fixture fonts given, decrypted, behind the font's
// first subroutines.
#include <stdio.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "Type1Font.h"

namespace {

bool ReadAll(const char* path, std::vector<uint8_t>* out) {
  FILE* f = fopen(path, "rb");
  if (!f) return false;
  uint8_t chunk[65536];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;)
    out->insert(out->end(), chunk, chunk + n);
  fclose(f);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  // The result is not checked, so an existing folder is reused; an unusable one shows when fopen
  // fails below.
  mkdir(argv[1], 0755);
  int written = 0;
  for (int a = 2; a < argc; ++a) {
    std::vector<uint8_t> bytes;
    t1::Type1Font font;
    if (!ReadAll(argv[a], &bytes) || !t1::ParseType1Font(bytes.data(), bytes.size(), &font))
      continue;
    int n = 0;
    for (const auto& glyph : font.charStrings) {
      // Takes at most 24 glyphs of each font, the first in name order because the map is sorted.
      if (n++ >= 24) break;
      // The fuzz target takes this byte modulo 8, so a count of at most 7 reads back unchanged.
      std::string seed(1, char(font.subrs.size() < 7 ? font.subrs.size() : 7));
      for (size_t i = 0; i < font.subrs.size() && i < 7; ++i) {
        // The length has to fit one byte: a subroutine of 300 bytes is cut to its first 255.
        const size_t length = font.subrs[i].size() < 255 ? font.subrs[i].size() : 255;
        seed += char(length);
        seed.append(font.subrs[i].begin(), font.subrs[i].begin() + length);
      }
      seed.append(glyph.second.begin(), glyph.second.end());
      // The argument's index keeps glyphs of the same name from different fonts apart.
      const std::string path = std::string(argv[1]) + "/" + std::to_string(a) + "_" + glyph.first;
      FILE* f = fopen(path.c_str(), "wb");
      if (!f) return 1;
      fwrite(seed.data(), 1, seed.size(), f);
      fclose(f);
      ++written;
    }
  }
  return written > 0 ? 0 : 1;
}
