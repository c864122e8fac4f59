// The system font a text command is drawn with: an installed face of the
// font's name, else the Song face of the display code ("宋体", "細明體" in
// Big5 mode), its vertical form for vertical text.
#pragma once

#include <windows.h>

#include "Commands.h"
#include "FontRecord.h"

struct FontChoice {
  LOGFONTA font;
  int direction = 1;       // 1 horizontal, 2 vertical
  float hem = 0, vem = 0;  // horizontal and vertical em, logical units
  // The font's own face is installed with a GB or Big5 character set.
  bool chineseFace = false;
};

FontChoice MapFontName(const FontRecord* font, const Matrix& textMatrix, float size, int big5);
// Index of the installed face whose name, spaces removed, is the name
// (spaces removed); -1 when none.
int FindInstalledFont(const char* name);
// True for the character sets of code pages 936 and 950.
bool IsChineseCharSet(int charSet);
