// The debug log and stream dumps, switched on by "debug.ini" beside the
// program (see InitDebugLog).
#pragma once

namespace pvx {

struct DebugSettings {
  int level = 1;               // 1 until the settings are read
  char logFileName[260] = "";  // full path
  char programPath[260] = "";  // the executable's full path, for dumps
  int saveStream = 0;
  int dumpCounter = 0;
};

// Process-wide settings.
DebugSettings& Debug();

// Reads "debug.ini" beside the executable (Windows only); InitDebugLog runs
// it when the library is attached.
void ReadDebugSettings();
void InitDebugLog();
void SetLogLevel(int level);

#if defined(__GNUC__)
#define PVX_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define PVX_PRINTF(f, a)
#endif

// One line (CR LF appended) when the level allows; a message of 4096
// characters or more is dropped.
void LogPrintf(int level, const char* format, ...) PVX_PRINTF(2, 3);
void LogError(const char* format, ...) PVX_PRINTF(1, 2);
void LogNote(const char* format, ...) PVX_PRINTF(1, 2);
void LogTrace(const char* format, ...) PVX_PRINTF(1, 2);

// Writes data to "<program path><counter>.dbg"; 1 on success, else 0.
int DumpStreamToFile(const void* data, int length);

}  // namespace pvx
