// The library's start-up and shut-down.
#include <windows.h>

#include "DebugSettings.h"
#include "wits_s72.h"

// The library's application object: exists while the library is loaded.
class CWQBReaderApp {
 public:
  // Debug settings, then the page document's process-wide start.
  BOOL InitInstance() {
    LoadLogSettings();
    CWitsS72::Init();
    return TRUE;
  }
  void ExitInstance() { CWitsS72::Exit(); }
};

static CWQBReaderApp theApp;

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) return theApp.InitInstance();
  if (reason == DLL_PROCESS_DETACH) theApp.ExitInstance();
  return TRUE;
}
