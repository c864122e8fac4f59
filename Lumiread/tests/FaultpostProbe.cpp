// Stands in for the crash-report library in tests: records that the viewer
// bound it by writing "probe-loaded.txt" beside itself.
#include <string.h>
#include <windows.h>

namespace {
HMODULE g_self;
}

extern "C" __declspec(dllexport) DWORD __stdcall SetInitValues() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(g_self, path, MAX_PATH);
  char* slash = n ? strrchr(path, '\\') : nullptr;
  if (!slash) return 0;
  strcpy(slash + 1, "probe-loaded.txt");
  HANDLE f = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
  return 1;
}

extern "C" __declspec(dllexport) int __stdcall SendBug(DWORD, DWORD, int, HWND, const char*,
                                                       const char*, HICON, int, int) {
  return 1;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_self = instance;
  return TRUE;
}
