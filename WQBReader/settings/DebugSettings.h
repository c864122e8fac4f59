// Debug settings read from "debug.ini" in the program's folder. The
// library reads them and writes no log of its own.
#pragma once

#include <stddef.h>

#include "WQBReaderApi.h"

namespace wqb {

struct DebugSettings {
  int level;              // 1 until read, then the file's value or 0
  char logFileName[260];  // by default the program's path + ".log"
  int saveStream;
};

}  // namespace wqb

// The functions are exported by their names, outside the namespace.

// Name of the settings file for a program path: its folder followed by
// "\debug.ini" (without the separator for a folder text shorter than 4
// characters, such as "C:"). False when the path has no backslash or the
// name does not fit.
WQBREADER_API bool DebugIniPath(const char* programPath, char* out, size_t outSize);

// The process-wide settings.
WQBREADER_API const wqb::DebugSettings& GetDebugSettings();

// Reads the settings for the running program (the executable, not the
// library); run at library start-up.
WQBREADER_API void LoadLogSettings();
