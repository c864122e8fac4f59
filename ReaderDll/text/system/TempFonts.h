// Font files the reader writes to the temporary folder: TrueType files
// installed for this process only, and Type 1 programs for the rasteriser.
// Each list holds the full paths of files the library itself created.
#pragma once

#include <stddef.h>

struct TempFontNode {
  char text[260];  // full path
  TempFontNode* next;
};

TempFontNode*& TempTrueTypeFonts();
TempFontNode*& TempType1Fonts();
// Puts text at the head of a list; 0 when it is too long or out of memory.
int AddTempFont(TempFontNode*& list, const char* text);
// 1 when the list holds the path.
int HasTempFont(const TempFontNode* list, const char* path);

// Writes a font program for fontName into the temporary folder under the
// name that FontFileName gives (another free name when a file of that name
// exists that the library did not make) and keeps it in the list; a path
// the list already holds is reused without writing. 1 with *path set, 0
// when no file could be written.
int WriteTempFontFile(TempFontNode*& list, const char* fontName, const unsigned char* data,
                      size_t length, const char* extension, char (&path)[260]);
// Installs a TrueType file for this process only.
int InstallPrivateFont(const char* path);

// Remove (TrueType), delete and forget every file of the list; return 1.
int DeleteTempTrueTypeFonts();
int DeleteTempType1Fonts();
