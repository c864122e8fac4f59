/*
 * Fills a fixed-layout record with product, system and common-controls details. GatherSystemInfo
 * clears it, then runs the lookups in turn. Those under the fault guard write straight into the
 * record, so whatever was stored before a fault stays.
 */
#include "SystemInfo.h"

#include <shlwapi.h>
#include <string.h>

#include "FaultGuard.h"
#include "VersionLibrary.h"

namespace faultpost {

namespace {

typedef HRESULT(CALLBACK* DllGetVersionFn)(DLLVERSIONINFO* info);

void GetProductInfo(SystemInfoRecord* record) {
  VersionLibrary stampel;
  stampel.ProductVersion(record->productVersion);
  stampel.ProductId(record->productIdText, sizeof(record->productIdText));
}

void GetOsVersion(OSVERSIONINFOA* info) {
  // GetVersionExA reads this size to tell which structure it was given, so it must be set first.
  info->dwOSVersionInfoSize = sizeof(*info);
  ::GetVersionExA(info);
}

DWORD GetComCtlVersion() {
  DWORD version = kDefaultComCtlVersion;
  HMODULE comctl = ::LoadLibraryA("COMCTL32.DLL");
  if (!comctl) return version;
  auto fn = reinterpret_cast<DllGetVersionFn>(::GetProcAddress(comctl, "DllGetVersion"));
  DLLVERSIONINFO info = {};
  info.cbSize = sizeof(info);
  // Major goes in the high word: version 5.82 gives 5 << 16 | 82 = 0x50052. A missing export or
  // failed call keeps the default.
  if (fn && SUCCEEDED(fn(&info))) version = info.dwMajorVersion << 16 | info.dwMinorVersion;
  ::FreeLibrary(comctl);
  return version;
}

}  // namespace

void GatherSystemInfo(SystemInfoRecord* record) {
  memset(record, 0, sizeof(*record));
  record->commonControlsVersion = kDefaultComCtlVersion;
  // Each step on its own: a fault in one leaves the others' fields.
  fault::Guard([&] { GetProductInfo(record); });
  record->languageId = ::GetSystemDefaultLangID();
  fault::Guard([&] { GetOsVersion(&record->osVersionInfo); });
  fault::Guard([&] { record->commonControlsVersion = GetComCtlVersion(); });
}

}  // namespace faultpost
