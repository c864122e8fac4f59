// Library attach and detach: debug settings, installed fonts, temporary
// font files.
#include <windows.h>

#include "DebugLog.h"
#include "FontTable.h"
#include "TempFonts.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    InitDebugLog();
    BuildInstalledFontTable();
  } else if (reason == DLL_PROCESS_DETACH) {
    DeleteTempTrueTypeFonts();
    DeleteTempType1Fonts();
    FreeInstalledFontTable();
  }
  return TRUE;
}
