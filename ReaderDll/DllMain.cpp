// Library attach and detach: debug settings, installed fonts, temporary
// font files.
#include <windows.h>

#include "DebugLog.h"
#include "FontTable.h"
#include "TempFonts.h"

namespace {

void LogWithTime(const char* what) {
  SYSTEMTIME t;
  GetLocalTime(&t);
  LogNote("%s(%d-%d-%d %d:%d:%d)", what, t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    InitDebugLog();
    BuildInstalledFontTable();
    LogNote("----------------------------------------------");
    LogWithTime("Reader.dll loading...");
  } else if (reason == DLL_PROCESS_DETACH) {
    DeleteTempTrueTypeFonts();
    DeleteTempType1Fonts();
    FreeInstalledFontTable();
    LogWithTime("Reader.dll Freeing...");
  }
  return TRUE;
}
