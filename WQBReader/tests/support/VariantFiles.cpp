/*
 * Writes the same two-page document once for each variant, so that tests can expect equal text and
 * positions whichever way a file is read. The page streams are built from kPages, which also
 * answers SampleCharacters and SampleText, so the files and the expected values cannot drift
 * apart.
 */
#include "VariantFiles.h"

#include "PageFixture.h"

namespace fixture {

namespace {

const std::vector<std::vector<PlacedChar>> kPages = {
    {{0xB0A1, 742, 742},
     {0xD6D0, 1000, 742},
     {0xCEC4, 742, 1113},
     {0xFDA1, 1000, 1113},
     {0xD7D6, 1258, 1113}},
    {{0xB5E4, 1484, 2226}},
};

// Type size, then the characters line by line; page 0 also carries a
// picture record named "FIG1.BMP" an inch square at (2, 2) inches.
PageStream Page(int page) {
  PageStream s;
  s.Cmd(0x8070, {kSampleTypeSize}).Cmd(0x8071, {kSampleTypeSize});
  // Starting at -1 makes the first character set its line; after that 0x8001 is written only when
  // y changes, twice for the five characters of page 0.
  int y = -1;
  for (const PlacedChar& c : kPages[page]) {
    if (c.y != y) s.Cmd(0x8001, {static_cast<uint16_t>(y = c.y)});
    s.Char(static_cast<uint16_t>(c.x), c.code);
  }
  if (page == 0) {
    // Five operand words come before the name, which fills eight words with one character each.
    s.Words({0x800A, 7, 1484, 1484, 742, 742, 'F', 'I', 'G', '1', '.', 'B', 'M', 'P'});
  }
  return s.EndPage();
}

PageStream Document() {
  PageStream s;
  s.Words(Page(0).words()).Words(Page(1).words()).EndDocument();
  return s;
}

}  // namespace

std::vector<VariantFile> WriteVariantFiles(const std::string& prefix) {
  std::vector<VariantFile> files;
  // A headerless stream gives its page size and origin in its first words.
  PageStream headerless;
  // The second word of each pair counts: width, height, then the origin, here 0 and 0 as the
  // file's entry below says.
  headerless.Words({0x801E, kSampleWidth, 0x801E, kSampleHeight, 0x801E, 0, 0x801E, 0});
  headerless.Words(Document().words());
  files.push_back({0, Write(prefix + "_0.S2", Head(), headerless), 0, 0});
  Head head;
  head.width = kSampleWidth, head.height = kSampleHeight;
  head.originX = kSampleOriginX, head.originY = kSampleOriginY;
  const struct {
    int variant;
    Family family;
    const char* extension;
  } kinds[] = {{1, Family::kFirst, ".S2"},
               {2, Family::kFirst, ".dat"},
               {3, Family::kSecond, ".dat"},
               {4, Family::kOther, ".PS2"}};
  for (const auto& k : kinds) {
    head.family = k.family;
    std::string bytes = Bytes(head, Document());
    // Replaces the version characters and the zero behind them, so the magic fills all 12 bytes.
    if (k.family == Family::kSecond) bytes.replace(8, 4, "6.00");
    const std::string name = prefix + "_" + std::to_string(k.variant) + k.extension;
    files.push_back({k.variant, Write(name, bytes), kSampleOriginX, kSampleOriginY});
  }
  return files;
}

// The page is not checked and must be 0 or 1.
std::vector<PlacedChar> SampleCharacters(int page) { return kPages[page]; }

std::string SampleText(int page) {
  std::string text;
  for (const PlacedChar& c : kPages[page]) {
    text += static_cast<char>(c.code >> 8);
    text += static_cast<char>(c.code & 0xFF);
  }
  return text;
}

}  // namespace fixture
