// Widths of the fourteen standard fonts, which documents may name without
// a Widths array: by code in each font's built-in encoding (the standard
// encoding for the text faces) and by glyph name, in 1/1000 of the font size.
#pragma once

#include "FontRecord.h"

struct StandardGlyph {
  const char* name;
  short width;
};

struct StandardFont {
  const char* name;
  short widths[256];
  const StandardGlyph* glyphs;  // every glyph of the font, sorted by name
  int glyphCount;
};

const int kStandardFontCount = 14;
extern const StandardFont kStandardFonts[kStandardFontCount];

// The standard font a base font name stands for ("Arial,Bold" for
// Helvetica-Bold too), NULL for any other.
const StandardFont* FindStandardFont(const char* baseFont, int bold, int italic);
// Width of a glyph of the font by its name, 1/1000 of the font size; -1
// when the font has no such glyph.
int StandardGlyphWidth(const StandardFont& font, const char* glyphName);
// Gives a font without Widths the widths of its standard font, if any.
void ApplyStandardWidths(FontRecord* font);
