// The page view: shows the document's current page centred on a grey
// background at the current zoom, and carries the mouse tools, the
// selection and its copies, the recognition hand-off, the view history,
// the scroll keys and printing. Page changes go through a pending page
// that a 100 ms timer serves. Sizes from the reader are points; the view
// works in device pixels; view coordinates are a client point plus the
// scroll position.
#pragma once

#include <vector>

#include "Framework.h"
#include "MyScrollView.h"

class CLumireadDoc;

// One visited place: the page (from 1) and the scroll position there.
struct ViewHistoryEntry {
  int page;
  CPoint scroll;
};

// The last find request (no search is made with it).
struct FindRequest {
  char text[80];  // NUL-terminated, at most 79 bytes
  int fullWidth;  // full-width digits and symbols too
  int matchCase;
  int currentPage;  // current page only
  int direction;    // index of the dialog's direction button
};

class CLumireadView : public CMyScrollView {
  DECLARE_DYNCREATE(CLumireadView)
 public:
  // Mouse tools (m_nTool).
  enum Tool { kHand, kZoomInTool, kZoomOutTool, kText, kColumn, kImage };

  // Asks for a page (from 1); served by the view's timer. Pages outside the
  // document and the page shown are ignored. Mode 0 records the page in
  // the view history, 1 does not.
  void GotoPage(int page, int mode);
  // Zoom in percent. Mode 0 explicit value, 1 show only, 2 actual size,
  // 3 fit width, 4 fit window.
  void ApplyScale(float value, int mode);
  // One zoom step (1 in, 2 out) that keeps the point under the cursor.
  void ZoomAtCursor(int direction);
  CLumireadDoc* GetDocument() const;

  void OnInitialUpdate() override;
  void OnDraw(CDC* dc) override;
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnBeginPrinting(CDC*, CPrintInfo*) override {}
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

 protected:
  float m_fScale = 75;  // percent, 25 to 300
  int m_nTool = kHand;
  CPoint m_ptDragStart;         // client point of the button down
  CPoint m_ptDragEnd;           // client point of the button up
  CPoint m_ptLastMouse;         // previous point while the button is held
  CRect m_rcSelect;             // view coordinates; empty when nothing is selected
  BOOL m_bFirstMove = FALSE;    // no move yet since the button went down
  BOOL m_bSelectShown = FALSE;  // a band or selection outline is on the screen
  CSize m_sizeTotal;            // page extent plus 16 each way, pixels
  CSize m_sizePage;             // current page size, points
  CPoint m_ptOffset;            // page's top-left in view coordinates
  CString m_strSelText;         // text of the last text selection
  BOOL m_bSelTextBig5 = FALSE;  // ... in Big5 (else GB)
  BOOL m_bCanZoom = TRUE;       // the zoom commands may take a step
  FindRequest m_FindRequest = {{0}, 0, 0, 0, 1};
  std::vector<ViewHistoryEntry> m_History;
  int m_nHistoryPos = -1;  // current entry, -1 while empty
  int m_nPendingPage = 0;  // page waiting for the timer, 0 none
  int m_nPendingMode = 1;  // its history mode

  // ---- page display and zoom (LumireadView.cpp)
  // Shows a page now (timer only).
  void ShowPage(int page, int mode);
  // Page extent, scroll sizes and centring after a size or zoom change.
  void UpdatePageExtent();
  void CenterPage(CSize extent);
  // The page's extent in pixels at the current zoom.
  CSize PageExtent();
  // The page in view coordinates.
  CRect PageRect();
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

  // ---- tools, selection and copies (LumireadViewTools.cpp)
  // The current tool's cursor; flags are the mouse message's key flags.
  void SetToolCursor(UINT flags);
  // Hands m_rcSelect to the reader and keeps the text it returns.
  void SelectText();
  // Removes a shown band or outline and empties the selection.
  void ClearSelection();
  // The selected part of the page as a new bitmap (the caller owns it);
  // NULL when the selection is too small or the bitmap cannot be made.
  HBITMAP GetSelectionBitmap();
  void DrawBand(CPoint from, CPoint to);
  void CopyText();
  void CopyPicture();

  LRESULT OnLButtonDown(WPARAM flags, LPARAM point);
  LRESULT OnMouseMove(WPARAM flags, LPARAM point);
  LRESULT OnLButtonUp(WPARAM flags, LPARAM point);
  LRESULT OnLButtonDblClk(WPARAM flags, LPARAM point);
  LRESULT OnSetCursor(WPARAM window, LPARAM hit);
  void OnTool(UINT id);
  void OnUpdateTool(CCmdUI* ui);
  void OnSelectAll();
  void OnUpdateSelectAll(CCmdUI* ui);
  void OnCopy();
  void OnUpdateCopy(CCmdUI* ui);

  // ---- recognition hand-off (LumireadViewRecognition.cpp)
  // Writes the bitmap as a 1-bit BMP file, dark pixels black; FALSE on any
  // failure.
  BOOL SaveBitmapFile(HBITMAP bitmap, const char* path);
  void OnRecognize();
  void OnUpdateRecognize(CCmdUI* ui);

  // ---- history, scroll keys and find (LumireadViewHistory.cpp)
  void AddHistory(int page);
  LRESULT OnScrollChanged(WPARAM kind, LPARAM);
  void OnNextView();
  void OnPrevView();
  void OnUpdateNextView(CCmdUI* ui);
  void OnUpdatePrevView(CCmdUI* ui);
  void OnScrollDown();
  void OnScrollUp();
  void OnScrollLeft();
  void OnScrollRight();
  void OnFind();
  void OnFindNext() {}
  void OnUpdateFindNext(CCmdUI* ui);

  // ---- printing (LumireadViewPrint.cpp)
  void OnUpdatePrint(CCmdUI* ui);
  // FALSE when a chosen page is not there and will not be, or the user
  // gave up waiting for it.
  BOOL WaitForPrintPages(const CPrintInfo* info);

  DECLARE_MESSAGE_MAP()

 private:
  // Goes to the history entry at index (no new entry).
  void GoToHistory(int index);
};
