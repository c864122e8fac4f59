#include "NamedCharacters.h"

#include "CodePageTables.h"
#include "GlyphNames.h"

namespace pvx {

namespace {

const char16_t kMinus = 0x2212;

void AppendGb(char16_t c, std::string* gb) {
  if (c < 0x20) return;
  if (c < 0x80) {
    *gb += static_cast<char>(c);
    return;
  }
  if (const char* letters = LigatureLetters(c)) {
    *gb += letters;
    return;
  }
  if (c == kMinus) {
    *gb += '-';
    return;
  }
  const int code = UnicodeToGb(c);
  if (code == 0) {
    *gb += '?';
  } else if (code < 0x100) {
    *gb += static_cast<char>(code);
  } else {
    *gb += static_cast<char>(code >> 8);
    *gb += static_cast<char>(code & 0xFF);
  }
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

const char* LigatureLetters(char16_t c) {
  static const char* const kLetters[] = {"ff", "fi", "fl", "ffi", "ffl"};
  return c >= 0xFB00 && c <= 0xFB04 ? kLetters[c - 0xFB00] : nullptr;
}

bool AppendNamedCharacters(const char* glyphName, std::string* gb) {
  std::u16string chars;
  if (!GlyphNameToUnicode(glyphName, &chars)) return false;
  for (size_t i = 0; i < chars.size(); ++i) {
    // A character beyond the BMP has no GB code.
    if (IsHighSurrogate(chars[i]) && i + 1 < chars.size() && IsLowSurrogate(chars[i + 1])) {
      *gb += '?';
      ++i;
    } else {
      AppendGb(chars[i], gb);
    }
  }
  return true;
}

}  // namespace pvx
