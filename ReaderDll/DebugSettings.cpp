// Reads the debug settings from "debug.ini" beside the running program.
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "DebugLog.h"

void InitDebugLog() {
  DebugSettings& s = Debug();
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  if (n == 0 || n >= sizeof path) return;
  snprintf(s.programPath, sizeof s.programPath, "%s", path);
  char defaultLog[sizeof s.logFileName];
  snprintf(defaultLog, sizeof defaultLog, "%s.log", path);

  char* slash = strrchr(path, '\\');
  if (!slash) return;
  *slash = 0;
  char ini[MAX_PATH + 16];
  snprintf(ini, sizeof ini, strlen(path) < 4 ? "%sdebug.ini" : "%s\\debug.ini", path);

  s.level = GetPrivateProfileIntA("Debug", "Level", 0, ini);
  GetPrivateProfileStringA("Debug", "LogFileName", defaultLog, s.logFileName, sizeof s.logFileName,
                           ini);
  s.saveStream = GetPrivateProfileIntA("Debug", "SaveStream", 0, ini);
}
