// Widths of the fourteen standard fonts, which documents may name without
// a Widths array: by code in each font's built-in encoding (the standard
// encoding for the text faces), in 1/1000 of the font size.
#pragma once

#include "FontRecord.h"

struct StandardFont {
  const char* name;
  short widths[256];
};

const int kStandardFontCount = 14;
extern const StandardFont kStandardFonts[kStandardFontCount];

// The standard font a base font name stands for ("Arial,Bold" for
// Helvetica-Bold too), NULL for any other.
const StandardFont* FindStandardFont(const char* baseFont, int bold, int italic);
// Gives a font without Widths the widths of its standard font, if any.
void ApplyStandardWidths(FontRecord* font);
