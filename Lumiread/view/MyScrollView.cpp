/*
 * Builds and scrolls a view whose scroll bars are child controls of its own. OnCreate makes the
 * controls with empty rectangles; UpdateBars places them and sets the ranges when the client or
 * the total size changes. A bar message goes through OnScroll, which works out the target and
 * m_rcScroll, to OnScrollBy, which limits the target, moves the pixels and sets the bars.
 * ScrollToDevicePosition does all of that in one call. The bars hold the current position, and
 * OnPrepareDC reads it back from them to shift the drawing.
 */
#include "MyScrollView.h"

#include "resource.h"

IMPLEMENT_DYNCREATE(CMyScrollView, CView)

BEGIN_MESSAGE_MAP(CMyScrollView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(WM_HSCROLL, OnHScroll)
ON_MESSAGE(WM_VSCROLL, OnVScroll)
ON_MESSAGE(WM_CONTEXTMENU, OnContextMenu)
END_MESSAGE_MAP()

namespace {

const UINT kHorzBarId = 100, kVertBarId = 101, kCornerId = 102, kNavBarId = 59392;

int Clamp(int v, int low, int high) { return v < low ? low : (v > high ? high : v); }

// One axis of a scroll-bar code (the line, page and thumb-track codes are
// the same numbers on both axes): the new position from p0, and the band
// uncovered at the far edge when moving back. False for other codes.
bool AxisStep(UINT code, UINT pos, int p0, int line, int page, int* p, int* band) {
  // An axis marked 0xFF matches no case and keeps its position, and so do SB_THUMBPOSITION and
  // SB_ENDSCROLL.
  switch (code) {
    case SB_LINEUP:
      *p = p0 - line, *band = line;
      return true;
    case SB_LINEDOWN:
      *p = p0 + line, *band = 0;
      return true;
    case SB_PAGEUP:
      *p = p0 - page, *band = page;
      return true;
    case SB_PAGEDOWN:
      *p = p0 + page, *band = 0;
      return true;
    // A drag back from 200 to 150 gives a band of 50; a drag forward gives 0.
    case SB_THUMBTRACK:
      *p = static_cast<int>(pos), *band = *p < p0 ? p0 - *p : 0;
      return true;
    default:
      return false;
  }
}

}  // namespace

int CMyScrollView::OnCreate(LPCREATESTRUCT cs) {
  if (CView::OnCreate(cs) == -1) return -1;
  if (!m_wndHorzBar.Create("SCROLLBAR", nullptr, WS_CHILD | SBS_HORZ | SBS_TOPALIGN, CRect(), this,
                           kHorzBarId))
    return -1;
  m_wndHorzBar.ShowWindow(SW_SHOW);
  m_wndHorzBar.SetScrollPos(0);
  if (!m_wndVertBar.Create("SCROLLBAR", nullptr, WS_CHILD | SBS_VERT | SBS_RIGHTALIGN, CRect(),
                           this, kVertBarId))
    return -1;
  m_wndVertBar.ShowWindow(SW_SHOW);
  m_wndVertBar.SetScrollPos(0);
  if (!m_wndCorner.Create("STATIC", "", WS_CHILD | WS_VISIBLE, CRect(), this, kCornerId)) return -1;
  if (!m_wndNavBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(),
                            kNavBarId) ||
      !m_wndNavBar.LoadToolBar(IDR_NAVBAR)) {
    TRACE("Failed to create toolbar\n");
    return -1;
  }
  // 13-pixel images in 18-pixel buttons: the buttons and both boxes fit
  // the bar's width.
  m_wndNavBar.SendMessage(TB_SETPADDING, 0, MAKELPARAM(5, 5));
  m_wndNavBar.SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(18, 20));
  if (!CreateBox(m_wndPageBox, ID_NAV_PAGE_BOX, 56) ||
      !CreateBox(m_wndZoomBox, ID_NAV_ZOOM_BOX, 52)) {
    TRACE("Failed to create edit box\n");
    return -1;
  }
  // The font is a member because WM_SETFONT does not copy it: it must live as long as the boxes
  // use it.
  m_fontBox.CreateFont(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                       OUT_STROKE_PRECIS, CLIP_CHARACTER_PRECIS, PROOF_QUALITY,
                       VARIABLE_PITCH | FF_ROMAN, "宋体");
  m_wndPageBox.SetFont(&m_fontBox, TRUE);
  m_wndZoomBox.SetFont(&m_fontBox, TRUE);
  return 0;
}

// The toolbar button becomes a separator of that width that the box covers.
BOOL CMyScrollView::CreateBox(CEditEx& box, UINT id, int width) {
  // The toolbar must already hold its buttons, as the box takes its place from the one with the
  // same id; without that button the creation fails.
  int index = m_wndNavBar.CommandToIndex(id);
  if (index < 0) return FALSE;
  m_wndNavBar.SetButtonInfo(index, id, BTNS_SEP, width);
  CRect r;
  // Read after the width is set, so that the rectangle has the separator's new width.
  m_wndNavBar.GetItemRect(index, &r);
  r.top += 1;
  r.bottom -= 4;
  return box.Create("EDIT", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_WANTRETURN, r,
                    &m_wndNavBar, id);
}

void CMyScrollView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  UpdateBars();
}

void CMyScrollView::UpdateBars() {
  CRect client;
  // With an 800 x 600 client and 17-pixel bars, the toolbar gets x 0..247 and the horizontal bar x
  // 247..783, both at y 583..600; the vertical bar gets x 783..800, y 0..583, and the corner box
  // the square left over. Each handle is tested, so a call before the controls exist does no harm
  // to them.
  GetClientRect(&client);
  int w = client.Width(), h = client.Height(), cxV = BarWidth(), cyH = BarHeight();
  if (m_wndHorzBar.m_hWnd) m_wndHorzBar.MoveWindow(CRect(kNavBarWidth, h - cyH, w - cxV, h));
  if (m_wndVertBar.m_hWnd) m_wndVertBar.MoveWindow(CRect(w - cxV, 0, w, h - cyH));
  if (m_wndCorner.m_hWnd) m_wndCorner.MoveWindow(CRect(w - cxV, h - cyH, w, h));
  if (m_wndNavBar.m_hWnd) m_wndNavBar.MoveWindow(CRect(0, h - cyH, kNavBarWidth, h));
  // Each bar: minimum 0, maximum the range size, page the whole client size.
  SCROLLINFO info = {};
  // The position is left out of the mask, so a resize keeps it unless it no longer fits. Windows
  // lets a position reach maximum - (page - 1): a total of 1000 in a 400-pixel client scrolls up
  // to 601.
  info.fMask = SIF_RANGE | SIF_PAGE;
  if (m_wndHorzBar.m_hWnd) {
    info.nMax = m_totalDev.cx;
    info.nPage = static_cast<UINT>(w > 0 ? w : 0);
    m_wndHorzBar.SetScrollInfo(&info);
  }
  if (m_wndVertBar.m_hWnd) {
    info.nMax = m_totalDev.cy;
    info.nPage = static_cast<UINT>(h > 0 ? h : 0);
    m_wndVertBar.SetScrollInfo(&info);
  }
}

void CMyScrollView::SetScrollSizes(int, SIZE total, const SIZE& page, const SIZE& line) {
  m_totalDev = m_totalLog = CSize(total.cx, total.cy);
  m_pageDev = CSize(page.cx, page.cy);
  m_lineDev = CSize(line.cx, line.cy);
  if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
  if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
  // Comes after the page defaults because it builds on them: a total of 2000 gives a page step of
  // 200 and a line step of 20.
  if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
  if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
  UpdateBars();
}

CPoint CMyScrollView::GetScrollPosition() const {
  return CPoint(m_wndHorzBar.GetScrollPos(), m_wndVertBar.GetScrollPos());
}

LRESULT CMyScrollView::OnHScroll(WPARAM wParam, LPARAM) {
  OnScroll(MAKEWORD(LOWORD(wParam), 0xFF), HIWORD(wParam), TRUE);
  return 0;
}

LRESULT CMyScrollView::OnVScroll(WPARAM wParam, LPARAM) {
  // The code goes in the high byte here: SB_PAGEDOWN (3) becomes 0x03FF, which leaves the
  // horizontal axis alone.
  OnScroll(MAKEWORD(0xFF, LOWORD(wParam)), HIWORD(wParam), TRUE);
  return 0;
}

BOOL CMyScrollView::OnScroll(UINT code, UINT pos, BOOL doScroll) {
  int x0 = m_wndHorzBar.GetScrollPos(), y0 = m_wndVertBar.GetScrollPos();
  int x = x0, y = y0;
  int cxV = BarWidth(), cyH = BarHeight();
  GetClientRect(&m_rcScroll);
  // The rectangle leaves out the bar column and the bottom strip, and the
  // band whose pixels the move would push onto them.
  int bandX = 0, bandY = 0;
  if (AxisStep(LOBYTE(code), pos, x0, m_lineDev.cx, m_pageDev.cx, &x, &bandX)) {
    m_rcScroll.right -= cxV + bandX;
    m_rcScroll.bottom -= cyH;
  }
  if (AxisStep(HIBYTE(code), pos, y0, m_lineDev.cy, m_pageDev.cy, &y, &bandY)) {
    m_rcScroll.bottom -= cyH + bandY;
    m_rcScroll.right -= cxV;
  }
  // The pending paint has to run before the bars change, since OnPrepareDC takes the origin from
  // them.
  UpdateWindow();  // nothing stale is moved
  BOOL moved = OnScrollBy(CSize(x - x0, y - y0), doScroll);
  if (moved && doScroll) SendMessage(WM_SCROLL_CHANGED);
  return moved;
}

// Moves the pixels inside m_rcScroll as the caller left it, so that rectangle must be set first.
// With doScroll FALSE nothing changes and the result only tells whether the limited target differs
// from the current position.
BOOL CMyScrollView::OnScrollBy(CSize size, BOOL doScroll) {
  int x0 = m_wndHorzBar.GetScrollPos(), y0 = m_wndVertBar.GetScrollPos();
  int x = Clamp(x0 + size.cx, 0, m_wndHorzBar.GetScrollLimit());
  int y = Clamp(y0 + size.cy, 0, m_wndVertBar.GetScrollLimit());
  if (x == x0 && y == y0) return FALSE;
  if (doScroll) {
    ::ScrollWindowEx(m_hWnd, x0 - x, y0 - y, &m_rcScroll, nullptr, nullptr, nullptr,
                     SW_INVALIDATE | SW_ERASE);
    if (x != x0) m_wndHorzBar.SetScrollPos(x);
    if (y != y0) m_wndVertBar.SetScrollPos(y);
  }
  return TRUE;
}

void CMyScrollView::ScrollToDevicePosition(POINT pos, BOOL notify) {
  int x = Clamp(pos.x, 0, m_wndHorzBar.GetScrollLimit());
  int y = Clamp(pos.y, 0, m_wndVertBar.GetScrollLimit());
  // SetScrollPos returns the previous position, which gives the distance for the pixel move below.
  int x0 = m_wndHorzBar.SetScrollPos(x), y0 = m_wndVertBar.SetScrollPos(y);
  GetClientRect(&m_rcScroll);
  // Going back from 300 to 200 with a 17-pixel bar cuts 117 off the right, so the pixels shifted
  // right by 100 end at the bar's edge.
  m_rcScroll.right -= x <= x0 ? BarWidth() + (x0 - x) : BarWidth();
  m_rcScroll.bottom -= y <= y0 ? BarHeight() + (y0 - y) : BarHeight();
  ::ScrollWindowEx(m_hWnd, x0 - x, y0 - y, &m_rcScroll, nullptr, nullptr, nullptr,
                   SW_INVALIDATE | SW_ERASE);
  // Depends on notify alone: the message is sent even when the position stayed the same.
  if (notify) SendMessage(WM_SCROLL_CHANGED);
  UpdateWindow();
}

void CMyScrollView::OnPrepareDC(CDC* dc) {
  // With the view scrolled down by 200, a point drawn at y 300 appears at client y 100. Paper
  // takes no scroll offset.
  CPoint p = dc->IsPrinting() ? CPoint(0, 0) : GetScrollPosition();
  ::SetViewportOrgEx(dc->m_hDC, -p.x, -p.y, nullptr);
  CView::OnPrepareDC(dc);
}
