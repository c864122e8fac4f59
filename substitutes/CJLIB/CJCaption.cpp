/*
 * Creates a static control and paints it whole in its own WM_PAINT handler: background, optional
 * raised edge, then text aligned by the static style bits.
 */
#include "CJCaption.h"

#include "GdiScopes.h"

IMPLEMENT_DYNAMIC(CCJCaption, CStatic)

BEGIN_MESSAGE_MAP(CCJCaption, CStatic)
ON_MESSAGE(WM_PAINT, OnPaintMsg)
END_MESSAGE_MAP()

BOOL CCJCaption::Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        DWORD kitStyle) {
  // Stored before the window exists, so the first paint already finds it.
  m_dwKitStyle = kitStyle;
  return CreateEx(0, "STATIC", text, style | WS_CHILD, rect, parent, id);
}

LRESULT CCJCaption::OnPaintMsg(WPARAM, LPARAM) {
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
  if (m_dwKitStyle) ::DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  CString text;
  GetWindowText(text);
  gdi::Selected font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  DWORD style = GetStyle();
  UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  format |= (style & SS_TYPEMASK) == SS_CENTER ? DT_CENTER : DT_LEFT;
  // SS_CENTERIMAGE lies outside SS_TYPEMASK, so it combines with either alignment; DT_VCENTER
  // works only together with DT_SINGLELINE.
  if (style & SS_CENTERIMAGE) format |= DT_VCENTER;
  r.DeflateRect(4, 0);
  dc.DrawText(text, &r, format);
  return 0;
}
