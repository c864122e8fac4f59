// A static splitter window with flat bars: a grid of panes (views made from
// runtime classes) whose column widths the user drags; a column can be
// hidden and shown again.
#pragma once

#include <vector>

#include "Framework.h"

class CCJFlatSplitterWnd : public CWnd {
  DECLARE_DYNAMIC(CCJFlatSplitterWnd)
 public:
  // Pane (row, col) has the child id AFX_IDW_PANE_FIRST + row * 16 + col.
  BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                    UINT id = AFX_IDW_PANE_FIRST);
  BOOL CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initial,
                  CCreateContext* context);
  CWnd* GetPane(int row, int col) const;
  static UINT IdFromRowCol(int row, int col) { return AFX_IDW_PANE_FIRST + row * 16 + col; }
  int GetRowCount() const { return m_rows; }
  int GetColumnCount() const { return m_cols; }
  // Hides column col (its width is kept); ShowColumn brings the hidden one back.
  void HideColumn(int col);
  void ShowColumn();
  BOOL IsColumnHidden(int col) const { return m_hiddenCol == col; }
  int GetColumnWidth(int col) const { return col >= 0 && col < m_cols ? m_widths[col] : 0; }
  void RecalcLayout();

  static const int kBarWidth = 4;

 protected:
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnLButtonDown(WPARAM, LPARAM lParam);
  LRESULT OnMouseMove(WPARAM, LPARAM lParam);
  LRESULT OnLButtonUp(WPARAM, LPARAM);
  LRESULT OnSetCursor(WPARAM, LPARAM);
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  // The bar (index of the column left of it) under x, -1 when none.
  int BarAt(int x) const;
  int m_rows = 0, m_cols = 0;
  std::vector<int> m_widths;  // pixels; the last column takes the rest
  int m_hiddenCol = -1;
  int m_dragBar = -1;
};
