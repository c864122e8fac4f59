/*
 * Draws an owner-drawn button from the WM_DRAWITEM that its parent reflects to OnChildNotify.
 * SetFlat and SetIcon only change state and invalidate; the edge and icon are chosen at the next
 * draw.
 */
#include "CJFlatButton.h"

IMPLEMENT_DYNAMIC(CCJFlatButton, CButton)

CCJFlatButton::~CCJFlatButton() {
  if (m_hIcon) ::DestroyIcon(m_hIcon);
}

void CCJFlatButton::SetFlat(BOOL flat) {
  if (!m_hWnd) return;
  ModifyStyle(flat ? 0 : BS_FLAT, flat ? BS_FLAT : 0);
  Invalidate();
}

void CCJFlatButton::SetIcon(HICON icon, CSize size) {
  // Setting the same handle again must not destroy the icon still in use.
  if (m_hIcon && m_hIcon != icon) ::DestroyIcon(m_hIcon);
  m_hIcon = icon;
  m_iconSize = size;
  if (m_hWnd) Invalidate();
}

BOOL CCJFlatButton::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
  // FALSE leaves other notifications to the parent's normal handling.
  if (message != WM_DRAWITEM) return FALSE;
  auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
  CRect r(item->rcItem);
  ::FillRect(item->hDC, &r, ::GetSysColorBrush(COLOR_BTNFACE));
  POINT cursor;
  ::GetCursorPos(&cursor);
  RECT window;
  ::GetWindowRect(m_hWnd, &window);
  if (item->itemState & ODS_SELECTED) {
    ::DrawEdge(item->hDC, &r, BDR_SUNKENOUTER, BF_RECT);
  } else if (::PtInRect(&window, cursor) || !IsFlat()) {
    ::DrawEdge(item->hDC, &r, BDR_RAISEDINNER, BF_RECT);
  }
  if (m_hIcon) {
    // Centres the icon: 16 pixels in a width of 24 start 4 from the left.
    int x = r.left + (r.Width() - m_iconSize.cx) / 2, y = r.top + (r.Height() - m_iconSize.cy) / 2;
    if (item->itemState & ODS_SELECTED) ++x, ++y;
    ::DrawIconEx(item->hDC, x, y, m_hIcon, m_iconSize.cx, m_iconSize.cy, 0, nullptr, DI_NORMAL);
  }
  *result = TRUE;
  return TRUE;
}
