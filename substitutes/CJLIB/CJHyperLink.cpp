/*
 * Paints a static's text as a link and opens its URL on a click. The mouse handlers keep m_bOver,
 * and together with m_bVisited it picks the colour at the next paint. Answering HTCLIENT to the
 * hit test matters, because a plain static lets the mouse through to its parent.
 */
#include "CJHyperLink.h"

#include <shellapi.h>

#include "GdiScopes.h"

IMPLEMENT_DYNAMIC(CCJHyperLink, CStatic)

BEGIN_MESSAGE_MAP(CCJHyperLink, CStatic)
ON_MESSAGE(WM_PAINT, OnPaintMsg)
ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
ON_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
END_MESSAGE_MAP()

void CCJHyperLink::SetColours(COLORREF link, COLORREF visited, COLORREF hover) {
  m_crLink = link;
  m_crVisited = visited;
  m_crHover = hover;
  if (m_hWnd) Invalidate();
}

LRESULT CCJHyperLink::OnPaintMsg(WPARAM, LPARAM) {
  CPaintDC dc(this);
  // The underlined font is made once, at the first paint, so a font set on the control later has
  // no effect.
  if (!m_font.m_hObject) {
    LOGFONTA lf = {};
    HFONT base = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    ::GetObjectA(base ? static_cast<HGDIOBJ>(base) : ::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf),
                 &lf);
    lf.lfUnderline = TRUE;
    m_font.CreateFontIndirect(&lf);
  }
  CString text;
  GetWindowText(text);
  CRect r;
  GetClientRect(&r);
  gdi::Selected font(dc, m_font);
  dc.SetBkMode(TRANSPARENT);
  // Hover wins over visited, and visited over the plain colour.
  dc.SetTextColor(m_bOver ? m_crHover : m_bVisited ? m_crVisited : m_crLink);
  dc.DrawText(text, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  return 0;
}

LRESULT CCJHyperLink::OnSetCursor(WPARAM, LPARAM) {
  ::SetCursor(::LoadCursorA(nullptr, IDC_HAND));
  return TRUE;
}

LRESULT CCJHyperLink::OnMouseMove(WPARAM, LPARAM lParam) {
  CRect r;
  GetClientRect(&r);
  POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  BOOL over = r.PtInRect(p);
  if (over != m_bOver) {
    m_bOver = over;
    // Capture delivers the move that leaves the control; without it m_bOver would stay set and the
    // hover colour would remain.
    if (over) {
      ::SetCapture(m_hWnd);
    } else {
      ::ReleaseCapture();
    }
    Invalidate();
  }
  return 0;
}

LRESULT CCJHyperLink::OnLButtonUp(WPARAM, LPARAM) {
  // Capture is given up before the shell call, so the link no longer holds the mouse when another
  // window opens.
  if (m_bOver) ::ReleaseCapture();
  m_bOver = FALSE;
  if (!m_strURL.IsEmpty()) {
    ::ShellExecuteA(nullptr, "open", m_strURL, nullptr, nullptr, SW_SHOWNORMAL);
    m_bVisited = TRUE;
  }
  Invalidate();
  return 0;
}
