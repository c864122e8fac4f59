/*
 * Runs at most one splash window, held in c_pSplashWnd. ShowSplashScreen creates it only if
 * EnableSplashScreen has set the flag. The timer and PreTranslateAppMessage both end in
 * HideSplashScreen; destroying the window leads to PostNcDestroy, which deletes the object, and
 * the destructor clears the pointer.
 */
#include "Splash.h"

#include "GdiScopes.h"
#include "Registry.h"
#include "Stampel.h"
#include "resource.h"

CSplashWnd* CSplashWnd::c_pSplashWnd = nullptr;
BOOL CSplashWnd::c_bShowSplashWnd = FALSE;

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashWnd::CSplashWnd() {
  CRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  // If the key can't be opened, organisation and owner stay empty; the product identifier doesn't
  // depend on it.
  if (registry.SetKey("Software\\Norvane\\Lumiread", TRUE)) {
    m_strOrganization = registry.ReadString("RegisteredOrganization", "");
    m_strOwner = registry.ReadString("RegisteredOwner", "");
  }
  m_strProductId = GetProductGUID();
}

CSplashWnd::~CSplashWnd() {
  if (c_pSplashWnd == this) c_pSplashWnd = nullptr;
}

void CSplashWnd::ShowSplashScreen(CWnd* parent) {
  if (!c_bShowSplashWnd || c_pSplashWnd) return;
  c_pSplashWnd = new CSplashWnd;
  if (!c_pSplashWnd->Create(parent)) {
    delete c_pSplashWnd;
    return;
  }
  // Paints at once, without waiting for the message loop to start.
  c_pSplashWnd->UpdateWindow();
}

BOOL CSplashWnd::Create(CWnd* parent) {
  if (!m_bitmap.LoadBitmap(IDB_SPLASH)) return FALSE;
  BITMAP bm;
  m_bitmap.GetBitmap(&bm);
  const char* cls = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW));
  // Sized to the picture and placed at the corner; OnCreate centres it before this call returns.
  return CreateEx(0, cls, nullptr, WS_POPUP | WS_VISIBLE, CRect(0, 0, bm.bmWidth, bm.bmHeight),
                  parent, 0);
}

void CSplashWnd::HideSplashScreen() {
  if (!c_pSplashWnd) return;
  // The object is deleted during this call, so neither this function nor its callers may use its
  // members afterwards.
  c_pSplashWnd->DestroyWindow();
  if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
}

BOOL CSplashWnd::PreTranslateAppMessage(MSG* msg) {
  if (!c_pSplashWnd) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      HideSplashScreen();
      // The press that closes the splash is used up and reaches no other window.
      return TRUE;
    default:
      return FALSE;
  }
}

int CSplashWnd::OnCreate(LPCREATESTRUCT cs) {
  if (Default() == -1) return -1;
  CenterWindow();
  SetTimer(1, 2000);
  return 0;
}

void CSplashWnd::OnPaint() {
  CPaintDC dc(this);
  CDC memory;
  if (!memory.CreateCompatibleDC(&dc)) return;
  BITMAP bm;
  m_bitmap.GetBitmap(&bm);
  {
    gdi::Selected picture(memory, m_bitmap);
    dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &memory, 0, 0, SRCCOPY);
  }
  CFont font;
  font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_STROKE_PRECIS,
                  CLIP_CHARACTER_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_MODERN, "宋体");
  // Declared after the font and the paint context, so it's destroyed before either of them.
  gdi::Selected textFont(dc, font);
  dc.SetBkMode(TRANSPARENT);
  // The lines are 14 pixels apart for characters 13 high.
  dc.TextOut(20, 200, m_strOrganization);
  dc.TextOut(20, 214, m_strOwner);
  dc.TextOut(20, 228, m_strProductId);
}

void CSplashWnd::OnTimer(UINT_PTR) { HideSplashScreen(); }
