// Reads the debug settings from "debug.ini" beside the running program.
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "DebugIni.h"
#include "DebugIniValues.h"
#include "DebugLog.h"

namespace pvx {

namespace {

// The last backslash that is not the trail byte of a double-byte character
// (code page 936 trail bytes include 0x5C).
const char* LastBackslash(const char* path) {
  const char* last = nullptr;
  for (const char* p = path; *p; ++p) {
    if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1])
      ++p;
    else if (*p == '\\')
      last = p;
  }
  return last;
}

}  // namespace

void ReadDebugSettings() {
  pvx::DebugSettings& s = Debug();
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  if (n == 0 || n >= sizeof path) return;
  snprintf(s.programPath, sizeof s.programPath, "%s", path);
  char defaultLog[sizeof s.logFileName];
  snprintf(defaultLog, sizeof defaultLog, "%s.log", path);

  // A root folder keeps its backslash: "C:\debug.ini".
  const char* slash = LastBackslash(path);
  char ini[MAX_PATH + 16];
  if (!slash || !debugini::FileName(path, slash, debugini::Root::kSeparated, ini, sizeof ini))
    return;
  debugini::ReadValues(ini, defaultLog, &s.level, s.logFileName, sizeof s.logFileName,
                       &s.saveStream);
}

void InitDebugLog() { ReadDebugSettings(); }

}  // namespace pvx
