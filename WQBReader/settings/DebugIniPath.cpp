#include <stdio.h>
#include <string.h>

#include "DebugSettings.h"

bool DebugIniPath(const char* programPath, char* out, size_t outSize) {
  const char* cut = strrchr(programPath, '\\');
  if (!cut) return false;
  int folder = static_cast<int>(cut - programPath);
  const char* separator = folder < 4 ? "" : "\\";
  int n = snprintf(out, outSize, "%.*s%sdebug.ini", folder, programPath, separator);
  return n >= 0 && static_cast<size_t>(n) < outSize;
}
