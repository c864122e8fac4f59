#include "DebugSettings.h"

#include <stdio.h>
#include <windows.h>

namespace {
DebugSettings g_settings = {1, "", 0};
}

const DebugSettings& GetDebugSettings() { return g_settings; }

void LoadLogSettings() {
  char program[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(nullptr, program, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return;
  char defaultLog[MAX_PATH + 8];
  snprintf(defaultLog, sizeof defaultLog, "%s.log", program);
  snprintf(g_settings.logFileName, sizeof g_settings.logFileName, "%s", defaultLog);
  char ini[MAX_PATH + 16];
  if (!DebugIniPath(program, ini, sizeof ini)) return;
  g_settings.level = static_cast<int>(GetPrivateProfileIntA("Debug", "Level", 0, ini));
  GetPrivateProfileStringA("Debug", "LogFileName", defaultLog, g_settings.logFileName,
                           sizeof g_settings.logFileName, ini);
  g_settings.saveStream = static_cast<int>(GetPrivateProfileIntA("Debug", "SaveStream", 0, ini));
}
