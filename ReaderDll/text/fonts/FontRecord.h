// One font of a page's font list, as read from its font dictionary, its
// descriptor and its descendant fonts. Numbers are read as integers.
#pragma once

#include <string>
#include <vector>

struct FontRecord {
  int bold = 0, missingWidth = 0, stemV = 0, stemH = 0, italicAngle = 0, italic = 0;
  int capHeight = 0, xHeight = 0, ascent = 0, descent = 0, leading = 0, maxWidth = 0;
  int avgWidth = 0, charSet = 0;
  char baseFont[100] = "";  // subset prefix and style removed
  char fontName[100] = "";  // the descriptor's, the same way
  char encoding[100] = "";  // the Encoding value's text
  int firstChar = 0, lastChar = 0;
  bool hasWidths = false;
  int widths[256] = {};   // by code, 1/1000 of the font size
  bool type1 = false;     // Subtype contains "Type1"
  bool trueType = false;  // the font's own Subtype is TrueType
  // Glyph name of each code (256, "" where none) for a font read one byte
  // a character: every Type 1 font, and a TrueType font whose Encoding is
  // a base encoding's name or a dictionary. Empty: the codes are GB bytes.
  std::vector<std::string> codeNames;
  // An embedded Type 1 program of this font is in a temporary file.
  bool embeddedType1 = false;
  char type1Path[260] = "";
  int t1Id = -1;  // the rasteriser's id, -1 before the first use
};

// Width of a code in 1/1000 of the font size: Widths within FirstChar
// .. LastChar, MissingWidth outside them, AvgWidth without Widths.
int CodeWidth(const FontRecord& font, unsigned char code);
