// The viewer's application object.
#pragma once

#include <memory>

#include "Framework.h"
#include "Stampel.h"

class CLumireadApp : public CWinApp {
 public:
  CLumireadApp();

  // These types must match the exports of the agent, calling convention included: the pointers
  // come from GetProcAddress through a cast, so the compiler cannot check them.
  typedef DWORD(__stdcall* SetInitValuesFn)();
  typedef int(__stdcall* SendBugFn)(DWORD initValue, DWORD reserved, int sendOnly, HWND parent,
                                    const char* appName, const char* programPath, HICON icon,
                                    int allowRestart, int languageIndex);

  // Null when the agent or the export could not be loaded; test before each call.
  SetInitValuesFn m_pfnSetInitValues = nullptr;
  SendBugFn m_pfnSendBug = nullptr;
  // Result of SetInitValues, handed back as the first argument of SendBug.
  DWORD m_dwInitValue = 0;
  HMODULE m_hCrashAgent = nullptr;
  FileVersionRecord* m_pFileVersions = nullptr;  // owned
  // Number of records in m_pFileVersions, set before the array is allocated.
  int m_nFileVersions = 0;
  BOOL m_bTurnPageAtEnds = FALSE;
  // Loaded first thing in InitInstance, before any window exists.
  HCURSOR m_hcurHandOpen = nullptr, m_hcurHandClosed = nullptr, m_hcurZoomLimit = nullptr,
          m_hcurZoomIn = nullptr, m_hcurZoomOut = nullptr, m_hcurText = nullptr,
          m_hcurColumn = nullptr, m_hcurImage = nullptr;
  CString m_strAppDir;      // program folder, with its last backslash
  CString m_strModulePath;  // the running program file

  BOOL InitInstance() override;
  int Run() override;
  int ExitInstance() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  const FileVersionRecord* GetFileVersionTable(int* count) const;
  // The combined filter of the open dialog ("a|b|...||").
  CString BuildOpenFilter() const;

 protected:
  void OnAppAbout();
  void OnFileOpen();
  DECLARE_MESSAGE_MAP()

 private:
  // Reads m_strAppDir, which must be set before.
  void LoadCrashAgent();
};
