// Scrolling base view of the page view. It scrolls by itself with two
// scroll-bar controls of its own, a corner box and, at the left of the
// bottom strip, the navigation toolbar with the page and zoom boxes. Sizes
// are device pixels; every scroll that moves the view is reported to the
// view itself with WM_SCROLL_CHANGED.
#pragma once

#include "CJToolBar.h"
#include "EditEx.h"
#include "Framework.h"

class CMyScrollView : public CView {
  DECLARE_DYNCREATE(CMyScrollView)
 public:
  // Total size in pixels; zero steps take their defaults (a tenth of the
  // total for the page step, a tenth of that for the line step). The
  // mapping mode is not used: everything is in pixels.
  void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = CSize(),
                      const SIZE& line = CSize());
  CPoint GetScrollPosition() const;
  // Scrolls to the position, limited to the bars' ranges.
  void ScrollToDevicePosition(POINT pos, BOOL notify);
  CSize GetTotalSize() const { return m_totalLog; }
  CCJToolBar* GetNavigationToolBar() { return &m_wndNavBar; }

  // One scroll-bar request: horizontal code in the low byte, vertical in
  // the high byte (0xFF: none). TRUE when the view moved.
  virtual BOOL OnScroll(UINT code, UINT pos, BOOL doScroll);
  virtual BOOL OnScrollBy(CSize size, BOOL doScroll);
  // Logical units are view coordinates: client point plus scroll position
  // (on paper: device units from the page's corner).
  void OnPrepareDC(CDC* dc) override;
  void OnDraw(CDC*) override {}

  // The width of the navigation toolbar at the left of the bottom strip.
  static const int kNavBarWidth = 247;

 protected:
  // The system's scroll-bar thickness, pixels.
  static int BarWidth() { return ::GetSystemMetrics(SM_CXVSCROLL); }
  static int BarHeight() { return ::GetSystemMetrics(SM_CYHSCROLL); }
  CScrollBar m_wndHorzBar;
  CScrollBar m_wndVertBar;
  CStatic m_wndCorner;
  CCJToolBar m_wndNavBar;
  CEditEx m_wndPageBox;
  CEditEx m_wndZoomBox;
  CFont m_fontBox;
  CSize m_totalDev = CSize(100, 100);  // from which the bar ranges are set
  CSize m_totalLog;                    // as GetTotalSize reports it
  CSize m_lineDev;
  CSize m_pageDev;
  CRect m_rcScroll;  // the client part the last scroll moves

  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
  LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
  LRESULT OnContextMenu(WPARAM, LPARAM) { return 0; }
  DECLARE_MESSAGE_MAP()

 private:
  // Places the bars, corner box and toolbar, then sets the bar ranges.
  void UpdateBars();
  BOOL CreateBox(CEditEx& box, UINT id, int width);
};
