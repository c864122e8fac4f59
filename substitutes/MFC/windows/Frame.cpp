/*
 * Creates frame windows from resources that share one id, lays control bars around a client pane,
 * and routes commands and close requests. LoadFrame leaves the creation context in
 * m_pCreateContext, and the WM_CREATE that arrives inside CreateEx picks it up there to build the
 * view. A command goes to the active view, then the frame, then the application if this is its
 * main window; an MDI main frame asks its active child before these. OnCommand first asks
 * QueryCommandState whether a menu, accelerator or button command is enabled. Layout cuts the bars
 * in m_bars from the client area in list order and gives the pane the rest.
 */
#include "Frame.h"

#include <commctrl.h>
#include <string.h>

#include "App.h"
#include "Bars.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_INITMENUPOPUP()
ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

namespace {

// Keys that stay with an edit box or tree that has the focus.
bool KeyBelongsToFocus(const MSG* msg) {
  // Alt combinations arrive as WM_SYSKEYDOWN and typed characters as WM_CHAR, so both fall through
  // to the accelerator lookup.
  if (msg->message != WM_KEYDOWN) return false;
  HWND focus = ::GetFocus();
  if (!focus) return false;
  // A longer class name is cut to 31 characters, which still cannot match the two shorter names
  // compared below.
  char cls[32] = {};
  ::GetClassNameA(focus, cls, sizeof(cls));
  if (lstrcmpiA(cls, "Edit") != 0 && lstrcmpiA(cls, WC_TREEVIEWA) != 0) return false;
  bool ctrl = ::GetKeyState(VK_CONTROL) < 0, alt = ::GetKeyState(VK_MENU) < 0,
       shift = ::GetKeyState(VK_SHIFT) < 0;
  // Letter keys have their uppercase character as virtual key code. Plain Left stays with the
  // control, while Ctrl+Left returns false and may be an accelerator.
  switch (msg->wParam) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_TAB:
      return !ctrl && !alt && !shift;
    case 'A':
    case 'C':
      return ctrl && !alt && !shift;
    default:
      return false;
  }
}

}  // namespace

// ---- creation

const char* CFrameWnd::LoadFrameResources(UINT id, CCreateContext* context) {
  CString title;
  title.LoadString(id);
  // The string holds several fields separated by line feeds: "Draw\nDoc" gives the title "Draw".
  // Without a line feed the whole string is the title.
  int nl = title.Find('\n');
  m_strTitle = nl >= 0 ? title.Left(nl) : title;
  HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
  // COLOR_WINDOW + 1 is the Windows convention for naming a system colour in place of a class
  // brush. The icon is part of the class, so frames with different icons get different classes.
  const char* cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                        reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), icon);
  m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
  // Must be set before CreateEx, because OnCreate reads it while the window is still being made.
  m_pCreateContext = context;
  return cls;
}

BOOL CFrameWnd::LoadFrame(UINT id, DWORD style, CWnd* parent, CCreateContext* context) {
  const char* cls = LoadFrameResources(id, context);
  m_nIDHelp = id;
  // CW_USEDEFAULT in left makes CreateEx pass it for width and height too, so Windows chooses both
  // position and size.
  RECT r = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};
  // FWS_ADDTOTITLE is a framework flag, not a window style, so it is masked out before Windows
  // sees it.
  BOOL ok = CreateEx(0, cls, m_strTitle, style & ~FWS_ADDTOTITLE, r, parent, 0, context);
  m_pCreateContext = nullptr;
  if (!ok) return FALSE;
  // A child window has a control id where other windows have a menu, so it cannot be given one.
  if (!(GetStyle() & WS_CHILD)) {
    HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
    if (menu) ::SetMenu(m_hWnd, menu);
  }
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  // Returning -1 from WM_CREATE makes Windows give up the window, and CreateEx then reports
  // failure.
  if (Default() == -1) return -1;
  CCreateContext* context = m_pCreateContext;
  return OnCreateClient(cs, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
  // A missing context or view class is no error: the frame is created without a view.
  if (context && context->m_pNewViewClass) return CreateView(context) != nullptr;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
  auto* view = dynamic_cast<CWnd*>(context->m_pNewViewClass->CreateObject());
  if (!view) return nullptr;
  // The empty rectangle is enough, since RecalcLayout sizes the pane later. It finds the view by
  // the default id, AFX_IDW_PANE_FIRST.
  RECT r = {0, 0, 0, 0};
  if (!view->CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE, r, this, id, context)) {
    delete view;
    return nullptr;
  }
  if (auto* v = dynamic_cast<CView*>(view)) {
    // The first view created becomes the active one; views added later do not displace it.
    if (!m_pActiveView) m_pActiveView = v;
  }
  return view;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
  CView* old = m_pActiveView;
  m_pActiveView = view;
  // Passing the view that is already active skips this call and just sets the focus below. A null
  // view clears the active view and leaves the focus where it is.
  if (notify && view && view != old) view->OnActivateView(TRUE, view, old);
  if (view && view->m_hWnd) ::SetFocus(view->m_hWnd);
}

CDocument* CFrameWnd::GetActiveDocument() {
  return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible) {
  if (doc) {
    // A document can have views in several frames, so views belonging to other frames are passed
    // over.
    for (CView* v : doc->GetViews())
      if (v->GetParentFrame() == this) v->OnInitialUpdate();
  }
  OnUpdateFrameTitle(TRUE);
  if (makeVisible) ActivateFrame();
  if (m_pActiveView) SetActiveView(m_pActiveView, TRUE);
}

void CFrameWnd::ActivateFrame(int cmdShow) {
  ShowWindow(cmdShow == -1 ? SW_SHOW : cmdShow);
  ::BringWindowToTop(m_hWnd);
}

// The base frame keeps the title it was created with; CMDIChildWnd overrides this to show the
// document's title.
void CFrameWnd::OnUpdateFrameTitle(BOOL) {}

// ---- layout

void CFrameWnd::AddControlBar(CControlBar* bar) { m_bars.push_back(bar); }

void CFrameWnd::RemoveControlBar(CControlBar* bar) {
  for (size_t i = 0; i < m_bars.size(); ++i)
    if (m_bars[i] == bar) {
      // The list does not own its bars, so the bar itself is not deleted. Returning at once also
      // avoids going on with an index that the erase has shifted.
      m_bars.erase(m_bars.begin() + i);
      return;
    }
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
  for (CControlBar* b : m_bars)
    if (b->m_hWnd && static_cast<UINT>(::GetDlgCtrlID(b->m_hWnd)) == id) return b;
  return nullptr;
}

// With delay set, the bar changes state but the space is not shared out again until the next
// RecalcLayout.
void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay) {
  if (!bar) return;
  bar->ShowBar(show);
  if (!delay) RecalcLayout();
}

HWND CFrameWnd::GetLayoutClient() const {
  HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
  return pane;
}

// Shrinks the rectangle bar by bar. In an 800 by 600 client area, a 28 high top bar and a 20 high
// bottom bar leave top 28 and bottom 580. Bottom bars stack upwards, so the first one in the list
// is the lowest.
void CFrameWnd::RepositionBars(RECT* remaining) {
  ::GetClientRect(m_hWnd, remaining);
  for (CControlBar* b : m_bars) {
    // A bar with another parent, such as one nested in a container bar, is not placed here.
    // IsWindowVisible also checks the ancestors, so while the frame is hidden its bars take no
    // space.
    if (!b->m_hWnd || ::GetParent(b->m_hWnd) != m_hWnd || !::IsWindowVisible(b->m_hWnd)) continue;
    int width = remaining->right - remaining->left;
    // The width is set before the height is asked for, so that a bar whose height depends on its
    // width can measure itself. There is no repaint, as the final move follows.
    b->MoveWindow(remaining->left, remaining->top, width, 0, FALSE);
    int h = b->CalcFixedLayout().cy;
    if (b->GetBarStyle() & CBRS_ALIGN_BOTTOM) {
      b->MoveWindow(remaining->left, remaining->bottom - h, width, h);
      remaining->bottom -= h;
    } else {
      b->MoveWindow(remaining->left, remaining->top, width, h);
      remaining->top += h;
    }
  }
}

void CFrameWnd::RecalcLayout(BOOL) {
  // There is nothing to lay out before the window exists or after it is gone.
  if (!m_hWnd) return;
  RECT r;
  RepositionBars(&r);
  if (HWND client = GetLayoutClient())
    ::MoveWindow(client, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void CFrameWnd::OnSize(UINT, int, int) {
  // Default processing must come first: for an MDI main frame it stretches the MDI client over the
  // whole client area, and RecalcLayout then has to cut it back to leave room for the bars.
  Default();
  RecalcLayout();
}

// ---- closing

void CFrameWnd::OnClose() {
  // Destroying the main window leads to OnDestroy, which ends the message loop.
  if (AfxGetMainWnd() == this) {
    DestroyWindow();
    return;
  }
  CDocument* doc = GetActiveDocument();
  // When the active document has a single view, the close request goes to the document. With more
  // views, just this frame goes and the document keeps the others.
  if (doc && doc->GetViews().size() == 1) {
    doc->OnCloseDocument();
  } else {
    DestroyWindow();
  }
}

void CFrameWnd::OnDestroy() {
  Default();
  CWinApp* app = AfxGetApp();
  // Limited to the main window, so that closing a child frame does not end the program.
  if (app && app->m_pMainWnd == this) ::PostQuitMessage(0);
}

// ---- commands

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  // Bars see the key before the accelerators do, so a bar can claim a key that is also an
  // accelerator.
  for (CControlBar* b : m_bars)
    if (b->m_hWnd && b->PreTranslateFrameMessage(msg)) return TRUE;
  // Without this test an accelerator on Ctrl+C would take the key from an edit box with the focus.
  if (KeyBelongsToFocus(msg)) return FALSE;
  // A match comes back to this frame as WM_COMMAND with code 1 and no control, which OnCommand
  // treats as a command.
  return m_hAccelTable && ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, msg);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AfxCmdHandlerQuery* query) {
  if (m_pActiveView && m_pActiveView->OnCmdMsg(id, code, extra, query)) return TRUE;
  if (CWnd::OnCmdMsg(id, code, extra, query)) return TRUE;
  CWinApp* app = AfxGetApp();
  // The application comes last and is asked just by the main window. If an MDI child asked it too,
  // it would be reached before the main frame's own handlers.
  return app && app->m_pMainWnd == this && app->OnCmdMsg(id, code, extra, query);
}

void CFrameWnd::QueryCommandState(UINT id, bool* enabled, int* check) {
  // The query object takes the place of a menu item: the update handlers set its state, which is
  // then copied out. Either output pointer may be null.
  CCmdStateQuery q;
  q.m_nID = id;
  q.DoUpdate(this, TRUE);
  if (enabled) *enabled = q.enabled;
  if (check) *check = q.check;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  HWND control = reinterpret_cast<HWND>(lParam);
  int code = HIWORD(wParam);
  // Code 0 is a menu choice or a button click and code 1 an accelerator. Other codes from a
  // control, such as EN_CHANGE, are notifications and skip the enabled test.
  if (!control || code == 0 || code == 1) {
    // Menus, accelerators and bar buttons: a disabled command never runs.
    UINT id = LOWORD(wParam);
    bool enabled = false;
    QueryCommandState(id, &enabled, nullptr);
    // TRUE marks the message as handled, so a disabled command does not go on to default
    // processing.
    if (!enabled) return TRUE;
    return OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  NMHDR* nm = reinterpret_cast<NMHDR*>(lParam);
  if (nm->code == TTN_GETDISPINFOA) {
    // The tip is the part of the command's string after its line feed.
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
    CString text;
    text.LoadString(static_cast<UINT>(nm->idFrom));
    // "Open a file\nOpen" gives the tip "Open"; without a line feed the whole string is shown.
    int nl = text.Find('\n');
    m_strTip = nl >= 0 ? text.Mid(nl + 1) : text;
    // The tool tip reads this pointer after the handler has returned, so the text lives in a
    // member rather than in the local string.
    info->lpszText = const_cast<char*>(static_cast<const char*>(m_strTip));
    *result = 0;
    return TRUE;
  }
  if (nm->code == RBN_HEIGHTCHANGE) {
    // The rebar has changed its own height, so the bars after it and the pane must move.
    RecalcLayout();
    *result = 0;
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, result);
}

void CFrameWnd::OnInitMenuPopup(CMenu* menu, UINT, BOOL sysMenu) {
  Default();
  // The window menu holds system commands, which have no update handlers here.
  if (sysMenu) return;
  // The count is read again on each pass because an update handler may insert or remove items.
  for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
    UINT id = menu->GetMenuItemID(i);
    // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu.
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    // Recent-file entries after the first are filled in by the update of the first one.
    if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST && id != ID_FILE_MRU_FILE1) continue;
    CCmdUI ui;
    ui.m_nID = id;
    ui.m_nIndex = i;
    ui.m_pMenu = menu;
    ui.DoUpdate(this, TRUE);
    if (id == ID_FILE_MRU_FILE1) {
      // The list replaced the item: step over the entries it inserted.
      while (i + 1 < menu->GetMenuItemCount()) {
        // If the list fills positions 5 to 8, i moves from 5 to 8 here and the outer loop goes on
        // at 9.
        UINT next = menu->GetMenuItemID(i + 1);
        if (next < ID_FILE_MRU_FILE1 || next > ID_FILE_MRU_LAST) break;
        ++i;
      }
    }
  }
}

void CFrameWnd::OnBarCheck(UINT id) {
  // A bar's window id is also the id of the command that shows or hides it.
  CControlBar* bar = GetControlBar(id);
  if (bar) ShowControlBar(bar, !bar->IsBarVisible(), FALSE);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui) {
  CControlBar* bar = GetControlBar(ui->m_nID);
  if (!bar) {
    ui->Enable(FALSE);
    return;
  }
  ui->Enable(TRUE);
  ui->SetCheck(bar->IsBarVisible());
}

void CFrameWnd::OnIdleUpdateCmdUI() {
  for (CControlBar* b : m_bars)
    if (b->m_hWnd) b->OnUpdateCmdUI(this, TRUE);
}

// ---- multi-document frame

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnWindowCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnUpdateWindowCommand)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
  // The null menu means Windows adds no list of open children to a menu. Child windows are
  // numbered from the second value.
  CLIENTCREATESTRUCT ccs = {nullptr, AFX_IDM_FIRST_MDICHILD};
  m_hWndMDIClient = ::CreateWindowExA(
      WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0, m_hWnd,
      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), AfxGetInstanceHandle(),
      &ccs);
  return m_hWndMDIClient != nullptr;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // DefFrameProcA needs the MDI client's handle, which is still null for messages that come before
  // OnCreateClient.
  return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg) {
  // The MDI keys, such as Ctrl+F4 and Ctrl+F6, are tried before the bars and the frame's own
  // accelerators.
  if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hWndMDIClient &&
      !KeyBelongsToFocus(msg) && ::TranslateMDISysAccel(m_hWndMDIClient, msg))
    return TRUE;
  return CFrameWnd::PreTranslateMessage(msg);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
  if (!m_hWndMDIClient) return nullptr;
  BOOL max = FALSE;
  HWND h = reinterpret_cast<HWND>(
      ::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&max)));
  if (maximized) *maximized = max;
  // With no child open the handle is null; it is not found in the map, and the result is null.
  return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(h));
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? child->GetActiveDocument() : nullptr;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AfxCmdHandlerQuery* query) {
  CMDIChildWnd* child = MDIGetActive();
  if (child && child->OnCmdMsg(id, code, extra, query)) return TRUE;
  return CFrameWnd::OnCmdMsg(id, code, extra, query);
}

void CMDIFrameWnd::OnWindowCommand(UINT id) {
  switch (id) {
    case ID_WINDOW_CASCADE:
      ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
      break;
    case ID_WINDOW_TILE_HORZ:
      ::SendMessageA(m_hWndMDIClient, WM_MDITILE, MDITILE_HORIZONTAL, 0);
      break;
    case ID_WINDOW_TILE_VERT:
      ::SendMessageA(m_hWndMDIClient, WM_MDITILE, MDITILE_VERTICAL, 0);
      break;
    case ID_WINDOW_ARRANGE:
      ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
      break;
    default:
      break;
  }
}

void CMDIFrameWnd::OnUpdateWindowCommand(CCmdUI* ui) { ui->Enable(MDIGetActive() != nullptr); }

// ---- multi-document child

BOOL CMDIChildWnd::LoadFrame(UINT id, DWORD style, CWnd* parent, CCreateContext* context) {
  auto* main = dynamic_cast<CMDIFrameWnd*>(parent ? parent : AfxGetMainWnd());
  if (!main || !main->m_hWndMDIClient) return FALSE;
  const char* cls = LoadFrameResources(id, context);
  // The parent of an MDI child must be the MDI client window, not the main frame around it.
  CWnd* client = CWnd::FromHandle(main->m_hWndMDIClient);
  RECT r = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};
  // WS_CHILD is added because the default frame style is that of an overlapped window, while
  // WS_EX_MDICHILD needs a child.
  BOOL ok = CreateEx(WS_EX_MDICHILD, cls, m_strTitle, (style & ~FWS_ADDTOTITLE) | WS_CHILD, r,
                     client, 0, context);
  m_pCreateContext = nullptr;
  return ok;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG*) {
  // The main frame translates the accelerators.
  return FALSE;
}

HWND CMDIChildWnd::GetLayoutClient() const { return ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST); }

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  // Two steps up: the direct parent is the MDI client, and the client's parent is the main frame.
  HWND client = ::GetParent(m_hWnd);
  return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(client)));
}

void CMDIChildWnd::ActivateFrame(int cmdShow) {
  ShowWindow(cmdShow == -1 ? SW_SHOW : cmdShow);
  if (CMDIFrameWnd* main = GetMDIFrame())
    ::SendMessageA(main->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL) {
  CDocument* doc = GetActiveDocument();
  if (doc) SetWindowText(doc->GetTitle());
}

BOOL CMDIChildWnd::DestroyWindow() {
  CMDIFrameWnd* main = GetMDIFrame();
  // An MDI child has to go through WM_MDIDESTROY so that the client can activate another child.
  // The plain call serves when no main frame is found.
  if (!m_hWnd || !main) return CWnd::DestroyWindow();
  ::SendMessageA(main->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
  // By now PostNcDestroy has normally deleted this object, so no member may be used here.
  return TRUE;
}

void CMDIChildWnd::MDIMaximize() const {
  ::SendMessageA(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore() const {
  ::SendMessageA(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}
