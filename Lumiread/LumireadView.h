// The page view: shows the document's current page centred on a grey
// background at the current zoom. Page changes go through a pending page
// that a 100 ms timer serves. Sizes from the reader are points; the view
// works in device pixels.
#pragma once

#include "Framework.h"
#include "MyScrollView.h"

class CLumireadDoc;

class CLumireadView : public CMyScrollView {
  DECLARE_DYNCREATE(CLumireadView)
 public:
  // Asks for a page (from 1); served by the view's timer. Pages outside the
  // document and the page shown are ignored. The mode tells the view
  // history whether to record the page (0) or not (1); this view keeps no
  // history, so it is not used.
  void GotoPage(int page, int mode);
  // Zoom in percent. Mode 0 explicit value, 1 show only, 2 actual size,
  // 3 fit width, 4 fit window.
  void ApplyScale(float value, int mode);
  // One zoom step (1 in, 2 out) that keeps the point under the cursor.
  void ZoomAtCursor(int direction);
  CLumireadDoc* GetDocument() const;

  void OnInitialUpdate() override;
  void OnDraw(CDC* dc) override;

 protected:
  float m_fScale = 75;     // percent, 25 to 300
  CSize m_sizeTotal;       // page extent plus 16 each way, pixels
  CSize m_sizePage;        // current page size, points
  CPoint m_ptOffset;       // page's top-left in view coordinates
  BOOL m_bCanZoom = TRUE;  // the zoom commands may take a step
  int m_nPendingPage = 0;  // page waiting for the timer, 0 none

  // Shows a page now (timer only).
  void ShowPage(int page);
  // Page extent, scroll sizes and centring after a size or zoom change.
  void UpdatePageExtent();
  void CenterPage(CSize extent);
  // The page's extent in pixels at the current zoom.
  CSize PageExtent();
  void ShowScale();

  int OnCreate(LPCREATESTRUCT cs);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);
  LRESULT OnNumberEnter(WPARAM box, LPARAM);
  void OnZoomIn();
  void OnZoomOut();
  void OnUpdateZoomIn(CCmdUI* ui);
  void OnUpdateZoomOut(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()
};
