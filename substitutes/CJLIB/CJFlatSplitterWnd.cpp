/*
 * Lays out a grid of child views in columns separated by draggable bars. CreateStatic sets the
 * grid size and must come before CreateView, which fills one cell at a time. Sizing, dragging,
 * hiding and showing all change the shared state, m_widths and m_hiddenCol, or the client area,
 * and then go through RecalcLayout, which moves the panes. Painting and hit testing work out the
 * bar positions again from the same widths.
 */
#include "CJFlatSplitterWnd.h"

IMPLEMENT_DYNAMIC(CCJFlatSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CCJFlatSplitterWnd, CWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
ON_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
END_MESSAGE_MAP()

BOOL CCJFlatSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id) {
  // Child ids are row * 16 + col from a base, so a column index of 16 would collide with column 0
  // of the next row.
  if (rows < 1 || cols < 1 || rows > 16 || cols > 16) return FALSE;
  m_rows = rows;
  m_cols = cols;
  m_widths.assign(cols, 0);
  const char* cls =
      AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  return CreateEx(0, cls, nullptr, style | WS_CHILD | WS_CLIPCHILDREN, CRect(), parent, id);
}

BOOL CCJFlatSplitterWnd::CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initial,
                                    CCreateContext* context) {
  // A cell that already holds a pane is refused, since two children would share one id.
  if (row < 0 || row >= m_rows || col < 0 || col >= m_cols || GetPane(row, col)) return FALSE;
  auto* view = dynamic_cast<CWnd*>(viewClass->CreateObject());
  if (!view) return FALSE;
  if (!view->CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE,
                      CRect(0, 0, initial.cx, initial.cy), this, IdFromRowCol(row, col), context)) {
    delete view;  // a view that was never created does not delete itself
    return FALSE;
  }
  // The first view created in a column sets its width; views in further rows keep it.
  if (m_widths[col] == 0) m_widths[col] = initial.cx;
  RecalcLayout();
  return TRUE;
}

CWnd* CCJFlatSplitterWnd::GetPane(int row, int col) const {
  return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IdFromRowCol(row, col)));
}

void CCJFlatSplitterWnd::HideColumn(int col) {
  // One column at most is hidden at a time, and a single column can't be hidden.
  if (col < 0 || col >= m_cols || m_cols < 2 || m_hiddenCol >= 0) return;
  m_hiddenCol = col;
  for (int row = 0; row < m_rows; ++row)
    if (CWnd* pane = GetPane(row, col)) pane->ShowWindow(SW_HIDE);
  RecalcLayout();
}

void CCJFlatSplitterWnd::ShowColumn() {
  if (m_hiddenCol < 0) return;
  int col = m_hiddenCol;
  // Cleared before the layout runs, or RecalcLayout would still skip the column.
  m_hiddenCol = -1;
  for (int row = 0; row < m_rows; ++row)
    if (CWnd* pane = GetPane(row, col)) pane->ShowWindow(SW_SHOWNOACTIVATE);
  RecalcLayout();
}

void CCJFlatSplitterWnd::RecalcLayout() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  int rowHeight = m_rows ? client.Height() / m_rows : 0;
  int x = 0;
  for (int col = 0; col < m_cols; ++col) {
    if (col == m_hiddenCol) continue;
    bool last = true;
    for (int c = col + 1; c < m_cols; ++c)
      if (c != m_hiddenCol) last = false;
    // The last visible column takes what is left. With a client width of 300 and widths 100, 80
    // and 50, the panes start at 0, 104 and 188, and the third is 112 wide. With the third hidden,
    // the second gets 196.
    int w = last ? client.Width() - x : m_widths[col];
    if (w < 0) w = 0;
    for (int row = 0; row < m_rows; ++row) {
      if (CWnd* pane = GetPane(row, col)) {
        // The bottom row takes the rounding remainder: a height of 101 in two rows gives 50 and
        // 51.
        int h = row == m_rows - 1 ? client.Height() - row * rowHeight : rowHeight;
        pane->MoveWindow(x, row * rowHeight, w, h, TRUE);
      }
    }
    x += w + (last ? 0 : kBarWidth);
  }
  Invalidate(TRUE);
}

void CCJFlatSplitterWnd::OnSize(UINT, int, int) { RecalcLayout(); }

void CCJFlatSplitterWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  int x = 0;
  for (int col = 0; col + 1 < m_cols; ++col) {
    if (col == m_hiddenCol) continue;
    x += m_widths[col];
    CRect bar(x, 0, x + kBarWidth, client.bottom);
    dc.FillSolidRect(&bar, ::GetSysColor(COLOR_BTNFACE));
    x += kBarWidth;
  }
}

// Walks the columns exactly as OnPaint does, so a bar is hit where it is drawn; a change to one
// walk needs the same change in the other.
int CCJFlatSplitterWnd::BarAt(int px) const {
  int x = 0;
  for (int col = 0; col + 1 < m_cols; ++col) {
    if (col == m_hiddenCol) continue;
    x += m_widths[col];
    if (px >= x && px < x + kBarWidth) return col;
    x += kBarWidth;
  }
  return -1;
}

LRESULT CCJFlatSplitterWnd::OnLButtonDown(WPARAM, LPARAM lParam) {
  m_dragBar = BarAt(static_cast<short>(LOWORD(lParam)));
  if (m_dragBar >= 0) ::SetCapture(m_hWnd);
  return 0;
}

LRESULT CCJFlatSplitterWnd::OnMouseMove(WPARAM, LPARAM lParam) {
  if (m_dragBar < 0) return 0;
  // Under capture the mouse can be left of the window, so the coordinate must be read as signed.
  int x = static_cast<short>(LOWORD(lParam));
  int left = 0;
  for (int col = 0; col < m_dragBar; ++col)
    if (col != m_hiddenCol) left += m_widths[col] + kBarWidth;
  // The new width runs from the column's left edge to the mouse: with column 0 at 100 wide,
  // dragging bar 1 to x = 150 gives 150 - 104 = 46.
  int width = x - left;
  m_widths[m_dragBar] = width < 0 ? 0 : width;
  RecalcLayout();
  return 0;
}

LRESULT CCJFlatSplitterWnd::OnLButtonUp(WPARAM, LPARAM) {
  if (m_dragBar >= 0) ::ReleaseCapture();
  m_dragBar = -1;
  return 0;
}

LRESULT CCJFlatSplitterWnd::OnSetCursor(WPARAM wParam, LPARAM lParam) {
  // Panes pass WM_SETCURSOR up with their own handle in wParam, so this test keeps the sizing
  // cursor off them.
  if (reinterpret_cast<HWND>(wParam) == m_hWnd && LOWORD(lParam) == HTCLIENT) {
    ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEWE));
    return TRUE;
  }
  return Default();
}
