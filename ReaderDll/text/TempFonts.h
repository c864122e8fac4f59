// Font files the reader writes to the temporary folder: TrueType files
// added to the system and Type 1 programs for the rasteriser.
#pragma once

struct TempFontNode {
  char text[260];  // TrueType: full path; Type 1: name without folder or ".pfb"
  TempFontNode* next;
};

TempFontNode*& TempTrueTypeFonts();
TempFontNode*& TempType1Fonts();
// Puts text at the head of a list; 0 when it is too long or out of memory.
int AddTempFont(TempFontNode*& list, const char* text);
// Remove, delete and forget every file of the list; return 1. The
// TrueType one tells every top-level window when it removed any font,
// waiting at most a second for each and not at all for a hung one.
int DeleteTempTrueTypeFonts();
int DeleteTempType1Fonts();
