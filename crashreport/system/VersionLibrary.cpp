/*
 * Wraps an optional DLL that supplies product details and the report server's address. The
 * constructor loads it and the destructor frees it; in between, each query looks up its export by
 * name and copies the answer into the caller's buffer. Without the DLL or the export, the query
 * leaves its empty or default value.
 */
#include "VersionLibrary.h"

#include <string.h>

namespace faultpost {

namespace {

typedef const char*(__stdcall* GetProductGUIDFn)();
typedef int(__stdcall* GetProductVersionFn)(BYTE* field);
typedef int(__stdcall* GetBugServerFn)(char* host, int size, unsigned short* port);

// Stampel.dll in the running program's folder, by full path: never a
// same-named library from elsewhere on the search path.
HMODULE LoadFromProgramFolder() {
  char path[MAX_PATH];
  DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A return equal to the buffer size means the path was cut short.
  if (n == 0 || n >= MAX_PATH) return nullptr;
  char* slash = strrchr(path, '\\');
  const char name[] = "Stampel.dll";
  // sizeof(name) is 12 with the NUL, so the folder with its backslash may take up to 248 of the
  // 260 characters.
  if (!slash || (slash + 1 - path) + sizeof(name) > MAX_PATH) return nullptr;
  memcpy(slash + 1, name, sizeof(name));
  return ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

VersionLibrary::VersionLibrary() : module_(LoadFromProgramFolder()) {}

VersionLibrary::~VersionLibrary() {
  if (module_) ::FreeLibrary(module_);
}

FARPROC VersionLibrary::Find(const char* name) const {
  return module_ ? ::GetProcAddress(module_, name) : nullptr;
}

void VersionLibrary::ProductId(char* text, size_t size) const {
  if (size == 0) return;
  text[0] = 0;
  auto fn = reinterpret_cast<GetProductGUIDFn>(Find("GetProductGUID"));
  const char* id = fn ? fn() : nullptr;
  if (!id) return;
  // Stops one short of size to keep room for the NUL: with 64 bytes, n ends at 63 at most.
  size_t n = 0;
  while (n + 1 < size && id[n]) ++n;
  memcpy(text, id, n);
  text[n] = 0;
}

void VersionLibrary::ProductVersion(BYTE (&field)[16]) const {
  memset(field, 0, sizeof(field));
  auto fn = reinterpret_cast<GetProductVersionFn>(Find("GetProductVersion"));
  if (!fn) return;
  // Room for a library that terminates a full 16-byte text.
  BYTE scratch[64] = {};
  fn(scratch);
  memcpy(field, scratch, sizeof(field));
}

void VersionLibrary::BugServer(char (&host)[256], unsigned short* port) const {
  memset(host, 0, sizeof(host));
  unsigned short p = kDefaultReportPort;
  auto fn = reinterpret_cast<GetBugServerFn>(Find("GetBugServer"));
  // The library is told 255, keeping the last byte for the terminator; p stays the default unless
  // it is written.
  if (fn) fn(host, sizeof(host) - 1, &p);
  host[sizeof(host) - 1] = 0;
  *port = p;
}

}  // namespace faultpost
