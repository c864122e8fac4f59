/*
 * Turns a glyph name into characters, and those into GB bytes for copied text.
 * AppendNamedCharacters works on the result of NamedCharacters, so ligatures reach it already
 * split into letters.
 */
#include "NamedCharacters.h"

#include "CodePageTables.h"
#include "GlyphNames.h"

namespace pvx {

namespace {

const char16_t kMinus = 0x2212;

}  // namespace

bool NamedCharacters(const char* glyphName, std::u16string* out) {
  static const char* const kLigatures[] = {"ff", "fi", "fl", "ffi", "ffl"};
  std::u16string chars;
  if (!GlyphNameToUnicode(glyphName, &chars)) return false;
  for (char16_t c : chars) {
    // The code's distance from U+FB00 is the index: U+FB03 gives 3, "ffi".
    if (c >= 0xFB00 && c <= 0xFB04) {
      for (const char* l = kLigatures[c - 0xFB00]; *l; ++l) out->push_back(*l);
    } else {
      out->push_back(c);
    }
  }
  return true;
}

bool AppendNamedCharacters(const char* glyphName, std::string* gb) {
  std::u16string chars;
  if (!NamedCharacters(glyphName, &chars)) return false;
  for (size_t i = 0; i < chars.size(); ++i) {
    const char16_t c = chars[i];
    if (c < 0x20) continue;
    if (c == kMinus) {
      *gb += '-';
    } else if (IsHighSurrogate(c) && i + 1 < chars.size() && IsLowSurrogate(chars[i + 1])) {
      *gb += '?';  // beyond the BMP, so no GB code
      ++i;
    } else {
      AppendGbCharacter(c, gb);
    }
  }
  return true;
}

}  // namespace pvx
