/*
 * Formats a message into a stack buffer, then sends it to the debugger and perhaps a log file
 * under one lock, which lives from library load to unload. The file is opened anew for each
 * message, so a changed TRACEWELL_LOG counts from the next call.
 */
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

namespace {

CRITICAL_SECTION g_lock;

void WriteLine(const char* text) {
  OutputDebugStringA(text);
  char path[MAX_PATH];
  DWORD n = GetEnvironmentVariableA("TRACEWELL_LOG", path, sizeof(path));
  // Zero means unset or empty; sizeof(path) or more means the name did not fit.
  if (n == 0 || n >= sizeof(path)) return;
  HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

extern "C" __declspec(dllexport) void __cdecl g_debug(const char* format, ...) {
  if (!format) return;
  char line[1024];
  va_list args;
  va_start(args, format);
  int n = vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  // A cut line does not end here: vsnprintf then returns the full length, not a negative value.
  if (n < 0) return;
  EnterCriticalSection(&g_lock);
  WriteLine(line);
  LeaveCriticalSection(&g_lock);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) InitializeCriticalSection(&g_lock);
  if (reason == DLL_PROCESS_DETACH) DeleteCriticalSection(&g_lock);
  return TRUE;
}
