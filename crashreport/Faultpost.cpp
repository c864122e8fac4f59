#define FAULTPOST_BUILD
#include "Faultpost.h"

#include <shellapi.h>
#include <string.h>

#include "FaultGuard.h"
#include "ProgramIcon.h"
#include "ReportDialog.h"
#include "ReportLanguage.h"
#include "ReportSender.h"
#include "SystemInfo.h"
#include "VersionLibrary.h"

namespace faultpost {
namespace {

// One process, one report at a time.
HMODULE g_self;
bool g_prepared;  // record and server gathered at least once
SystemInfoRecord g_record;
char g_host[256];  // report server; empty: no report is sent
unsigned short g_port = kDefaultReportPort;

// Gathers the record and asks the version library for the server.
void Prepare() {
  GatherSystemInfo(&g_record);
  g_host[0] = 0;
  g_port = kDefaultReportPort;
  fault::Guard([] { VersionLibrary().BugServer(g_host, &g_port); });
  g_prepared = true;
}

// The program name for the dialog: at most 259 bytes of the caller's text,
// never half a double-byte character, in UTF-16.
void CopyProgramName(const char* appName, wchar_t (&name)[260]) {
  char bytes[260];
  int n = 0;
  while (appName && appName[n]) {
    int step = ::IsDBCSLeadByte(static_cast<BYTE>(appName[n])) && appName[n + 1] ? 2 : 1;
    if (n + step > 259) break;
    n += step;
  }
  if (n > 0) memcpy(bytes, appName, n);
  int chars = n > 0 ? ::MultiByteToWideChar(CP_ACP, 0, bytes, n, name, 259) : 0;
  name[chars > 0 ? chars : 0] = 0;
}

void Report(int sendOnly, HWND parentWnd, const char* appName, const char* programPath,
            HICON iconHandle, int allowRestart, int languageIndex, ProgramIcon* programIcon) {
  if (!g_prepared) Prepare();
  if (sendOnly) {
    SendReport(g_host, g_port, &g_record, sizeof(g_record));
    return;
  }
  static wchar_t name[260];
  CopyProgramName(appName, name);
  ReportDialog dialog;
  dialog.appName = name;
  dialog.icon = iconHandle ? iconHandle : programIcon->Load(programPath);
  dialog.language = ReportLanguage(languageIndex, ::GetSystemDefaultLangID());
  dialog.restart = allowRestart != 0;
  if (ShowReportDialog(g_self, parentWnd, &dialog) == IDOK)
    SendReport(g_host, g_port, &g_record, sizeof(g_record));
  if (dialog.restart && programPath)
    ::ShellExecuteA(nullptr, nullptr, programPath, nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace
}  // namespace faultpost

extern "C" DWORD __stdcall SetInitValues() {
  faultpost::Prepare();
  return faultpost::g_record.commonControlsVersion;
}

extern "C" int __stdcall SendBug(DWORD, DWORD, int sendOnly, HWND parentWnd, const char* appName,
                                 const char* programPath, HICON iconHandle, int allowRestart,
                                 int languageIndex) {
  faultpost::ProgramIcon programIcon;  // freed whatever happens inside
  return fault::Guard([&] {
    faultpost::Report(sendOnly, parentWnd, appName, programPath, iconHandle, allowRestart,
                      languageIndex, &programIcon);
  })
             ? 1
             : 0;
}

// Nothing but the module handle here: the loader lock is held.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) faultpost::g_self = instance;
  return TRUE;
}
