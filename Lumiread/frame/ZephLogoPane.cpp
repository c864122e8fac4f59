/*
 * Paints one line of text in two system colours, in a font made by SetLogoFont. The constructor
 * sets up a default font, so the pane can paint even if its owner never chooses one.
 */
#include "ZephLogoPane.h"

#include "GdiScopes.h"

IMPLEMENT_DYNCREATE(ZephLogoPane, CWnd)

BEGIN_MESSAGE_MAP(ZephLogoPane, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

ZephLogoPane::ZephLogoPane() { SetLogoFont("Arial", 18, FW_BOLD, TRUE, FALSE); }

BOOL ZephLogoPane::Create(const char* text, DWORD style, CWnd* parent, UINT id) {
  const char* cls = AfxRegisterWndClass(CS_BYTEALIGNCLIENT);
  // Created with an empty rectangle; the owner gives it its size, as ZephStatusBar does in
  // PositionControls.
  BOOL ok = CWnd::CreateEx(0, cls, text, style, CRect(), parent, id);
  m_LogoText = text;
  return ok;
}

void ZephLogoPane::SetLogoFont(const char* face, int height, int weight, BYTE italic,
                               BYTE underline) {
  // A CFont can hold only one font, so the old one must go before CreateFont attaches another.
  m_fontLogo.DeleteObject();
  m_fontLogo.CreateFont(height, 0, 0, 0, weight, italic, underline, 0, 0, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

void ZephLogoPane::OnPaint() {
  CPaintDC dc(this);
  CRect window;
  GetWindowRect(&window);
  CRect r(0, 0, window.Width(), window.Height());
  dc.FillSolidRect(&r, ::GetSysColor(COLOR_3DFACE));
  dc.SetBkMode(TRANSPARENT);
  gdi::Selected font(dc, m_fontLogo);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
  CRect light = r;
  // The light copy lies one pixel right and down, and the darker text drawn over it leaves a
  // bright edge.
  light.OffsetRect(1, 1);
  COLORREF oldColour = dc.SetTextColor(::GetSysColor(COLOR_3DHILIGHT));
  dc.DrawText(m_LogoText, &light, format);
  dc.SetTextColor(::GetSysColor(COLOR_3DSHADOW));
  dc.DrawText(m_LogoText, &r, format);
  dc.SetTextColor(oldColour);
}
