// The 240-byte record a crash report sends, little-endian as it stands.
#pragma once

#include <stddef.h>
#include <windows.h>

namespace faultpost {

struct SystemInfoRecord {
  DWORD reserved;                // zero
  char productIdText[64];        // NUL-terminated, at most 63 characters
  BYTE productVersion[16];       // as the version library writes it
  OSVERSIONINFOA osVersionInfo;  // size field 148
  WORD languageId;               // the system's default language
  WORD reserved2;                // zero
  DWORD commonControlsVersion;   // major << 16 | minor
};
static_assert(offsetof(SystemInfoRecord, productIdText) == 4, "record layout");
static_assert(offsetof(SystemInfoRecord, productVersion) == 68, "record layout");
static_assert(offsetof(SystemInfoRecord, osVersionInfo) == 84, "record layout");
static_assert(offsetof(SystemInfoRecord, languageId) == 232, "record layout");
static_assert(offsetof(SystemInfoRecord, commonControlsVersion) == 236, "record layout");
static_assert(sizeof(SystemInfoRecord) == 240, "record layout");

// What the common-controls library reports when it cannot be asked.
const DWORD kDefaultComCtlVersion = 0x40000;

// Fills the whole record afresh; steps that fault or whose source is
// missing leave their fields zero (the controls version its default).
void GatherSystemInfo(SystemInfoRecord* record);

}  // namespace faultpost
