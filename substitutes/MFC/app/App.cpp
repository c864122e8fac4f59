/*
 * Runs the application around one global CWinApp: WinMain prepares it, calls InitInstance and then
 * the message loop, and leaves through ExitInstance. The command line is turned into one shell
 * command, which like the menu commands ends in the document templates. Settings live in the
 * registry under the current user, and the recent file list is loaded from there and written back
 * on exit. The application object must be constructed before WinMain runs, and the registry key
 * set before settings are used.
 */
#include "App.h"

#include <commctrl.h>
#include <shellapi.h>
#include <stdio.h>

#include "Dialog.h"
#include "Doc.h"
#include "Frame.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
CWinApp* g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }
HINSTANCE AfxGetInstanceHandle() {
  // Until WinMain has stored the instance, and also without an application object, the handle of
  // the running executable is used.
  return g_app && g_app->m_hInstance ? g_app->m_hInstance : ::GetModuleHandleA(nullptr);
}
HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }
const char* AfxGetAppName() { return g_app && g_app->m_pszAppName ? g_app->m_pszAppName : ""; }
void AfxEnableControlContainer() {}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, OnRecentFile)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* appName) : m_strAppName(appName) {
  // Construction is what registers the object, so it has to exist before WinMain asks for it. A
  // later CWinApp would take the place of an earlier one.
  g_app = this;
  // The pointer refers to the text inside m_strAppName, which must therefore not change while the
  // pointer is in use.
  if (appName) m_pszAppName = m_strAppName;
}

CWinApp::~CWinApp() {
  // An object that has been replaced must not clear the registration of its successor.
  if (g_app == this) g_app = nullptr;
}

// ---- command line

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL) {
  // Switches come in without their dash or slash and are compared without regard to case; unknown
  // ones are ignored.
  if (flag) {
    if (!lstrcmpiA(param, "p")) {
      m_nShellCommand = FilePrint;
    } else if (!lstrcmpiA(param, "pt")) {
      m_nShellCommand = FilePrintTo;
    } else if (!lstrcmpiA(param, "dde")) {
      m_nShellCommand = FileDDE;
    } else if (!lstrcmpiA(param, "Embedding")) {
      m_bRunEmbedded = TRUE;
      m_bShowSplash = FALSE;
    } else if (!lstrcmpiA(param, "Automation")) {
      m_bRunAutomated = TRUE;
      m_bShowSplash = FALSE;
    } else if (!lstrcmpiA(param, "Unregister") || !lstrcmpiA(param, "Unregserver")) {
      m_nShellCommand = AppUnregister;
    }
    if (m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo) m_bShowSplash = FALSE;
    return;
  }
  // The first plain argument is the file, and later ones are ignored. It turns the default FileNew
  // into FileOpen but leaves a command set by a switch alone, so "/p a.txt" still prints.
  if (m_strFileName.IsEmpty()) {
    m_strFileName = param;
    if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
    m_bShowSplash = m_nShellCommand == FileOpen ? m_bShowSplash : FALSE;
  }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
  int argc = 0;
  LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  // Starts at 1 because argument 0 is the program itself.
  for (int i = 1; argv && i < argc; ++i) {
    char arg[MAX_PATH * 2];
    // An argument that does not fit the buffer after conversion to the ANSI code page is skipped,
    // and the rest are still read.
    if (!::WideCharToMultiByte(CP_ACP, 0, argv[i], -1, arg, sizeof(arg), nullptr, nullptr))
      continue;
    bool flag = arg[0] == '-' || arg[0] == '/';
    info.ParseParam(flag ? arg + 1 : arg, flag, i == argc - 1);
  }
  // The array and its strings are one block, so a single LocalFree releases them.
  if (argv) ::LocalFree(argv);
}

// TRUE lets the caller carry on. Printing gives FALSE even when it worked, and commands without a
// case here do the same.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNothing:
      return TRUE;
    case CCommandLineInfo::FileNew:
      OnFileNew();
      // OnFileNew returns nothing, so a main window is taken as the sign of success.
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
      // Prints on the application's printer; the program then ends.
      if (OpenDocumentFile(info.m_strFileName) && m_pMainWnd)
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
      return FALSE;
    default:
      return FALSE;
  }
}

// ---- message loop

int CWinApp::Run() { return RunMessageLoop(); }

int CWinApp::RunMessageLoop() {
  MSG msg;
  LONG idle = 0;
  for (;;) {
    // The message is only peeked at and stays queued for GetMessage below. Idle work runs while
    // the queue is empty and stops when OnIdle wants no more; GetMessage then waits without using
    // the processor.
    while (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idle++)) break;
    }
    BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    // 0 stands for WM_QUIT and -1 for an error. Both leave through ExitInstance, so the recent
    // files are saved either way.
    if (got == 0 || got == -1) return ExitInstance();
    // A message consumed here, such as an accelerator key, must not be dispatched a second time.
    if (!PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    // Input, commands and timers (a page shown by a view's timer) change
    // command states: update again when idle.
    if (msg.message != WM_PAINT && msg.message != 0x0118) idle = 0;
  }
}

int CWinApp::ExitInstance() {
  SaveStdProfileSettings();
  FreePrinterSettings();
  return 0;
}

BOOL CWinApp::OnIdle(LONG count) {
  // The work is done in the first idle round only, and the result is always FALSE. Command states
  // are thus refreshed once after a run of messages, not continuously.
  if (count > 0) return FALSE;
  // Gives null when the main window is missing or is not a frame, and there is then nothing to
  // update.
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  if (frame && frame->m_hWnd && ::IsWindowVisible(frame->m_hWnd)) {
    frame->OnIdleUpdateCmdUI();
    // Bars inside the active document window (a view's own toolbar).
    CFrameWnd* active = frame->GetActiveFrame();
    if (active != frame && active->m_hWnd) active->OnIdleUpdateCmdUI();
  }
  return FALSE;
}

BOOL CWinApp::PumpPreTranslate(MSG* msg) {
  // The message is offered to its target window first and then to each parent, and the first one
  // that takes it ends the walk. Handles without a permanent CWnd are passed over.
  HWND stop = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
  for (HWND h = msg->hwnd; h; h = ::GetParent(h)) {
    if (CWnd* w = CWnd::FromHandlePermanent(h)) {
      if (w->PreTranslateMessage(msg)) return TRUE;
    }
    // Tested after the window had its turn, so the main window is asked too, but nothing above it.
    if (h == stop) return FALSE;
  }
  // Reached when the walk did not pass the main window, as with a floating window. Such a window
  // still gets the main window's key handling if its chain of owners ends there.
  CWnd* main = AfxGetMainWnd();
  return main && main->m_hWnd && msg->hwnd && !::IsChild(main->m_hWnd, msg->hwnd) &&
         ::GetAncestor(msg->hwnd, GA_ROOTOWNER) == main->m_hWnd && main->PreTranslateMessage(msg);
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) { return PumpPreTranslate(msg); }

BOOL CWinApp::OnCmdMsg(UINT id, int code, void* extra, AfxCmdHandlerQuery* query) {
  return CCmdTarget::OnCmdMsg(id, code, extra, query);
}

// ---- commands

void CWinApp::OnFileNew() {
  // The first registered template decides what a new document is; a null path asks it for an empty
  // one.
  if (m_templates.empty()) return;
  m_templates[0]->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                  "所有文件 (*.*)|*.*||");
  if (dlg.DoModal() == IDOK) OpenDocumentFile(dlg.GetPathName());
}

void CWinApp::OnAppExit() {
  if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnRecentFile(UINT id) {
  // Menu ids run on from ID_FILE_MRU_FILE1, so that id plus 2 means list entry 2, the third file.
  int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
  if (!m_pRecentFileList || index >= m_pRecentFileList->GetSize()) return;
  CString path = (*m_pRecentFileList)[index];
  if (path.IsEmpty()) return;
  // A file that no longer opens is dropped from the list, so the menu does not keep offering it.
  if (!OpenDocumentFile(path)) m_pRecentFileList->Remove(index);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* ui) {
  if (m_pRecentFileList) {
    m_pRecentFileList->UpdateMenu(ui);
  } else {
    ui->Enable(FALSE);
  }
}

void CWinApp::AddToRecentFileList(const char* path) {
  if (m_pRecentFileList) m_pRecentFileList->Add(path);
}

CDocument* CWinApp::OpenDocumentFile(const char* path) {
  if (!path || !*path) return nullptr;
  char full[MAX_PATH];
  // The full path lets a file that is already open be found when it is named relatively this time.
  // If it cannot be built, the path is used as given.
  if (!::GetFullPathNameA(path, MAX_PATH, full, nullptr)) lstrcpynA(full, path, MAX_PATH);
  CDocTemplate* best = nullptr;
  for (auto& t : m_templates) {
    // An open document wins over loading the file again. The search goes on after a matching type
    // is found, because a later template may hold the open document; best keeps the first match.
    if (CDocument* open = t->FindOpenDocument(full)) {
      open->ActivateFirstFrame();
      return open;
    }
    if (!best && t->MatchDocType(full)) best = t.get();
  }
  // A file of a type that no template claims goes to the first template.
  if (!best && !m_templates.empty()) best = m_templates[0].get();
  if (!best) return nullptr;
  return best->OpenDocumentFile(full);
}

// ---- profile

void CWinApp::SetRegistryKey(const char* key) {
  // The static string keeps the text alive after the caller's buffer is gone, since the member is
  // just a pointer.
  static CString stored;
  stored = key;
  m_pszRegistryKey = stored;
  // Takes the application name as it is now, so that name must already be set. WinMain sees to
  // this before InitInstance.
  m_pszProfileName = m_pszAppName;
}

HKEY CWinApp::GetAppRegistryKey() const {
  // Without both names there is no place for settings: reads then give the default and writes
  // return FALSE. On success the key is created if needed, and the caller has to close it.
  if (!m_pszRegistryKey || !m_pszProfileName) return nullptr;
  char path[512];
  snprintf(path, sizeof(path), "Software\\%s\\%s", m_pszRegistryKey, m_pszProfileName);
  HKEY key = nullptr;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

namespace {
// Takes over the application key and closes it whether or not the section opens, so callers close
// just the key returned here. A null application key passes through as null, which lets the calls
// be nested.
HKEY OpenSection(HKEY app, const char* section) {
  HKEY key = nullptr;
  if (!app) return nullptr;
  LONG r = ::RegCreateKeyExA(app, section, 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
  ::RegCloseKey(app);
  return r == ERROR_SUCCESS ? key : nullptr;
}
}  // namespace

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) {
  HKEY key = OpenSection(GetAppRegistryKey(), section);
  if (!key) return defaultValue;
  DWORD value = 0, type = 0, size = sizeof(value);
  LONG r = ::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  ::RegCloseKey(key);
  // A value of another type or size under the same name counts as missing, so the default is
  // returned.
  if (r != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value)) return defaultValue;
  return value;
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
  HKEY key = OpenSection(GetAppRegistryKey(), section);
  if (!key) return FALSE;
  DWORD v = static_cast<DWORD>(value);
  LONG r = ::RegSetValueExA(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof(v));
  ::RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(const char* section, const char* entry,
                                  const char* defaultValue) {
  HKEY key = OpenSection(GetAppRegistryKey(), section);
  if (!key) return CString(defaultValue);
  DWORD type = 0, size = 0;
  // The first query only asks for type and size; the second, below, fetches the text.
  LONG r = ::RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size);
  CString value(defaultValue);
  if (r == ERROR_SUCCESS && type == REG_SZ) {
    // Registry strings need not be stored with a terminator, so one more byte is reserved for it.
    // If the second query fails, the buffer is ended at 0 and the default put back.
    char* buf = value.GetBuffer(size + 1);
    r = ::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    buf[r == ERROR_SUCCESS ? size : 0] = 0;  // terminated at the returned size
    value.ReleaseBuffer();
    if (r != ERROR_SUCCESS) value = defaultValue;
  }
  ::RegCloseKey(key);
  return value;
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
  HKEY key = OpenSection(GetAppRegistryKey(), section);
  if (!key) return FALSE;
  // The terminator is stored too, so "abc" takes 4 bytes. A null value deletes the entry, and
  // deleting one that does not exist gives FALSE.
  LONG r = value ? ::RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                    static_cast<DWORD>(strlen(value) + 1))
                 : ::RegDeleteValueA(key, entry);
  ::RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT mruCount) {
  if (mruCount == 0) return;
  m_pRecentFileList.reset(
      new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", "File%d", mruCount));
  m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
}

// ---- recent files

CRecentFileList::CRecentFileList(UINT firstId, const char* section, const char* entryFormat,
                                 int size)
    : m_nFirstId(firstId),
      m_strSection(section),
      m_strEntryFormat(entryFormat),
      m_nSize(size),
      m_files(size) {}

void CRecentFileList::Add(const char* path) {
  // If the path is not in the list, the last slot is the one given up. With A, B, C, D, adding C
  // gives C, A, B, D, while adding E gives E, A, B, C. The comparison ignores case, so one file
  // does not appear twice through its spelling.
  int found = m_nSize - 1;
  for (int i = 0; i < m_nSize; ++i)
    if (m_files[i].CompareNoCase(path) == 0) {
      found = i;
      break;
    }
  for (int i = found; i > 0; --i) m_files[i] = m_files[i - 1];
  m_files[0] = path;
}

void CRecentFileList::Remove(int index) {
  if (index < 0 || index >= m_nSize) return;
  for (int i = index; i < m_nSize - 1; ++i) m_files[i] = m_files[i + 1];
  // The entries after the gap have moved up, so the last slot would otherwise hold a duplicate.
  m_files[m_nSize - 1].Empty();
}

void CRecentFileList::ReadList() {
  for (int i = 0; i < m_nSize; ++i) {
    CString entry;
    // Entries count from 1 in the registry and from 0 in memory: the format "File%d" stores
    // m_files[0] as File1.
    entry.Format(m_strEntryFormat, i + 1);
    m_files[i] = AfxGetApp()->GetProfileString(m_strSection, entry, "");
  }
}

void CRecentFileList::WriteList() {
  for (int i = 0; i < m_nSize; ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    // An empty slot passes null, which deletes the entry, so a removed file does not come back at
    // the next start.
    AfxGetApp()->WriteProfileString(m_strSection, entry,
                                    m_files[i].IsEmpty() ? nullptr : (const char*)m_files[i]);
  }
}

void CRecentFileList::UpdateMenu(CCmdUI* ui) {
  // Without a menu to rebuild, only the state is set. The list has no gaps at the front, so its
  // first slot tells whether there is anything to open.
  if (!ui->m_pMenu) {
    ui->Enable(!m_files[0].IsEmpty());
    return;
  }
  HMENU menu = ui->m_pMenu->m_hMenu;
  // The item's own text is kept before the items are deleted, because it is shown again when the
  // list is empty.
  if (m_strOriginal.IsEmpty()) {
    char text[256] = {};
    ::GetMenuStringA(menu, ui->m_nIndex, text, sizeof(text), MF_BYPOSITION);
    m_strOriginal = text;
  }
  // Removes the placeholder or the items of the last update by their ids; ids that are not present
  // do no harm.
  for (int i = 0; i < m_nSize; ++i) ::DeleteMenu(menu, m_nFirstId + i, MF_BYCOMMAND);
  int pos = static_cast<int>(ui->m_nIndex);
  int added = 0;
  for (int i = 0; i < m_nSize; ++i) {
    // Empty slots are skipped, and added counts just the inserted items. With files in slots 0 and
    // 2 and pos 5, they go to positions 5 and 6 but keep the numbers 1 and 3, which match their
    // command ids.
    if (m_files[i].IsEmpty()) continue;
    CString text;
    text.Format("&%d %s", i + 1, (const char*)m_files[i]);
    ::InsertMenuA(menu, pos + added, MF_BYPOSITION | MF_STRING, m_nFirstId + i, text);
    ++added;
  }
  // One grey item keeps the first id in the menu, so that the next update still finds its place.
  if (added == 0) {
    ::InsertMenuA(menu, pos, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nFirstId, m_strOriginal);
  }
}

// ---- entry point

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int cmdShow) {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_COOL_CLASSES | ICC_BAR_CLASSES};
  ::InitCommonControlsEx(&icc);
  app->m_hInstance = instance;
  app->m_lpCmdLine = cmdLine;
  app->m_nCmdShow = cmdShow;
  // A name given to the constructor wins over the resource string. The local string is static
  // because the application keeps a pointer to its text.
  if (!app->m_pszAppName) {
    static CString title;
    title.LoadString(AFX_IDS_APP_TITLE);
    app->m_pszAppName = title;
  }
  // When InitInstance declines, as it may after printing from the command line, a window already
  // made is destroyed and the normal exit work still runs, but the message loop is never entered.
  if (!app->InitInstance()) {
    if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd) app->m_pMainWnd->DestroyWindow();
    return app->ExitInstance();
  }
  return app->Run();
}
