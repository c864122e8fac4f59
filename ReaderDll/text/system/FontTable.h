// Process-wide copy of the installed font faces (every face in every
// character set), built when the library is attached.
#pragma once

#include <windows.h>

struct InstalledFonts {
  LOGFONTA* fonts = nullptr;  // owned, count records
  int count = 0;
};

InstalledFonts& InstalledFontTable();
void BuildInstalledFontTable();
void FreeInstalledFontTable();
