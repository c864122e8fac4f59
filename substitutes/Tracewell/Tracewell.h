// Debug logging: one printf-style call, safe from any thread.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Formats one line (at most 1023 bytes, longer output is cut) and writes it
// to the debugger output and, when the environment variable TRACEWELL_LOG
// names a file, appends it to that file. Calls from several threads never
// interleave within a line.
__declspec(dllimport) void __cdecl g_debug(const char* format, ...);

#ifdef __cplusplus
}
#endif
