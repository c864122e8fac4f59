/*
 * Answers version and identity queries through plain C exports; the define must precede Stampel.h
 * so that its declarations export rather than import. Version lookups go from a bare name to a
 * full path to the numbers in the file's version resource. The report server comes from an ini
 * file located through g_self, which DllMain sets at load.
 */
#define STAMPEL_BUILD
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <vector>

#include "Stampel.h"

namespace {

HMODULE g_self;
const char kProductGuid[] = "{3F2A9C61-7B4E-4D15-A0C8-5E91B27D6F04}";
const char kProductVersion[] = "1.0.0.1";

// Writes version only once the whole resource has been read, so a failed call leaves the caller's
// numbers as they were.
bool ReadVersion(const char* path, int* version) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(path, &handle);
  if (size == 0) return false;
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(path, 0, size, data.data())) return false;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT len = 0;
  if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &len) || !info ||
      len < sizeof(VS_FIXEDFILEINFO))
    return false;
  // Each 32-bit half packs two numbers: 0x0003000E splits into 3 and 14.
  version[0] = HIWORD(info->dwFileVersionMS);
  version[1] = LOWORD(info->dwFileVersionMS);
  version[2] = HIWORD(info->dwFileVersionLS);
  version[3] = LOWORD(info->dwFileVersionLS);
  return true;
}

// The full path of a bare file name: the program's folder first, then the
// system search path. Empty when not found.
bool LocateFile(const char* name, char* path) {
  char dir[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, dir, MAX_PATH);
  if (n > 0 && n < MAX_PATH) {
    char* slash = strrchr(dir, '\\');
    // Counts the separator and the name; the strict comparison leaves room for the NUL.
    if (slash && (slash - dir) + 1 + strlen(name) < MAX_PATH) {
      slash[1] = 0;
      strcat(dir, name);
      if (GetFileAttributesA(dir) != INVALID_FILE_ATTRIBUTES) {
        strcpy(path, dir);
        return true;
      }
    }
  }
  char* part = nullptr;
  n = SearchPathA(nullptr, name, nullptr, MAX_PATH, path, &part);
  // When the buffer is too small, n is the size needed, so a large value is a failure too.
  return n > 0 && n < MAX_PATH;
}

// "Stampel.ini" beside this library holds the optional report server.
void IniPath(char* path) {
  DWORD n = GetModuleFileNameA(g_self, path, MAX_PATH);
  char* slash = n > 0 && n < MAX_PATH ? strrchr(path, '\\') : nullptr;
  // Eleven characters and a NUL follow the slash, so its index may be 247 at most.
  if (!slash || (slash - path) + 12 >= MAX_PATH) {
    path[0] = 0;
    return;
  }
  strcpy(slash + 1, "Stampel.ini");
}

}  // namespace

extern "C" int __stdcall GetFilesVersion(FileVersionRecord* records, int count) {
  if (!records || count <= 0) return 0;
  int found = 0;
  for (int i = 0; i < count; ++i) {
    FileVersionRecord& r = records[i];
    // Ends an unterminated name inside the record, before strlen and strcat read it.
    r.fileName[sizeof(r.fileName) - 1] = 0;
    char path[MAX_PATH];
    if (LocateFile(r.fileName, path) && ReadVersion(path, r.fileVersion)) ++found;
  }
  return found;
}

extern "C" int __stdcall GetFileVersion(const char* path, int* version) {
  if (!path || !version) return 0;
  return ReadVersion(path, version) ? 1 : 0;
}

extern "C" const char* __stdcall GetProductGUID() { return kProductGuid; }

extern "C" int __stdcall GetProductVersion(char* field) {
  if (!field) return 0;
  strcpy(field, kProductVersion);
  return 1;
}

extern "C" int __stdcall GetBugServer(char* host, int size, unsigned short* port) {
  if (!host || size <= 0) return 0;
  char ini[MAX_PATH];
  IniPath(ini);
  host[0] = 0;
  if (ini[0]) GetPrivateProfileStringA("BugServer", "Host", "", host, size, ini);
  if (port && ini[0]) {
    UINT p = GetPrivateProfileIntA("BugServer", "Port", 0, ini);
    // A port that is absent, zero or above 65535 leaves *port unchanged.
    if (p > 0 && p < 65536) *port = static_cast<unsigned short>(p);
  }
  return host[0] != 0;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_self = instance;
  return TRUE;
}
