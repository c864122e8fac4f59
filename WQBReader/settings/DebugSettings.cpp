/*
 * Holds one settings object for the process. LoadLogSettings fills it from the program's path and
 * then the settings file; GetDebugSettings returns a reference to it, so later loads show through
 * references already held.
 */
#include "DebugSettings.h"

#include <stdio.h>
#include <windows.h>

#include "DebugIniValues.h"

namespace {
wqb::DebugSettings g_settings = {1, "", 0};
}

const wqb::DebugSettings& GetDebugSettings() { return g_settings; }

void LoadLogSettings() {
  char program[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(nullptr, program, MAX_PATH);
  // A length of MAX_PATH means the path was cut off, so the initial settings stay.
  if (n == 0 || n >= MAX_PATH) return;
  char defaultLog[MAX_PATH + 8];
  snprintf(defaultLog, sizeof defaultLog, "%s.log", program);
  // Stored before the settings file is looked for, so the default log name holds even when no file
  // name can be built.
  snprintf(g_settings.logFileName, sizeof g_settings.logFileName, "%s", defaultLog);
  char ini[MAX_PATH + 16];
  if (!DebugIniPath(program, ini, sizeof ini)) return;
  debugini::ReadValues(ini, defaultLog, &g_settings.level, g_settings.logFileName,
                       sizeof g_settings.logFileName, &g_settings.saveStream);
}
