/*
 * Starts the viewer, runs its message loop under a fault guard and releases what it loaded at the
 * end. InitInstance collects the file versions, finds the program folder, loads the crash agent
 * from it, registers the document types and creates the main frame before it carries out the
 * command line. Run hands the value obtained from the agent at start back to it when the guarded
 * loop fails. ExitInstance unloads the agent and frees the version table. The open dialog builds
 * its filter from the registered document types.
 */
#include "LumireadApp.h"

#include <shlobj.h>
#include <string.h>

#include "AboutDlg.h"
#include "ChildFrm.h"
#include "FaultGuard.h"
#include "LumireadDoc.h"
#include "LumireadView.h"
#include "MainFrm.h"
#include "OptionS.h"
#include "Splash.h"
#include "resource.h"

// MFC expects exactly one application object, constructed before its WinMain runs, hence a global.
CLumireadApp theApp;

namespace {

// InitInstance copies these names, in this order, into the version table, so an index here is also
// the index of the record.
const char* const kSystemFiles[] = {"Faultpost.dll", "WQBDLL.dll",  "WQBSEDLL.dll", "Lumiread.exe",
                                    "hanconv.dll",   "gdiplus.dll", "Bitonal.dll",  "JpegLib.dll",
                                    "PVXDLL.dll",    "Reader.dll",  "T1.dll",       "Stampel.dll"};
const int kSystemFileCount = 12;
// Stops the build when a name is added or removed without changing the count, which sizes the
// version table and bounds its fill loop.
static_assert(sizeof(kSystemFiles) / sizeof(kSystemFiles[0]) == kSystemFileCount, "file table");

}  // namespace

BEGIN_MESSAGE_MAP(CLumireadApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CLumireadApp::CLumireadApp() : CWinApp("Lumiread") {}

// Returning FALSE ends the program without entering the message loop.
BOOL CLumireadApp::InitInstance() {
  m_hcurHandOpen = LoadCursor(IDC_HAND_OPEN);
  m_hcurHandClosed = LoadCursor(IDC_HAND_CLOSED);
  m_hcurZoomLimit = LoadCursor(IDC_ZOOM_LIMIT);
  m_hcurZoomIn = LoadCursor(IDC_ZOOM_IN);
  m_hcurZoomOut = LoadCursor(IDC_ZOOM_OUT);
  m_hcurText = LoadCursor(IDC_TEXT_SELECT);
  m_hcurColumn = LoadCursor(IDC_COLUMN_SELECT);
  m_hcurImage = LoadCursor(IDC_IMAGE_SELECT);
  m_bTurnPageAtEnds = TRUE;

  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  // The switch for the splash screen comes from the command line, so this has to follow the
  // parsing.
  CSplashWnd::EnableSplashScreen(cmdInfo.m_bShowSplash);
  AfxEnableControlContainer();

  m_pfnSetInitValues = nullptr;
  m_pfnSendBug = nullptr;
  m_dwInitValue = 0;
  m_hCrashAgent = nullptr;
  m_pFileVersions = nullptr;
  m_nFileVersions = kSystemFileCount;
  // Zeroed: the library leaves the numbers of files it cannot read.
  m_pFileVersions = new FileVersionRecord[m_nFileVersions]();
  for (int i = 0; i < m_nFileVersions; ++i) strcpy(m_pFileVersions[i].fileName, kSystemFiles[i]);
  // The names must be in place before this call, since the table is the only list of files that
  // the library gets.
  GetFilesVersion(m_pFileVersions, m_nFileVersions);

  // One byte longer than the size passed on and zeroed, so the text ends in a NUL even when the
  // path is cut off at MAX_PATH.
  char path[MAX_PATH + 1] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  m_strModulePath = path;
  // Keeps the last backslash so that file names can be appended directly: for C:\App\Lumiread.exe
  // the last backslash is at 6 and Left(7) gives C:\App\. Without a backslash ReverseFind gives -1
  // and the folder is empty.
  m_strAppDir = m_strModulePath.Left(m_strModulePath.ReverseFind('\\') + 1);

  // Needs m_strAppDir, so it cannot move above the path code.
  LoadCrashAgent();

  Enable3dControls();
  // Must come before LoadStdProfileSettings, which then reads its list of up to four recent files
  // from the registry instead of an INI file.
  SetRegistryKey("Norvane");
  LoadStdProfileSettings(4);

  // The application owns the templates from here on. They share one document, frame and view class
  // and differ in the resource that supplies their strings. The order matters: OnFileOpen takes
  // its default extension from the first. All must be registered before the command line is
  // carried out, because a file named there is matched against them.
  AddDocTemplate(new CMultiDocTemplate(IDR_WQBTYPE, RUNTIME_CLASS(CLumireadDoc),
                                       RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CLumireadView)));
  AddDocTemplate(new CMultiDocTemplate(IDR_PDFTYPE, RUNTIME_CLASS(CLumireadDoc),
                                       RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CLumireadView)));
  AddDocTemplate(new CMultiDocTemplate(IDR_PVXTYPE, RUNTIME_CLASS(CLumireadDoc),
                                       RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CLumireadView)));
  AddDocTemplate(new CMultiDocTemplate(IDR_TZTYPE, RUNTIME_CLASS(CLumireadDoc),
                                       RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CLumireadView)));
  AddDocTemplate(new CMultiDocTemplate(IDR_HOVTYPE, RUNTIME_CLASS(CLumireadDoc),
                                       RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CLumireadView)));
  AddDocTemplate(new CMultiDocTemplate(IDR_HOZTYPE, RUNTIME_CLASS(CLumireadDoc),
                                       RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CLumireadView)));

  auto* mainFrame = new CMainFrame;
  if (!mainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
    delete mainFrame;
    return FALSE;
  }
  // AfxGetMainWnd returns this window; the document uses it for full screen and as owner of the
  // download notice.
  m_pMainWnd = mainFrame;
  // The menu bar shows the menu; the window has none of its own.
  if (HMENU menu = ::GetMenu(mainFrame->m_hWnd)) {
    ::SetMenu(mainFrame->m_hWnd, nullptr);
    ::DestroyMenu(menu);
  }
  mainFrame->DragAcceptFiles();
  EnableShellOpen();

  CCommandLineInfo shellInfo;
  ParseCommandLine(shellInfo);
  // A command line without a file means FileNew by default; changing it to FileNothing starts the
  // viewer without an empty document.
  if (shellInfo.m_nShellCommand == CCommandLineInfo::FileNew)
    shellInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
  if (!ProcessShellCommand(shellInfo)) return FALSE;

  mainFrame->ShowWindow(m_nCmdShow);
  mainFrame->UpdateWindow();
  return TRUE;
}

// The agent is optional. When the library or one of its exports is missing, the matching pointer
// stays null and the viewer starts all the same.
void CLumireadApp::LoadCrashAgent() {
  // By full path: never a same-named library from elsewhere on the path.
  CString agent = m_strAppDir + "Faultpost.dll";
  m_hCrashAgent = ::LoadLibraryA(agent);
  if (!m_hCrashAgent) return;
  m_pfnSetInitValues =
      reinterpret_cast<SetInitValuesFn>(::GetProcAddress(m_hCrashAgent, "SetInitValues"));
  if (m_pfnSetInitValues) m_dwInitValue = m_pfnSetInitValues();
  m_pfnSendBug = reinterpret_cast<SendBugFn>(::GetProcAddress(m_hCrashAgent, "SendBug"));
}

int CLumireadApp::Run() {
  int result = 0;
  // Guard only tells whether the loop ran through, so the exit code comes out by way of the
  // captured variable. After a failure the agent, if loaded, gets its report and the program
  // returns 0.
  if (fault::Guard([&] { result = CWinApp::Run(); })) return result;
  if (m_pfnSendBug)
    m_pfnSendBug(m_dwInitValue, 0, 0, nullptr, "Lumiread", m_strModulePath, nullptr, 0, -1);
  return 0;
}

int CLumireadApp::ExitInstance() {
  if (m_hCrashAgent) {
    ::FreeLibrary(m_hCrashAgent);
    m_hCrashAgent = nullptr;
  }
  delete[] m_pFileVersions;
  m_pFileVersions = nullptr;
  return CWinApp::ExitInstance();
}

BOOL CLumireadApp::PreTranslateMessage(MSG* msg) {
  // The splash screen sees each message first; TRUE means it has been used up and must not be
  // dispatched.
  if (CSplashWnd::PreTranslateAppMessage(msg)) return TRUE;
  return CWinApp::PreTranslateMessage(msg);
}

// The table stays owned by the application; the pointer is valid until ExitInstance. The count may
// be left out by passing null.
const FileVersionRecord* CLumireadApp::GetFileVersionTable(int* count) const {
  if (count) *count = m_nFileVersions;
  return m_pFileVersions;
}

void CLumireadApp::OnAppAbout() {
  CAboutDlg dlg;
  dlg.DoModal();
}

CString CLumireadApp::BuildOpenFilter() const {
  // The list for all types is written by hand, so an extension added with a new template must be
  // added here too.
  CString filter = "所有类型|*.pvx;*.pdf;*.tz;*.wqb;*.hov;*.hoz|";
  for (int i = 0; i < GetDocTemplateCount(); ++i) {
    CString name, ext;
    // A template that lacks either string gets no entry. With the name PDF and the extension .pdf
    // the loop adds PDF|*.pdf|, and the bar added at the end closes the list.
    if (!GetDocTemplate(i)->GetDocString(name, CDocTemplate::filterName) ||
        !GetDocTemplate(i)->GetDocString(ext, CDocTemplate::filterExt))
      continue;
    filter += name + "|*" + ext + "|";
  }
  return filter + "|";
}

void CLumireadApp::OnFileOpen() {
  CString ext;
  if (GetDocTemplateCount() > 0) GetDocTemplate(0)->GetDocString(ext, CDocTemplate::filterExt);
  // The dialog wants its default extension without the dot, so .wqb becomes wqb.
  if (!ext.IsEmpty() && ext[0] == '.') ext = ext.Mid(1);
  CFileDialog dlg(TRUE, ext, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, BuildOpenFilter(),
                  nullptr);
  dlg.m_ofn.lpstrTitle = "打开文件";
  // Filters count from 1, so this selects the entry for all types.
  dlg.m_ofn.nFilterIndex = 1;
  if (dlg.DoModal() == IDOK) OpenDocumentFile(dlg.GetPathName());
}

// Returns the chosen folder, or an empty string when the user cancels or the choice has no file
// system path. The shell allocates the item list and the caller must free it, so the result of the
// path call is kept until that is done.
CString BrowseForFolder() {
  BROWSEINFOA info = {};
  char name[MAX_PATH] = {};
  info.hwndOwner = nullptr;
  info.pidlRoot = nullptr;
  info.pszDisplayName = name;
  info.lpszTitle = "请选择目录";
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  LPITEMIDLIST item = ::SHBrowseForFolderA(&info);
  if (!item) return CString();
  char path[MAX_PATH] = {};
  BOOL ok = ::SHGetPathFromIDListA(item, path);
  ::CoTaskMemFree(item);
  return ok ? CString(path) : CString();
}
