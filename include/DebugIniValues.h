// Reading the section "Debug" of a "debug.ini" file (DebugIni.h names it).
#pragma once

#include <windows.h>

namespace debugini {

// "Level" and "SaveStream" (0 when missing) and "LogFileName" (defaultLog
// when missing) into logFileName, at most logSize bytes with the NUL.
inline void ReadValues(const char* ini, const char* defaultLog, int* level, char* logFileName,
                       DWORD logSize, int* saveStream) {
  *level = static_cast<int>(GetPrivateProfileIntA("Debug", "Level", 0, ini));
  GetPrivateProfileStringA("Debug", "LogFileName", defaultLog, logFileName, logSize, ini);
  *saveStream = static_cast<int>(GetPrivateProfileIntA("Debug", "SaveStream", 0, ini));
}

}  // namespace debugini
