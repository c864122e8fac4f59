// Reads the debug settings from "debug.ini" beside the running program.
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "DebugLog.h"

namespace {

// The last backslash that is not the trail byte of a double-byte character
// (code page 936 trail bytes include 0x5C).
char* LastBackslash(char* path) {
  char* last = nullptr;
  for (char* p = path; *p; ++p) {
    if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1])
      ++p;
    else if (*p == '\\')
      last = p;
  }
  return last;
}

}  // namespace

void ReadDebugSettings() {
  DebugSettings& s = Debug();
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  if (n == 0 || n >= sizeof path) return;
  snprintf(s.programPath, sizeof s.programPath, "%s", path);
  char defaultLog[sizeof s.logFileName];
  snprintf(defaultLog, sizeof defaultLog, "%s.log", path);

  // The folder keeps its backslash, so a root folder gives "C:\debug.ini".
  char* slash = LastBackslash(path);
  if (!slash) return;
  slash[1] = 0;
  char ini[MAX_PATH + 16];
  snprintf(ini, sizeof ini, "%sdebug.ini", path);

  s.level = GetPrivateProfileIntA("Debug", "Level", 0, ini);
  GetPrivateProfileStringA("Debug", "LogFileName", defaultLog, s.logFileName, sizeof s.logFileName,
                           ini);
  s.saveStream = GetPrivateProfileIntA("Debug", "SaveStream", 0, ini);
}

void InitDebugLog() { ReadDebugSettings(); }
