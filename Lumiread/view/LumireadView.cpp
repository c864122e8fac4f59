/*
 * Keeps the document's current page centred in the scroll view and repaints it as the page, the
 * zoom or the window size changes. GotoPage only stores a request; OnTimer offers it to the
 * document on each tick and calls ShowPage once the document accepts it. Page and zoom changes
 * both run through UpdatePageExtent, which sets the scroll range and then lets CenterPage compute
 * m_ptOffset and pass it to the reader. OnDraw has the reader paint the page and puts the
 * selection outline on top, so m_rcSelect has to move whenever m_ptOffset or m_fScale does.
 */
#include "LumireadView.h"

#include <stdio.h>
#include <stdlib.h>

#include "GdiScopes.h"
#include "LumireadDoc.h"
#include "PageGeometry.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CLumireadView, CMyScrollView)

BEGIN_MESSAGE_MAP(CLumireadView, CMyScrollView)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_TIMER()
ON_MESSAGE(WM_NUMBER_ENTER, OnNumberEnter)
ON_COMMAND(ID_VIEW_ZOOM_IN, OnZoomIn)
ON_COMMAND(ID_VIEW_ZOOM_OUT, OnZoomOut)
ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_IN, OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_OUT, OnUpdateZoomOut)
// tools, selection and copies
ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
ON_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
ON_COMMAND_RANGE(ID_TOOL_HAND, ID_TOOL_HAND, OnTool)
ON_COMMAND_RANGE(ID_TOOL_ZOOM_IN, ID_TOOL_ZOOM_IN, OnTool)
ON_COMMAND_RANGE(ID_TOOL_ZOOM_OUT, ID_TOOL_ZOOM_OUT, OnTool)
ON_COMMAND_RANGE(ID_TOOL_TEXT, ID_TOOL_TEXT, OnTool)
ON_COMMAND_RANGE(ID_TOOL_COLUMN, ID_TOOL_COLUMN, OnTool)
ON_COMMAND_RANGE(ID_TOOL_IMAGE, ID_TOOL_IMAGE, OnTool)
ON_UPDATE_COMMAND_UI(ID_TOOL_HAND, OnUpdateTool)
ON_UPDATE_COMMAND_UI(ID_TOOL_ZOOM_IN, OnUpdateTool)
ON_UPDATE_COMMAND_UI(ID_TOOL_ZOOM_OUT, OnUpdateTool)
ON_UPDATE_COMMAND_UI(ID_TOOL_TEXT, OnUpdateTool)
ON_UPDATE_COMMAND_UI(ID_TOOL_COLUMN, OnUpdateTool)
ON_UPDATE_COMMAND_UI(ID_TOOL_IMAGE, OnUpdateTool)
ON_COMMAND(ID_EDIT_SELECT_ALL, OnSelectAll)
ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateSelectAll)
ON_COMMAND(ID_EDIT_COPY, OnCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateCopy)
// recognition
ON_COMMAND(ID_EDIT_OCR, OnRecognize)
ON_UPDATE_COMMAND_UI(ID_EDIT_OCR, OnUpdateRecognize)
// history, scroll keys and find
ON_MESSAGE(WM_SCROLL_CHANGED, OnScrollChanged)
ON_COMMAND(ID_VIEW_NEXT_VIEW, OnNextView)
ON_COMMAND(ID_VIEW_PREV_VIEW, OnPrevView)
ON_UPDATE_COMMAND_UI(ID_VIEW_NEXT_VIEW, OnUpdateNextView)
ON_UPDATE_COMMAND_UI(ID_VIEW_PREV_VIEW, OnUpdatePrevView)
ON_COMMAND(ID_SCROLL_DOWN, OnScrollDown)
ON_COMMAND(ID_SCROLL_UP, OnScrollUp)
ON_COMMAND(ID_SCROLL_LEFT, OnScrollLeft)
ON_COMMAND(ID_SCROLL_RIGHT, OnScrollRight)
ON_COMMAND(ID_EDIT_FIND, OnFind)
ON_COMMAND(ID_EDIT_FIND_NEXT, OnFindNext)
ON_UPDATE_COMMAND_UI(ID_EDIT_FIND_NEXT, OnUpdateFindNext)
// printing
ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrintDirect)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdatePrint)
END_MESSAGE_MAP()

namespace {

const UINT_PTR kPageTimer = 1;
const UINT kPageTimerMs = 100;
const int kPageMargin = 16;  // total extent beyond the page, pixels
const COLORREF kBackground = RGB(100, 100, 100);

}  // namespace

// The cast is unchecked, so the view must be attached to a CLumireadDoc. A missing document comes
// through as null.
CLumireadDoc* CLumireadView::GetDocument() const { return static_cast<CLumireadDoc*>(m_pDocument); }

int CLumireadView::OnCreate(LPCREATESTRUCT cs) {
  if (CMyScrollView::OnCreate(cs) == -1) return -1;
  if (CLumireadDoc* doc = GetDocument()) doc->SetView(this);
  return 0;
}

void CLumireadView::OnInitialUpdate() {
  CMyScrollView::OnInitialUpdate();
  SetTimer(kPageTimer, kPageTimerMs);
  m_sizeTotal = CSize(100, 100);
  m_fScale = 75;
  // Mode 1 only writes the 75 set above into the zoom box and ignores the 0. It returns before the
  // reader is told, which is why the scale is also set on the reader below.
  ApplyScale(0, 1);
  CLumireadDoc* doc = GetDocument();
  if (doc && doc->GetReader()) {
    WQBFILE_SetScale(doc->GetReader(), 75);
    // Only queues page 1; it appears on a later timer tick.
    GotoPage(1, 0);
  }
}

void CLumireadView::GotoPage(int page, int mode) {
  CLumireadDoc* doc = GetDocument();
  // A page count of 0 or -1 rejects every request here. An accepted request replaces one still
  // waiting.
  if (!doc || page < 1 || page > doc->GetPageCount() || page == doc->GetCurPage()) return;
  m_nPendingMode = mode;
  m_nPendingPage = page;
}

void CLumireadView::OnTimer(UINT_PTR id) {
  CLumireadDoc* doc = GetDocument();
  int page = m_nPendingPage;
  // While RequestPage returns false the request stays pending and is tried again on the next tick.
  // Page 0 means nothing is waiting and stops the test early.
  if (page && doc && doc->RequestPage(page)) {
    m_nPendingPage = 0;
    ShowPage(page, m_nPendingMode);
  }
  CMyScrollView::OnTimer(id);
}

// Uses the document without a null check; OnTimer has tested it before calling.
void CLumireadView::ShowPage(int page, int mode) {
  CLumireadDoc* doc = GetDocument();
  HWQBFILE reader = doc->GetReader();
  // Comes before the extent update because the entry stores the scroll position at this moment.
  if (mode == 0) AddHistory(page);
  // The old selection is a rectangle on the page being left and means nothing on the new one.
  ClearSelection();
  WQBFILE_GetPage(reader, static_cast<unsigned>(page));  // a failed load still shows its number
  CSize previous = m_sizePage;
  SIZE size = WQBFILE_GetCurPageSize(reader);
  m_sizePage = CSize(size.cx, size.cy);
  UpdatePageExtent();
  doc->SetCurPage(page);
  // The background is erased only when the page size differs; a page of the same size is painted
  // over the old one.
  Invalidate(previous.cx != m_sizePage.cx || previous.cy != m_sizePage.cy);
  char text[32];
  // Two ints of at most 11 characters, the slash and the NUL need 24 bytes, so the text always
  // fits.
  snprintf(text, sizeof(text), "%d/%d", page, doc->GetPageCount());
  m_wndPageBox.SetWindowText(text);
}

CSize CLumireadView::PageExtent() {
  CClientDC dc(this);
  return CSize(pagegeom::PagePixels(dc.GetDeviceCaps(LOGPIXELSX), m_fScale, m_sizePage.cx),
               pagegeom::PagePixels(dc.GetDeviceCaps(LOGPIXELSY), m_fScale, m_sizePage.cy));
}

CRect CLumireadView::PageRect() {
  CSize extent = PageExtent();
  return CRect(m_ptOffset.x, m_ptOffset.y, m_ptOffset.x + extent.cx, m_ptOffset.y + extent.cy);
}

// m_sizePage and m_fScale must already hold their new values. CenterPage runs last because it
// reads m_sizeTotal: an extent of 600 x 800 gives a total of 616 x 816.
void CLumireadView::UpdatePageExtent() {
  CSize extent = PageExtent();
  m_sizeTotal = CSize(extent.cx + kPageMargin, extent.cy + kPageMargin);
  SetScrollSizes(MM_TEXT, m_sizeTotal);
  CenterPage(extent);
}

void CLumireadView::CenterPage(CSize extent) {
  CRect client;  // scroll bars included: they are child windows
  GetClientRect(&client);
  m_ptOffset.x = pagegeom::CenterOffset(client.Width(), m_sizeTotal.cx, extent.cx, BarWidth());
  m_ptOffset.y = pagegeom::CenterOffset(client.Height(), m_sizeTotal.cy, extent.cy, BarHeight());
  CLumireadDoc* doc = GetDocument();
  WQBFILE_SetViewOffset(doc ? doc->GetReader() : nullptr, &m_ptOffset);
}

void CLumireadView::OnSize(UINT type, int cx, int cy) {
  CMyScrollView::OnSize(type, cx, cy);
  CLumireadDoc* doc = GetDocument();
  if (!doc || !doc->GetReader()) return;
  // The selection stays on the same part of the page.
  m_rcSelect.OffsetRect(-m_ptOffset.x, -m_ptOffset.y);
  // Zoom and page size are unchanged here, so the selection is shifted but not scaled. If the
  // offset goes from 8 to 58, a left edge at 108 becomes 100 on the page and then 158.
  CenterPage(PageExtent());
  m_rcSelect.OffsetRect(m_ptOffset.x, m_ptOffset.y);
}

// TRUE reports the background as erased, so no further erasing follows.
BOOL CLumireadView::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, kBackground);
  return TRUE;
}

// While printing the page is drawn by OnPrint, and no outline goes to paper.
void CLumireadView::OnDraw(CDC* dc) {
  CLumireadDoc* doc = GetDocument();
  // The last argument is 0 for the screen; OnPrint passes 1.
  if (!dc->IsPrinting() && doc && doc->GetReader())
    WQBFILE_Draw(doc->GetReader(), m_hWnd, dc->m_hDC, 0);
  ::SetMapMode(dc->m_hDC, MM_TEXT);  // a reader may leave another mode
  if (dc->IsPrinting() || m_rcSelect.IsRectEmpty() || !m_bSelectShown) return;
  // Declared before the two selections so that it is destroyed after them; a pen must not be
  // deleted while a device context still has it selected.
  gdi::Owned<HPEN> pen(::CreatePen(PS_DOT, 0, RGB(0, 0, 0)));
  gdi::Selected outline(dc->m_hDC, pen);
  // Without the hollow brush, Rectangle would fill the selected part of the page.
  gdi::Selected hollow(dc->m_hDC, ::GetStockObject(NULL_BRUSH));
  ::Rectangle(dc->m_hDC, m_rcSelect.left, m_rcSelect.top, m_rcSelect.right, m_rcSelect.bottom);
}

void CLumireadView::ApplyScale(float value, int mode) {
  CRect usable;
  GetClientRect(&usable);
  // The fit modes need the area left beside the scroll bars.
  usable.right -= BarWidth();
  usable.bottom -= BarHeight();
  float scale;
  switch (mode) {
    case 0:
      scale = pagegeom::ClampScale(value);
      if (scale == m_fScale) {
        // Rewrites the box even without a change: "75" typed at 75 percent turns back into
        // "75.0%".
        ShowScale();
        return;
      }
      break;
    case 1:
      ShowScale();
      return;
    case 2:
      scale = 100;
      break;
    case 3:
    case 4: {
      CClientDC dc(this);
      // Mode 3 looks at the width alone and mode 4 at the height alone, so the other direction may
      // still need scrolling.
      scale =
          mode == 3
              ? pagegeom::FitScale(usable.Width(), dc.GetDeviceCaps(LOGPIXELSX), m_sizePage.cx)
              : pagegeom::FitScale(usable.Height(), dc.GetDeviceCaps(LOGPIXELSY), m_sizePage.cy);
      if (scale == 0) return;  // no page size yet
      break;
    }
    default:
      return;
  }
  if (scale == m_fScale) return;
  float old = m_fScale;
  m_fScale = scale;
  CLumireadDoc* doc = GetDocument();
  HWQBFILE reader = doc ? doc->GetReader() : nullptr;
  WQBFILE_SetScale(reader, static_cast<unsigned>(m_fScale));
  // Saved first because UpdatePageExtent overwrites m_ptOffset, and the outline must be taken off
  // the old offset before scaling.
  CPoint oldOffset = m_ptOffset;
  UpdatePageExtent();
  WQBFILE_ReDraw(reader, 1);
  if (m_bSelectShown) {
    // The outline keeps its part of the page at the new zoom.
    float ratio = m_fScale / old;
    // From 75 to 150 percent with both offsets at 8, a left edge at 108 becomes 100 on the page,
    // doubles to 200 and ends at 208.
    m_rcSelect.OffsetRect(-oldOffset.x, -oldOffset.y);
    m_rcSelect.top = static_cast<int>(m_rcSelect.top * ratio);
    m_rcSelect.left = static_cast<int>(m_rcSelect.left * ratio);
    m_rcSelect.bottom = static_cast<int>(m_rcSelect.bottom * ratio);
    m_rcSelect.right = static_cast<int>(m_rcSelect.right * ratio);
    m_rcSelect.OffsetRect(m_ptOffset.x, m_ptOffset.y);
  }
  Invalidate(TRUE);
  ShowScale();
}

void CLumireadView::ShowScale() {
  char text[32];
  snprintf(text, sizeof(text), "%.1f%%", m_fScale);
  m_wndZoomBox.SetWindowText(text);
}

void CLumireadView::ZoomAtCursor(int direction) {
  bool in = direction == 1;
  if (direction != 1 && direction != 2) return;
  float limit = in ? pagegeom::kMaxScale : pagegeom::kMinScale;
  // m_bCanZoom is shared by both directions, so the limit is compared as well: after a limited
  // step in, zooming out still works.
  if (!m_bCanZoom && m_fScale == limit) return;
  pagegeom::ZoomStep step = in ? pagegeom::StepIn(m_fScale) : pagegeom::StepOut(m_fScale);
  m_bCanZoom = !step.limited;
  float old = m_fScale;
  ApplyScale(step.percent, 0);
  if (m_fScale == old) return;  // no zoom change, no jump
  // Read after ApplyScale, so the jump starts from the position that holds under the new scroll
  // sizes.
  CPoint p = GetScrollPosition();
  POINT c;
  ::GetCursorPos(&c);
  ::ScreenToClient(m_hWnd, &c);
  if (in) {
    p.x = pagegeom::ScrollAfterIn(p.x, c.x);
    p.y = pagegeom::ScrollAfterIn(p.y, c.y);
  } else {
    p.x = pagegeom::ScrollAfterOut(p.x, c.x);
    p.y = pagegeom::ScrollAfterOut(p.y, c.y);
  }
  ScrollToDevicePosition(p, TRUE);
}

void CLumireadView::OnZoomIn() { ZoomAtCursor(1); }

void CLumireadView::OnZoomOut() { ZoomAtCursor(2); }

void CLumireadView::OnUpdateZoomIn(CCmdUI* ui) {
  // Mirrors the early return in ZoomAtCursor, so the command is greyed exactly when a step in
  // would be refused there.
  ui->Enable(m_bCanZoom || m_fScale != pagegeom::kMaxScale);
}

void CLumireadView::OnUpdateZoomOut(CCmdUI* ui) {
  ui->Enable(m_bCanZoom || m_fScale != pagegeom::kMinScale);
}

LRESULT CLumireadView::OnNumberEnter(WPARAM box, LPARAM) {
  HWND hwnd = reinterpret_cast<HWND>(box);
  // Zero-filled, so a failed read leaves an empty text; as a page that gives 0, which GotoPage
  // ignores.
  char text[64] = {};
  ::GetWindowTextA(hwnd, text, sizeof(text));
  // atoi and atof stop at the first character that is not part of the number, so the boxes' own
  // formats can be entered again: "5/12" asks for page 5 and "75.0%" for 75 percent.
  if (hwnd == m_wndPageBox.m_hWnd)
    GotoPage(atoi(text), 0);
  else if (hwnd == m_wndZoomBox.m_hWnd)
    ApplyScale(static_cast<float>(atof(text)), 0);
  return 0;
}
