// The application object: start-up, message loop with idle-time command
// updates, profile settings, recent files and document templates.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <memory>
#include <vector>

#include "CmdTarget.h"
#include "Doc.h"
#include "Ids.h"
#include "Wnd.h"

class CDocTemplate;
class CDocument;

class CCommandLineInfo {
 public:
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };
  int m_nShellCommand = FileNew;
  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  CString m_strFileName;
  // One argument of the command line ("/p", "/Embedding", a file name).
  virtual void ParseParam(const char* param, BOOL flag, BOOL last);
  virtual ~CCommandLineInfo() = default;
};

// Recent-file list kept in the profile ("Recent File List", "File%d").
class CRecentFileList {
 public:
  CRecentFileList(UINT firstId, const char* section, const char* entryFormat, int size);
  void Add(const char* path);
  void Remove(int index);
  int GetSize() const { return m_nSize; }
  const CString& operator[](int i) const { return m_files[i]; }
  void ReadList();
  void WriteList();
  // Puts the entries into the menu in place of the first recent-file item.
  void UpdateMenu(CCmdUI* ui);

 private:
  UINT m_nFirstId;
  CString m_strSection, m_strEntryFormat, m_strOriginal;
  int m_nSize;
  std::vector<CString> m_files;
};

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;

  HINSTANCE m_hInstance = nullptr;
  const char* m_lpCmdLine = "";
  int m_nCmdShow = SW_SHOWNORMAL;
  const char* m_pszAppName = nullptr;
  const char* m_pszRegistryKey = nullptr;
  const char* m_pszProfileName = nullptr;
  CWnd* m_pMainWnd = nullptr;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int Run();
  virtual int ExitInstance();
  virtual BOOL OnIdle(LONG count);
  virtual BOOL PreTranslateMessage(MSG* msg);
  BOOL OnCmdMsg(UINT id, int code, void* extra, AfxCmdHandlerQuery* query) override;

  // The framework's message loop (Run's body).
  int RunMessageLoop();

  // Profile under HKEY_CURRENT_USER\Software\<key>\<app name>\<section>.
  void SetRegistryKey(const char* key);
  HKEY GetAppRegistryKey() const;
  UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
  BOOL WriteProfileInt(const char* section, const char* entry, int value);
  CString GetProfileString(const char* section, const char* entry,
                           const char* defaultValue = nullptr);
  BOOL WriteProfileString(const char* section, const char* entry, const char* value);
  void LoadStdProfileSettings(UINT mruCount = 4);
  void SaveStdProfileSettings();

  void ParseCommandLine(CCommandLineInfo& info);
  BOOL ProcessShellCommand(CCommandLineInfo& info);
  void EnableShellOpen() {}
  void Enable3dControls() {}
  void AddToRecentFileList(const char* path);

  // Document templates (registration order kept).
  void AddDocTemplate(CDocTemplate* t) { m_templates.emplace_back(t); }
  int GetDocTemplateCount() const { return static_cast<int>(m_templates.size()); }
  CDocTemplate* GetDocTemplate(int i) const { return m_templates[i].get(); }
  // Opens a document: a path already open activates its window; the
  // template is chosen by the path's extension.
  virtual CDocument* OpenDocumentFile(const char* path);
  // Offers the message to the window and its parents' PreTranslateMessage.
  BOOL PumpPreTranslate(MSG* msg);

  HCURSOR LoadCursor(UINT id) const { return ::LoadCursorA(m_hInstance, MAKEINTRESOURCEA(id)); }
  HCURSOR LoadStandardCursor(const char* id) const { return ::LoadCursorA(nullptr, id); }
  HICON LoadIcon(UINT id) const { return ::LoadIconA(m_hInstance, MAKEINTRESOURCEA(id)); }

 public:
  // Command handlers a derived application may map.
  void OnFileNew();
  void OnFileOpen();
  void OnFilePrintSetup();

  // The chosen printer: DEVMODE and DEVNAMES blocks, owned; NULL until the
  // printer dialog or the first print asked for them.
  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;
  // The printer dialog on the application's printer (which it may change).
  INT_PTR DoPrintDialog(PRINTDLGA* pd);
  // The application's printer (the system's default at first) into pd;
  // FALSE when there is none.
  BOOL GetPrinterDeviceDefaults(PRINTDLGA* pd);

 protected:
  void OnAppExit();
  void OnUpdateRecentFileMenu(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  CString m_strAppName;
  void OnRecentFile(UINT id);
  void FreePrinterSettings();
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
const char* AfxGetAppName();
void AfxEnableControlContainer();
