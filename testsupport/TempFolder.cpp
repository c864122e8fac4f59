/*
 * Builds folder paths that end in a backslash, so that callers append file names directly, and
 * empties such folders before a test uses them. The waiting and counting helpers look at the file
 * system afresh on every call.
 */
#include "TempFolder.h"

#include <windows.h>

#include "WaitFor.h"

std::string ProgramPath() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

std::string ProgramFolder() {
  std::string p = ProgramPath();
  // The + 1 keeps the backslash; with none in the path, npos + 1 wraps to 0 and the result is
  // empty.
  return p.substr(0, p.rfind('\\') + 1);
}

std::string TempFolder() {
  char temp[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, temp);
  return temp;
}

// Makes the last level alone, so the parent has to exist. Failure because the folder is already
// there is expected and ignored; subfolders and their contents stay.
void FreshFolder(const std::string& dir) {
  ::CreateDirectoryA(dir.c_str(), nullptr);
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA((dir + "*").c_str(), &found);
  for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = ::FindNextFileA(search, &found))
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      ::DeleteFileA((dir + found.cFileName).c_str());
  if (search != INVALID_HANDLE_VALUE) ::FindClose(search);
}

std::string FreshTempFolder(const std::string& name) {
  std::string dir = TempFolder() + name + "\\";
  FreshFolder(dir);
  return dir;
}

bool FileExists(const std::string& path) {
  // True for a folder as well.
  return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int CountFiles(const std::string& pattern) {
  WIN32_FIND_DATAA found;
  HANDLE h = ::FindFirstFileA(pattern.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return 0;
  // FindFirstFileA has already delivered the first match.
  int n = 1;
  while (::FindNextFileA(h, &found)) ++n;
  ::FindClose(h);
  return n;
}

bool WaitForFile(const std::string& path, int timeoutMs) {
  return WaitFor([&] { return FileExists(path); }, timeoutMs);
}

std::string UnixPath(const std::string& path) {
  typedef char*(CDECL * ToUnix)(const wchar_t*);
  auto toUnix = reinterpret_cast<ToUnix>(
      ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name"));
  wchar_t wide[MAX_PATH];
  if (!toUnix || !::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH)) return "";
  char* unix = toUnix(wide);
  if (!unix) return "";
  // Copied first, since the buffer from Wine is freed on the next line.
  std::string result = unix;
  ::HeapFree(::GetProcessHeap(), 0, unix);
  return result;
}
