/*
 * Turns glyph names into UTF-16 text and gives the glyph names of the three base encodings.
 * GlyphNameToUnicode cuts a name into components and tries the glyph list, then the "uni" form,
 * then the "u" form on each, collecting the units in a local string. The base encoding functions
 * are separate: one finds an encoding by its name, the other reads a code's glyph name from the
 * table. The tables are constant, so calls share no changing state.
 */
#include "GlyphNames.h"

#include <string.h>

#include <algorithm>
#include <string_view>

#include "PdfChars.h"

namespace pvx {

namespace {

struct GlyphListEntry {
  const char* name;
  char16_t units[4];  // zero after the last
};

// Must stay sorted by name in byte order, because FromGlyphList searches it by halves.
const GlyphListEntry kGlyphList[] = {
#include "tables/GlyphList.inc"
};

const char* const kBaseEncodings[3][256] = {
#include "tables/BaseEncodings.inc"
};

// Glyph names spell hexadecimal digits in upper case only.
int HexDigit(char c) { return c >= 'a' && c <= 'f' ? -1 : pdfchars::HexValue(c); }

// The value of upper-case hexadecimal digits (at most six), -1 if any is not.
long HexValue(std::string_view digits) {
  long value = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    if (d < 0) return -1;
    value = value << 4 | d;
  }
  return value;
}

bool IsSurrogate(long c) { return c >= 0xD800 && c <= 0xDFFF; }

void AppendUtf16(long c, std::u16string* out) {
  if (c > 0xFFFF) {
    // U+1D11E leaves 0xD11E here; its top bits 0x34 give D834 and its low ten bits 0x11E give
    // DD1E.
    c -= 0x10000;
    out->push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out->push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  } else {
    out->push_back(static_cast<char16_t>(c));
  }
}

bool FromGlyphList(std::string_view component, std::u16string* out) {
  const GlyphListEntry* end = kGlyphList + sizeof(kGlyphList) / sizeof(kGlyphList[0]);
  const GlyphListEntry* e = std::lower_bound(
      kGlyphList, end, component,
      [](const GlyphListEntry& a, std::string_view b) { return std::string_view(a.name) < b; });
  if (e == end || component != e->name) return false;
  // An entry with four units has no zero, so the array's length ends the loop.
  for (char16_t u : e->units) {
    if (u == 0) break;
    out->push_back(u);
  }
  return true;
}

// "uni" and groups of four digits, each a BMP character but a surrogate.
bool FromUni(std::string_view component, std::u16string* out) {
  if (component.size() <= 3 || component.substr(0, 3) != "uni") return false;
  std::string_view digits = component.substr(3);
  if (digits.size() % 4 != 0) return false;
  // Collected aside so that a bad later group leaves *out untouched.
  std::u16string units;
  for (size_t i = 0; i < digits.size(); i += 4) {
    long c = HexValue(digits.substr(i, 4));
    if (c < 0 || IsSurrogate(c)) return false;
    units.push_back(static_cast<char16_t>(c));
  }
  out->append(units);
  return true;
}

// "u" and four to six digits, a character up to 10FFFF but a surrogate.
bool FromU(std::string_view component, std::u16string* out) {
  if (component.size() < 5 || component.size() > 7 || component[0] != 'u') return false;
  long c = HexValue(component.substr(1));
  if (c < 0 || c > 0x10FFFF || IsSurrogate(c)) return false;
  AppendUtf16(c, out);
  return true;
}

}  // namespace

bool GlyphNameToUnicode(const char* name, std::u16string* out) {
  if (name == nullptr || out == nullptr) return false;
  std::string_view rest(name);
  // A suffix from the first dot on is dropped: "a.sc" reads as "a", and ".notdef" leaves an empty
  // name.
  rest = rest.substr(0, rest.find('.'));
  std::u16string text;
  for (;;) {
    size_t underscore = rest.find('_');
    std::string_view component = rest.substr(0, underscore);
    // The first form that matches wins. A component that matches none adds nothing, and the others
    // still count.
    if (!FromGlyphList(component, &text) && !FromUni(component, &text)) FromU(component, &text);
    if (underscore == std::string_view::npos) break;
    rest.remove_prefix(underscore + 1);
  }
  if (text.empty()) return false;
  out->append(text);
  return true;
}

// The slash is optional and the match exact. out may be null when the caller just wants to know
// whether the name is a base encoding.
bool BaseEncodingOfName(const char* name, BaseEncoding* out) {
  if (name == nullptr) return false;
  if (name[0] == '/') ++name;
  static const struct {
    const char* name;
    BaseEncoding encoding;
  } kNames[] = {{"StandardEncoding", BaseEncoding::kStandard},
                {"MacRomanEncoding", BaseEncoding::kMacRoman},
                {"WinAnsiEncoding", BaseEncoding::kWinAnsi}};
  for (const auto& n : kNames) {
    if (strcmp(name, n.name) != 0) continue;
    if (out != nullptr) *out = n.encoding;
    return true;
  }
  return false;
}

const char* BaseEncodingName(BaseEncoding encoding, unsigned char code) {
  unsigned index = static_cast<unsigned>(encoding);
  if (index >= sizeof(kBaseEncodings) / sizeof(kBaseEncodings[0])) return nullptr;
  return kBaseEncodings[index][code];
}

}  // namespace pvx
