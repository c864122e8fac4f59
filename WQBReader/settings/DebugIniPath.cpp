/*
 * Cuts the program path at its last backslash and has debugini build the settings file name from
 * there; a path without a backslash gives false.
 */
#include <string.h>

#include "DebugIni.h"
#include "DebugSettings.h"

bool DebugIniPath(const char* programPath, char* out, size_t outSize) {
  const char* cut = strrchr(programPath, '\\');
  return cut && debugini::FileName(programPath, cut, debugini::Root::kBare, out, outSize);
}
