// Where each character of a text command goes: one layout serves
// measuring, drawing and selecting, so that the three always agree. All
// lengths are logical units (20 per point) relative to the run's start.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "FontRecord.h"

struct LayoutParams {
  const FontRecord* font = nullptr;  // NULL: the page names no such font
  // Two-byte characters exist: a Chinese character set (code page 936 or
  // 950) and a font not drawn by the rasteriser.
  bool doubleByte = false;
  int direction = 1;       // 1 horizontal, 2 vertical
  float hem = 0, vem = 0;  // horizontal and vertical em
  float charSpacing = 0;   // Tc
  float wordSpacing = 0;   // Tw, for the single-byte code 32
  // The font's own width of a code in 1/1000 em (the rasteriser's or the
  // system font's), used when the document gives no widths; may be empty.
  std::function<int(unsigned char)> ownWidth;
  // A Latin font's glyph name of each code (256): each byte is one
  // character, copied as the characters its name stands for. NULL: the
  // bytes are GB text.
  const std::vector<std::string>* codeNames = nullptr;
  // Converts GB text in place to Big5: the decoded strings before they are
  // laid out, or a Latin font's copied text; may be empty.
  std::function<void(unsigned char*, int)> convert;
};

struct Glyph {
  int offset = 0;  // into the layout's text
  int length = 1;  // 1 or 2 bytes
  // What the character copies as: copyLength bytes of the layout's copied
  // text from copyOffset; none for a control byte or an unnamed code.
  int copyOffset = 0, copyLength = 0;
  float x = 0, y = 0;
  // Extent of the character itself along the writing direction (its
  // width, or the vertical em), spacing excluded.
  float advance = 0;
  bool selected = false;
};

struct TextLayout {
  std::string text;    // the decoded strings, one after the other
  std::string copied;  // what the characters copy as, one after the other
  std::vector<Glyph> glyphs;
  float endX = 0, endY = 0;  // the position after the run
  int direction = 1;         // 1 horizontal, 2 vertical
  float hem = 0, vem = 0;    // the ems it was laid out with
};

// The one test for a two-byte character: two-byte characters exist, the
// byte is a lead byte (0x81..0xFE) and a trail byte follows it.
bool IsDoubleByteAt(const unsigned char* s, int i, int length, bool doubleByte);

// Lays out a string (isArray false) or a "[...]" text array: its strings
// are decoded and laid out in turn, its numbers move the position by
// n / 1000 em (left when horizontal, down when vertical). Strings of a font
// whose Encoding is a Unicode or Big5 CMap are converted to GB first, so
// that the layout's text is always GB (or Big5 in the Big5 mode).
void LayoutRun(const LayoutParams& params, const char* run, int length, bool isArray,
               TextLayout* out);

// The selection of a page's text in logical units, y downward.
struct Selection {
  int left = 0, top = 0, right = 0, bottom = 0;
  int mode = 0;  // 0 between two points, 1 inside the rectangle
};

// Marks the characters of a run that the selection takes: (x, y) is the
// run's start on its baseline, height the character cell's height (a
// vertical run's column spans x .. x + height). Returns true when any
// character is taken.
bool SelectGlyphs(const Selection& selection, float x, float y, float height, TextLayout* layout);
