/*
 * Builds the document window as two panes and stores whether it was last maximized. LoadFrame
 * creates the window, and MFC calls OnCreateClient within that call to fill the splitter.
 * g_bChildCreated is off meanwhile, so OnSize ignores the sizes that creation itself causes.
 * m_bShowCatalog follows the column's state for the menu's check mark.
 */
#include "ChildFrm.h"

#include "LeftView.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
ON_WM_SIZE()
ON_COMMAND(ID_VIEW_CATALOG, OnViewCatalog)
ON_UPDATE_COMMAND_UI(ID_VIEW_CATALOG, OnUpdateViewCatalog)
ON_MESSAGE(WM_HIDE_CATALOG, OnHideCatalog)
END_MESSAGE_MAP()

BOOL g_bChildCreated = FALSE;

namespace {
const char kSettings[] = "Settings";
const char kWindowMaximize[] = "WindowMaximize";
}  // namespace

BOOL CChildFrame::LoadFrame(UINT id, DWORD style, CWnd* parent, CCreateContext* context) {
  auto* main = dynamic_cast<CMDIFrameWnd*>(parent ? parent : AfxGetMainWnd());
  // Tested before creation, because afterwards the MDI client would already hold this window.
  bool alone = main && main->m_hWndMDIClient && !::GetWindow(main->m_hWndMDIClient, GW_CHILD);
  g_bChildCreated = FALSE;
  if (!CMDIChildWnd::LoadFrame(id, style, parent, context)) return FALSE;
  // Only a window opened with no others beside it follows the setting, which counts as 1 when
  // absent. The message is posted, so it's handled after g_bChildCreated is set.
  if (alone && AfxGetApp()->GetProfileInt(kSettings, kWindowMaximize, 1))
    ::PostMessageA(main->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
  g_bChildCreated = TRUE;
  return TRUE;
}

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
  if (!context || !context->m_pNewViewClass) return FALSE;
  if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
    return FALSE;
  if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CLeftView), CSize(200, 100), context) ||
      !m_wndSplitter.CreateView(0, 1, context->m_pNewViewClass, CSize(100, 100), context)) {
    m_wndSplitter.DestroyWindow();
    return FALSE;
  }
  SetActiveView(static_cast<CView*>(m_wndSplitter.GetPane(0, 1)), TRUE);
  return TRUE;
}

void CChildFrame::OnSize(UINT type, int cx, int cy) {
  CMDIChildWnd::OnSize(type, cx, cy);
  // Minimizing matches neither case below and leaves the setting as it was.
  if (!g_bChildCreated) return;
  if (type == SIZE_MAXIMIZED)
    AfxGetApp()->WriteProfileInt(kSettings, kWindowMaximize, 1);
  else if (type == SIZE_RESTORED)
    AfxGetApp()->WriteProfileInt(kSettings, kWindowMaximize, 0);
}

void CChildFrame::ToggleCatalog() {
  if (!m_bShowCatalog)
    m_wndSplitter.ShowColumn();
  else
    m_wndSplitter.HideColumn(0);
  m_bShowCatalog = !m_bShowCatalog;
}

void CChildFrame::HideCatalog() {
  m_wndSplitter.HideColumn(0);
  m_bShowCatalog = FALSE;
}

LRESULT CChildFrame::OnHideCatalog(WPARAM, LPARAM) {
  HideCatalog();
  return 0;
}
