/*
 * Supplies widths to fonts that have none by matching their base font name to a built-in table.
 * The name is tried as it stands, then without spaces as an alias whose face the bold and italic
 * flags choose. Each code then takes its named glyph's width or, failing that, the table's width
 * for the code.
 */
#include <string.h>

#include <algorithm>

#include <string>

#include "StandardWidths.h"

namespace {

// Other names documents give the standard fonts.
struct Alias {
  const char* name;
  const char* family;  // Courier, Helvetica or Times
};
const Alias kAliases[] = {
    {"Arial", "Helvetica"},         {"ArialMT", "Helvetica"},   {"TimesNewRoman", "Times"},
    {"TimesNewRomanPSMT", "Times"}, {"Times", "Times"},         {"CourierNew", "Courier"},
    {"CourierNewPSMT", "Courier"},  {"Helvetica", "Helvetica"}, {"Courier", "Courier"}};

const StandardFont* ByName(const std::string& name) {
  for (const StandardFont& f : kStandardFonts)
    if (name == f.name) return &f;
  return nullptr;
}

}  // namespace

int StandardGlyphWidth(const StandardFont& font, const char* glyphName) {
  if (glyphName == nullptr) return -1;
  const StandardGlyph* end = font.glyphs + font.glyphCount;
  // The search needs the glyphs in strcmp order; it stops at the first name not below the wanted
  // one, so equality is still checked.
  const StandardGlyph* g =
      std::lower_bound(font.glyphs, end, glyphName, [](const StandardGlyph& a, const char* b) {
        return strcmp(a.name, b) < 0;
      });
  return g != end && strcmp(g->name, glyphName) == 0 ? g->width : -1;
}

const StandardFont* FindStandardFont(const char* baseFont, int bold, int italic) {
  if (const StandardFont* f = ByName(baseFont)) return f;
  std::string name = baseFont;
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  for (const Alias& a : kAliases) {
    if (name != a.name) continue;
    std::string family = a.family;
    if (family == "Times") {
      if (bold && italic) return ByName("Times-BoldItalic");
      if (bold) return ByName("Times-Bold");
      return ByName(italic ? "Times-Italic" : "Times-Roman");
    }
    // Bold and italic Arial gives "Helvetica-BoldOblique"; Times is handled apart because its
    // plain face has a suffix too.
    const char* style = bold && italic ? "-BoldOblique" : bold ? "-Bold" : italic ? "-Oblique" : "";
    return ByName(family + style);
  }
  return nullptr;
}

void ApplyStandardWidths(FontRecord* font) {
  if (font->hasWidths) return;
  const StandardFont* f = FindStandardFont(font->baseFont, font->bold, font->italic);
  if (!f) return;
  font->hasWidths = true;
  font->firstChar = 0;
  // The range 0 to 255 covers every code, so CodeWidth does not fall back to MissingWidth.
  font->lastChar = 255;
  // By the glyph each code names, else by the font's own encoding.
  for (int i = 0; i < 256; ++i) {
    int width = -1;
    if (!font->codeNames.empty() && !font->codeNames[i].empty())
      width = StandardGlyphWidth(*f, font->codeNames[i].c_str());
    // A glyph width of 0 is kept; only -1 falls back.
    font->widths[i] = width >= 0 ? width : f->widths[i];
  }
}
