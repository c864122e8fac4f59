// Draws one text command of the interpreter, or only measures it and
// collects what a selection takes: through a system font, or glyph by
// glyph through the Type 1 rasteriser for an embedded Type 1 font.
#pragma once

#include <windows.h>

#include <string>

#include "Commands.h"
#include "CopiedText.h"
#include "FontRecord.h"
#include "TextLayout.h"

struct TextCommand {
  const TextRecord* text = nullptr;
  const char* string = nullptr;  // the string or "[...]" array, text->length bytes
  // The string with its control escapes kept, for a Latin font; may be NULL.
  const std::string* stringWithControls = nullptr;
  FontRecord* font = nullptr;    // NULL: the page names no such font
  float fontSize = 0;
  PdfColor fill = 0;
  int big5 = 0;
  float resolutionX = 96, resolutionY = 96;  // device pixels per inch, zoomed
  const Selection* selection = nullptr;      // NULL: no selection is active
  CopiedText* copied = nullptr;              // receives the selected text
};

struct TextAdvance {
  float x = 0, y = 0;  // logical units
};

// top: the page's top in points. Returns the run's advance, to be added to
// the text advance.
TextAdvance DrawTextObject(HDC dc, int top, bool draw, const TextCommand& c);
