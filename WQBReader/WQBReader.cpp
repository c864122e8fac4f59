// The library's start-up and shut-down.
#include <windows.h>

#include "DebugSettings.h"
#include "TypesetState.h"

// The library's application object: exists while the library is loaded.
class CWQBReaderApp {
 public:
  // Debug settings, then the page documents' process-wide start.
  BOOL InitInstance() {
    LoadLogSettings();
    wqb::AcquireTypesetState();
    return TRUE;
  }
  void ExitInstance() { wqb::ReleaseTypesetState(); }
};

static CWQBReaderApp theApp;

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) return theApp.InitInstance();
  if (reason == DLL_PROCESS_DETACH) theApp.ExitInstance();
  return TRUE;
}
