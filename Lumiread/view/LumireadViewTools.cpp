// The page view's mouse tools: cursors, the dragged band, hand scrolling,
// the selection it becomes, and text and picture copies.
#include <string.h>

#include "GdiScopes.h"
#include "LumireadApp.h"
#include "LumireadDoc.h"
#include "LumireadView.h"
#include "resource.h"

namespace {

// The selection buffer handed to the reader, bytes.
const int kSelectBufferSize = 65536;
// The locale that makes CF_TEXT in code page 950 (Big5) readable as
// Unicode text to other programs.
const LCID kBig5Locale =
    MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL), SORT_DEFAULT);

struct ToolCommand {
  UINT id;
  int tool;
};
const ToolCommand kToolCommands[] = {
    {ID_TOOL_HAND, CLumireadView::kHand},
    {ID_TOOL_ZOOM_IN, CLumireadView::kZoomInTool},
    {ID_TOOL_ZOOM_OUT, CLumireadView::kZoomOutTool},
    {ID_TOOL_TEXT, CLumireadView::kText},
    {ID_TOOL_COLUMN, CLumireadView::kColumn},
    {ID_TOOL_IMAGE, CLumireadView::kImage},
};

int ToolOfCommand(UINT id) {
  for (const ToolCommand& c : kToolCommands)
    if (c.id == id) return c.tool;
  return -1;
}

// A mouse message's client point (signed: a captured mouse can leave the
// window to the left or top).
CPoint PointOf(LPARAM lp) {
  return CPoint(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
}

bool SelectsText(int tool) {
  return tool == CLumireadView::kText || tool == CLumireadView::kColumn;
}

bool Selects(int tool) { return SelectsText(tool) || tool == CLumireadView::kImage; }

// Puts a block of global memory on the open clipboard; the clipboard owns
// it from then on, or it is freed here.
bool PutOnClipboard(UINT format, const void* data, size_t size, size_t extra) {
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size + extra);
  if (!memory) return false;
  void* p = ::GlobalLock(memory);
  memset(p, 0, size + extra);
  memcpy(p, data, size);
  ::GlobalUnlock(memory);
  if (::SetClipboardData(format, memory)) return true;
  ::GlobalFree(memory);
  return false;
}

}  // namespace

// ---- cursors

void CLumireadView::SetToolCursor(UINT flags) {
  auto* app = static_cast<CLumireadApp*>(AfxGetApp());
  HCURSOR cursor = nullptr;
  switch (m_nTool) {
    case kHand:
      cursor = (flags & MK_LBUTTON) ? app->m_hcurHandClosed : app->m_hcurHandOpen;
      break;
    case kZoomInTool:
      cursor = m_bCanZoom ? app->m_hcurZoomIn : app->m_hcurZoomLimit;
      break;
    case kZoomOutTool:
      cursor = m_bCanZoom ? app->m_hcurZoomOut : app->m_hcurZoomLimit;
      break;
    case kText:
      cursor = app->m_hcurText;
      break;
    case kColumn:
      cursor = app->m_hcurColumn;
      break;
    case kImage:
      cursor = app->m_hcurImage;
      break;
  }
  if (cursor) ::SetCursor(cursor);
}

// Over the view's own client area the tool's cursor replaces the class's
// arrow; the bars of the bottom strip keep theirs.
LRESULT CLumireadView::OnSetCursor(WPARAM window, LPARAM hit) {
  if (reinterpret_cast<HWND>(window) != m_hWnd || LOWORD(hit) != HTCLIENT) return Default();
  SetToolCursor(::GetKeyState(VK_LBUTTON) < 0 ? MK_LBUTTON : 0);
  return TRUE;
}

// ---- tool commands

void CLumireadView::OnTool(UINT id) {
  int tool = ToolOfCommand(id);
  if (tool < 0) return;
  m_nTool = tool;
  if (tool == kZoomInTool || tool == kZoomOutTool) m_bCanZoom = TRUE;
  if (SelectsText(tool)) ClearSelection();
}

void CLumireadView::OnUpdateTool(CCmdUI* ui) { ui->SetCheck(ToolOfCommand(ui->m_nID) == m_nTool); }

// ---- dragging

LRESULT CLumireadView::OnLButtonDown(WPARAM flags, LPARAM point) {
  ::SetFocus(m_hWnd);  // the scroll keys act on this view
  if (Selects(m_nTool)) ClearSelection();
  m_ptDragStart = PointOf(point);
  m_ptDragEnd = m_ptLastMouse = CPoint(0, 0);
  m_bFirstMove = TRUE;
  ::SetCapture(m_hWnd);
  SetToolCursor(static_cast<UINT>(flags));
  return 0;
}

LRESULT CLumireadView::OnMouseMove(WPARAM flags, LPARAM point) {
  CPoint pt = PointOf(point);
  SetToolCursor(static_cast<UINT>(flags));
  // Only a drag that began in this view.
  if ((flags & MK_LBUTTON) && ::GetCapture() == m_hWnd) {
    if (Selects(m_nTool)) {
      if (m_bFirstMove)
        m_bFirstMove = FALSE;
      else
        DrawBand(m_ptDragStart, m_ptLastMouse);  // removes the last band
      DrawBand(m_ptDragStart, pt);
      m_bSelectShown = TRUE;
    } else {
      m_bSelectShown = FALSE;
      if (m_nTool == kHand) {
        if (m_bFirstMove) {
          m_bFirstMove = FALSE;
        } else {
          CPoint p = GetScrollPosition();
          ScrollToDevicePosition(CPoint(p.x + m_ptLastMouse.x - pt.x, p.y + m_ptLastMouse.y - pt.y),
                                 TRUE);
        }
      }
    }
  }
  m_ptLastMouse = pt;
  return 0;
}

LRESULT CLumireadView::OnLButtonUp(WPARAM flags, LPARAM point) {
  bool dragging = ::GetCapture() == m_hWnd;
  CPoint lastBand = m_ptLastMouse;
  bool bandShown = dragging && Selects(m_nTool) && !m_bFirstMove;
  m_ptDragEnd = PointOf(point);
  m_ptLastMouse = CPoint(0, 0);
  Default();
  SetToolCursor(static_cast<UINT>(flags));
  if (!dragging) return 0;  // the button went down elsewhere
  ::ReleaseCapture();
  if (m_nTool == kZoomInTool || m_nTool == kZoomOutTool) {
    ZoomAtCursor(m_nTool);
    return 0;
  }
  if (!Selects(m_nTool)) return 0;
  if (bandShown) DrawBand(m_ptDragStart, lastBand);
  CRect drag(m_ptDragStart.x, m_ptDragStart.y, m_ptDragEnd.x, m_ptDragEnd.y);
  drag.NormalizeRect();
  CPoint scroll = GetScrollPosition();
  drag.OffsetRect(scroll.x, scroll.y);
  CRect page = PageRect();
  if (!::IntersectRect(&m_rcSelect, &drag, &page)) m_rcSelect.SetRectEmpty();
  if (m_nTool == kImage) {
    Invalidate(FALSE);  // the painting draws the outline
    return 0;
  }
  m_bSelectShown = FALSE;
  SelectText();
  m_rcSelect.SetRectEmpty();
  return 0;
}

LRESULT CLumireadView::OnLButtonDblClk(WPARAM flags, LPARAM) {
  SetToolCursor(static_cast<UINT>(flags));
  return 0;
}

void CLumireadView::DrawBand(CPoint from, CPoint to) {
  CClientDC dc(this);
  gdi::Owned<HPEN> pen(::CreatePen(PS_DOT, 0, RGB(0, 0, 0)));
  gdi::Selected outline(dc, pen);
  gdi::Selected hollow(dc, ::GetStockObject(NULL_BRUSH));
  int oldRop = ::SetROP2(dc, R2_NOTXORPEN);
  ::Rectangle(dc, from.x, from.y, to.x, to.y);
  ::SetROP2(dc, oldRop);
}

// ---- selection

void CLumireadView::SelectText() {
  CLumireadDoc* doc = GetDocument();
  HWQBFILE reader = doc ? doc->GetReader() : nullptr;
  // Starts empty and ends terminated, whatever the reader writes.
  char* buffer = m_strSelText.GetBuffer(kSelectBufferSize);
  buffer[0] = 0;
  buffer[kSelectBufferSize - 1] = 0;
  WQBFILE_SelectText(reader, &m_rcSelect, m_nTool == kText ? 0 : 1, buffer, kSelectBufferSize);
  buffer[kSelectBufferSize - 1] = 0;
  m_strSelText.ReleaseBuffer();
  m_bSelTextBig5 = doc && doc->IsBig5();
  WQBFILE_ReDraw(reader, 1);  // the reader shows what it selected
  Invalidate(FALSE);
}

// The outline lies on the page, so a repaint without erase removes it.
void CLumireadView::ClearSelection() {
  bool shown = m_bSelectShown && !m_rcSelect.IsRectEmpty();
  m_rcSelect.SetRectEmpty();
  m_bSelectShown = FALSE;
  if (!shown) return;
  Invalidate(FALSE);
  UpdateWindow();
}

void CLumireadView::OnSelectAll() {
  if (!Selects(m_nTool)) return;
  m_rcSelect = PageRect();
  m_rcSelect.DeflateRect(2, 2);
  if (m_nTool == kImage) {
    m_bSelectShown = TRUE;
    Invalidate(FALSE);
    return;
  }
  SelectText();
  m_rcSelect.SetRectEmpty();
}

void CLumireadView::OnUpdateSelectAll(CCmdUI* ui) { ui->Enable(Selects(m_nTool)); }

// ---- copies

void CLumireadView::OnCopy() {
  if (m_nTool == kImage)
    CopyPicture();
  else if (SelectsText(m_nTool))
    CopyText();
}

void CLumireadView::OnUpdateCopy(CCmdUI* ui) {
  if (!m_rcSelect.IsRectEmpty())
    ui->Enable(m_nTool == kImage);
  else
    ui->Enable(!m_strSelText.IsEmpty());
}

void CLumireadView::CopyText() {
  if (!::OpenClipboard(m_hWnd)) return;
  ::EmptyClipboard();
  size_t length = static_cast<size_t>(m_strSelText.GetLength());
  if (PutOnClipboard(CF_TEXT, static_cast<const char*>(m_strSelText), length + 1, 8) &&
      m_bSelTextBig5)
    PutOnClipboard(CF_LOCALE, &kBig5Locale, sizeof(kBig5Locale), 0);
  ::CloseClipboard();
}

void CLumireadView::CopyPicture() {
  HBITMAP bitmap = GetSelectionBitmap();
  if (!bitmap) return;
  if (!::OpenClipboard(m_hWnd)) {
    ::DeleteObject(bitmap);
    return;
  }
  ::EmptyClipboard();
  if (!::SetClipboardData(CF_BITMAP, bitmap)) ::DeleteObject(bitmap);  // else the clipboard's
  ::CloseClipboard();
}

HBITMAP CLumireadView::GetSelectionBitmap() {
  CRect part = m_rcSelect;  // page-relative pixels, inside the outline
  part.OffsetRect(-m_ptOffset.x, -m_ptOffset.y);
  part.DeflateRect(1, 1);
  if (part.IsRectEmpty()) return nullptr;
  CLumireadDoc* doc = GetDocument();
  HWQBFILE reader = doc ? doc->GetReader() : nullptr;
  CClientDC dc(this);
  gdi::Owned<HBITMAP> target(::CreateCompatibleBitmap(dc, part.Width(), part.Height()));
  gdi::Owned<HBITMAP> rendered;  // when the reader keeps no page bitmap
  bool copied = false;
  {
    gdi::MemoryDc source(dc), dest(dc);
    HBITMAP page = WQBFILE_GetBitmapHandle(reader);  // the reader's, borrowed
    if (!page && source) {
      // The reader keeps no page bitmap: the page drawn at (0, 0).
      CSize extent = PageExtent();
      rendered.Reset(::CreateCompatibleBitmap(dc, extent.cx, extent.cy));
    }
    gdi::Selected from(source, page ? page : rendered.Get());
    if (!page && from.Ok()) {
      POINT origin = {0, 0};
      WQBFILE_SetViewOffset(reader, &origin);
      WQBFILE_Draw(reader, m_hWnd, source, 0);
      WQBFILE_SetViewOffset(reader, &m_ptOffset);
      ::SetMapMode(source, MM_TEXT);
    }
    gdi::Selected to(dest, target);
    copied =
        from.Ok() && to.Ok() &&
        ::BitBlt(dest, 0, 0, part.Width(), part.Height(), source, part.left, part.top, SRCCOPY);
  }
  return copied ? target.Release() : nullptr;
}
