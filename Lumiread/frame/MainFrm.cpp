/*
 * Assembles the main window and keeps its placement between runs. PreCreateWindow reads the
 * "Frame" settings that SavePlacement wrote at the last close, and OnCreate then builds the menu
 * bar, toolbar, rebar and status bar in that order before it asks for the splash screen.
 * OnFullScreen saves the window's state in members when it begins and puts it back from them when
 * it ends. WindowProc passes a few frame messages on to the menu bar.
 */
#include "MainFrm.h"

#include <shellapi.h>

#include "OptionS.h"
#include "Splash.h"
#include "ZephLogoPane.h"
#include "resource.h"

// A const at namespace scope is local to its source file by default; the extern declaration in
// MainFrm.h, included above, makes this one visible to others.
const char kOnlineHelpAddress[] = "http://www.norvane.com/lumiread/help/";

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_INITMENUPOPUP()
ON_MESSAGE(WM_FULL_SCREEN, OnFullScreen)
ON_COMMAND(ID_HELP_TOPICS, OnHelpFinder)
ON_COMMAND(ID_HELP_WHATSTHIS, OnContextHelp)
ON_COMMAND(ID_HELP_NEWFEATURES, OnHelpNewFeatures)
ON_COMMAND(ID_HELP_UPDATE, OnHelpUpdate)
ON_UPDATE_COMMAND_UI(ID_HELP_UPDATE, OnUpdateAlwaysDisabled)
ON_COMMAND(ID_HELP_ASSISTANT, OnHelpAssistant)
ON_UPDATE_COMMAND_UI(ID_HELP_ASSISTANT, OnUpdateAlwaysDisabled)
ON_COMMAND(ID_HELP_ONLINE, OnHelpOnline)
ON_COMMAND(ID_TOOL_OPTIONS, OnToolOptions)
ON_COMMAND(ID_TOOL_CUSTOMIZE, OnToolCustomize)
ON_UPDATE_COMMAND_UI(ID_TOOL_CUSTOMIZE, OnUpdateAlwaysDisabled)
ON_COMMAND(ID_LANGUAGE_CHINESE, OnLanguageChinese)
ON_UPDATE_COMMAND_UI(ID_LANGUAGE_CHINESE, OnUpdateLanguageChinese)
ON_COMMAND(ID_LANGUAGE_ENGLISH, OnLanguageEnglish)
ON_UPDATE_COMMAND_UI(ID_LANGUAGE_ENGLISH, OnUpdateLanguageEnglish)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() : m_nLanguage(0) {}

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
  // Returning -1 here or below makes Windows abandon the creation of the main window.
  if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
  const DWORD barStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP;
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, barStyle, CRect(), AFX_IDW_TOOLBAR) ||
      !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
    TRACE("Failed to create toolbar\n");
    return -1;
  }
  static const UINT kImageBars[] = {IDR_MAINFRAME, IDR_MENUIMAGES};
  if (!m_wndMenuBar.CreateEx(this, TBSTYLE_FLAT, barStyle, CRect(), AFX_IDW_TOOLBAR) ||
      !m_wndMenuBar.LoadMenu(IDR_MAINFRAME) || !m_wndMenuBar.LoadToolBarImages(kImageBars, 2)) {
    TRACE("Failed to create toolbar\n");
    return -1;
  }
  // The order of the AddBar calls sets the band numbers: the menu bar is band 0 and the toolbar
  // band 1.
  if (!m_wndReBar.Create(this) ||
      !m_wndReBar.AddBar(&m_wndMenuBar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP) ||
      !m_wndReBar.AddBar(&m_wndToolBar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP)) {
    TRACE("Failed to create rebar\n");
    return -1;
  }
  // Puts the toolbar on a row of its own below the menu. The style is read first so that the
  // band's other style bits survive the write.
  REBARBANDINFOA band = {};
  band.cbSize = sizeof(band);
  band.fMask = RBBIM_STYLE;
  m_wndReBar.GetBandInfo(1, &band);
  band.fStyle |= RBBS_BREAK;
  m_wndReBar.SetBandInfo(1, &band);

  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR)) {
    TRACE("Failed to create status bar\n");
    return -1;
  }
  // The pane has to exist before AddControl, which refuses an unknown pane. AddIndicator gives it
  // a width of 50, which is then set to 120.
  m_wndStatusBar.AddIndicator(0, ID_INDICATOR_LOGO);
  int index = m_wndStatusBar.CommandToIndex(ID_INDICATOR_LOGO);
  m_wndStatusBar.SetPaneWidth(index, 120);
  UINT id, style;
  int width;
  m_wndStatusBar.GetPaneInfo(index, id, style, width);
  // Without borders, PositionControls gives the logo the pane's whole rectangle.
  m_wndStatusBar.SetPaneInfo(index, id, style | SBPS_NOBORDERS, width);
  // The TRUE passed to AddControl makes the status bar the owner, which deletes the logo in its
  // destructor or in RemovePane.
  auto* logo = new ZephLogoPane;
  logo->Create("Lumiread", WS_CHILD | WS_VISIBLE, &m_wndStatusBar, IDC_LOGO_PANE);
  logo->SetLogoFont("Arial", 18, FW_BOLD, TRUE, FALSE);
  m_wndStatusBar.AddControl(logo, ID_INDICATOR_LOGO, TRUE);

  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  // Does nothing unless the splash screen was enabled earlier.
  CSplashWnd::ShowSplashScreen(this);
  return 0;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs) {
  CWinApp* app = AfxGetApp();
  // The default of -1 marks a missing value; one missing value is enough to leave size and
  // position to the framework.
  int status = app->GetProfileInt("Frame", "Status", -1);
  int top = app->GetProfileInt("Frame", "Top", -1);
  int left = app->GetProfileInt("Frame", "Left", -1);
  int bottom = app->GetProfileInt("Frame", "Bottom", -1);
  int right = app->GetProfileInt("Frame", "Right", -1);
  bool stored = status != -1 && top != -1 && left != -1 && bottom != -1 && right != -1;
  // A stored rectangle without area, or with no part on the screen, is
  // not used either.
  int screenW = ::GetSystemMetrics(SM_CXSCREEN), screenH = ::GetSystemMetrics(SM_CYSCREEN);
  if (stored && (right <= left || bottom <= top || right <= 0 || bottom <= 0 || left >= screenW ||
                 top >= screenH))
    stored = false;
  if (stored) {
    // The saved show command goes to the application object, where start-up code can pass it to
    // ShowWindow.
    app->m_nCmdShow = status;
    RECT work = {0, 0, 0, 0};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    cs.cx = right - left;
    cs.cy = bottom - top;
    // The saved rectangle is in workspace coordinates, which count from the work area's corner,
    // while CREATESTRUCT wants screen coordinates. With a taskbar 60 wide on the left, a saved
    // left of 100 becomes x = 160.
    cs.x = left + work.left;
    cs.y = top + work.top;
    // Keeps at least an icon's width and height on the screen: at 1920 across with 32-pixel icons,
    // x is at most 1888.
    int maxX = screenW - ::GetSystemMetrics(SM_CXICON);
    int maxY = screenH - ::GetSystemMetrics(SM_CYICON);
    if (cs.x > maxX) cs.x = maxX;
    if (cs.y > maxY) cs.y = maxY;
  }
  return CMDIFrameWnd::PreCreateWindow(cs);
}

// rcNormalPosition is the restored rectangle even while the window is maximized, so status and
// rectangle can be stored side by side. The names must match those read in PreCreateWindow.
void CMainFrame::SavePlacement() {
  WINDOWPLACEMENT wp = {};
  wp.length = sizeof(wp);
  if (!::GetWindowPlacement(m_hWnd, &wp)) return;
  CWinApp* app = AfxGetApp();
  app->WriteProfileInt("Frame", "Status", static_cast<int>(wp.showCmd));
  app->WriteProfileInt("Frame", "Top", wp.rcNormalPosition.top);
  app->WriteProfileInt("Frame", "Left", wp.rcNormalPosition.left);
  app->WriteProfileInt("Frame", "Bottom", wp.rcNormalPosition.bottom);
  app->WriteProfileInt("Frame", "Right", wp.rcNormalPosition.right);
}

void CMainFrame::OnClose() {
  // Saved first, because the base class may destroy the window and its placement can't be read
  // after that.
  SavePlacement();
  CMDIFrameWnd::OnClose();
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages reach the frame before OnCreate has made the menu bar. Whatever the menu bar does
  // with one, the base class still gets it.
  if (m_wndMenuBar.m_hWnd) {
    switch (message) {
      case WM_SYSCOLORCHANGE:
        m_wndMenuBar.OnSysColorChange();
        break;
      case WM_MENUSELECT:
        m_wndMenuBar.OnMenuSelect(reinterpret_cast<HMENU>(lParam), LOWORD(wParam));
        break;
      case WM_NCACTIVATE:
        m_wndMenuBar.OnNcActivate(static_cast<BOOL>(wParam));
        break;
      default:
        break;
    }
  }
  return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL CMainFrame::PreTranslateMessage(MSG* msg) { return CMDIFrameWnd::PreTranslateMessage(msg); }

void CMainFrame::OnInitMenuPopup(CMenu* menu, UINT index, BOOL sysMenu) {
  CMDIFrameWnd::OnInitMenuPopup(menu, index, sysMenu);
}

// A nonzero first parameter enters full screen, zero leaves it. The missing caption is itself the
// mark of full screen, so the caption style must not be removed for other reasons.
LRESULT CMainFrame::OnFullScreen(WPARAM on, LPARAM) {
  if (on) {
    BOOL childMax = FALSE;
    CMDIChildWnd* child = MDIGetActive(&childMax);
    if (!child) return 0;
    // Already full screen: the request is ignored, so what was saved when
    // it began stays.
    if ((GetStyle() & WS_CAPTION) == 0) return 0;
    // Taken before the bars are hidden and the window is moved, since leaving full screen returns
    // to this rectangle.
    GetWindowRect(&m_rcRestore);
    m_wndReBar.ShowWindow(SW_HIDE);
    m_wndStatusBar.ShowWindow(SW_HIDE);
    DWORD style = GetStyle();
    ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    m_bFrameMax = (style & WS_MAXIMIZE) != 0;
    RECT desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    // Moved after the caption is gone, so the client area can use its space. On a 1920 by 1080
    // desktop the window becomes exactly that size.
    MoveWindow(0, 0, desktop.right - desktop.left, desktop.bottom - desktop.top, TRUE);
    m_bChildMax = childMax;
    child->MDIMaximize();
    RecalcLayout();
    return 0;
  }
  // The document window may have been closed during full screen; the frame is restored all the
  // same.
  if (CMDIChildWnd* child = MDIGetActive()) {
    if (m_bChildMax) {
      child->MDIMaximize();
    } else {
      child->MDIRestore();
    }
  }
  ModifyStyle(0, WS_CAPTION, SWP_FRAMECHANGED);
  MoveWindow(m_rcRestore, TRUE);
  // Comes after the move, which would otherwise set the size of the maximized window.
  if (m_bFrameMax) ShowWindow(SW_MAXIMIZE);
  m_wndReBar.ShowWindow(SW_SHOW);
  m_wndStatusBar.ShowWindow(SW_SHOW);
  RecalcLayout();
  return 0;
}

void CMainFrame::OnHelpOnline() {
  ::ShellExecuteA(nullptr, "open", kOnlineHelpAddress, nullptr, nullptr, SW_SHOWDEFAULT);
}

void CMainFrame::OnToolOptions() {
  COptionS sheet(nullptr);
  sheet.DoModal();
}

void CMainFrame::OnToolCustomize() { m_wndToolBar.SendMessage(TB_CUSTOMIZE); }
