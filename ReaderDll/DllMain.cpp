// Library attach and detach: debug settings and the font resources. The
// library refuses to load when the Type 1 rasteriser cannot start.
#include <windows.h>

#include "DebugLog.h"
#include "FontResources.h"

namespace {

void LogWithTime(const char* what) {
  SYSTEMTIME t;
  GetLocalTime(&t);
  pvx::LogNote("%s(%d-%d-%d %d:%d:%d)", what, t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
               t.wSecond);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    pvx::InitDebugLog();
    if (!LoadFontResources(0)) {
      pvx::LogError("Reader.dll--t1lib cannot be initialised.");
      ReleaseFontResources(1);
      return FALSE;
    }
    pvx::LogNote("----------------------------------------------");
    LogWithTime("Reader.dll loading...");
  } else if (reason == DLL_PROCESS_DETACH) {
    ReleaseFontResources(0);
    LogWithTime("Reader.dll Freeing...");
  }
  return TRUE;
}
