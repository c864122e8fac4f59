/*
 * Formats log messages and appends them to the log file, and writes stream dumps to numbered
 * files. The log calls all end in WriteLine, which filters by the level in the shared Debug()
 * settings and opens and closes the file for each line, so no handle stays open between calls.
 */
#include "DebugLog.h"

#include <stdarg.h>
#include <stdio.h>

namespace pvx {

namespace {

const int kLineSize = 4096;  // bytes, terminator included

void WriteLine(int level, const char* format, va_list args) {
  if (Debug().level < level) return;
  char line[kLineSize];
  int n = vsnprintf(line, sizeof line, format, args);
  // n excludes the terminator: 4095 characters still fit, 4096 do not.
  if (n < 0 || n >= kLineSize) return;
  FILE* f = fopen(Debug().logFileName, "a");
  if (!f) return;
    // Text mode on Windows turns "\n" into CR LF.
#if defined(_WIN32)
  fprintf(f, "%s\n", line);
#else
  fprintf(f, "%s\r\n", line);
#endif
  fclose(f);
}

}  // namespace

DebugSettings& Debug() {
  // Built on the first call, so code that runs early can already use it.
  static DebugSettings settings;
  return settings;
}

void SetLogLevel(int level) { Debug().level = level; }

void LogPrintf(int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteLine(level, format, args);
  va_end(args);
}

#define PVX_LOG_AT(name, level)        \
  void name(const char* format, ...) { \
    va_list args;                      \
    va_start(args, format);            \
    WriteLine(level, format, args);    \
    va_end(args);                      \
  }
PVX_LOG_AT(LogError, 1)
PVX_LOG_AT(LogNote, 2)
PVX_LOG_AT(LogTrace, 3)
#undef PVX_LOG_AT

int DumpStreamToFile(const void* data, int length) {
  char name[300];
  int n = snprintf(name, sizeof name, "%s%d.dbg", Debug().programPath, Debug().dumpCounter);
  if (n < 0 || n >= static_cast<int>(sizeof name)) return 0;
  FILE* f = fopen(name, "wb");
  if (!f) return 0;
  size_t want = length > 0 ? static_cast<size_t>(length) : 0;
  bool ok = fwrite(data, 1, want, f) == want;
  // fclose comes first in the test so that the file is closed even after a short write; its result
  // counts because it flushes buffered data.
  ok = fclose(f) == 0 && ok;
  if (!ok) return 0;
  ++Debug().dumpCounter;
  return 1;
}

}  // namespace pvx
