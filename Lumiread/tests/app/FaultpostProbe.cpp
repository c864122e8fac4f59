// Stands in for the crash-report library in tests: records that the viewer
// bound it by writing "probe-loaded.txt" beside itself, and each SendBug call
// by writing its arguments to "probe-sendbug.txt", one a line: the init value,
// the reserved value, the mode, the owner window, the program name, the
// module path, the icon, the restart flag and the language (numbers in
// decimal, handles as unsigned integers).
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

namespace {
HMODULE g_self;

// The value SetInitValues hands out; SendBug must get it back.
const DWORD kInitValue = 0x5EB0C0DE;

// The path of a file beside this library, or false.
bool BesideSelf(const char* name, char (&path)[MAX_PATH]) {
  DWORD n = GetModuleFileNameA(g_self, path, MAX_PATH);
  char* slash = n && n < MAX_PATH ? strrchr(path, '\\') : nullptr;
  if (!slash || strlen(name) >= static_cast<size_t>(MAX_PATH - (slash + 1 - path))) return false;
  strcpy(slash + 1, name);
  return true;
}
}  // namespace

extern "C" __declspec(dllexport) DWORD __stdcall SetInitValues() {
  char path[MAX_PATH];
  if (!BesideSelf("probe-loaded.txt", path)) return 0;
  HANDLE f = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
  return kInitValue;
}

extern "C" __declspec(dllexport) int __stdcall SendBug(DWORD initValue, DWORD reserved, int mode,
                                                       HWND owner, const char* program,
                                                       const char* modulePath, HICON icon,
                                                       int restart, int language) {
  char path[MAX_PATH];
  if (!BesideSelf("probe-sendbug.txt", path)) return 0;
  FILE* f = fopen(path, "w");
  if (!f) return 0;
  fprintf(f, "%lu\n%lu\n%d\n%llu\n%s\n%s\n%llu\n%d\n%d\n", static_cast<unsigned long>(initValue),
          static_cast<unsigned long>(reserved), mode,
          static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(owner)),
          program ? program : "(null)", modulePath ? modulePath : "(null)",
          static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(icon)), restart, language);
  fclose(f);
  return 1;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_self = instance;
  return TRUE;
}
