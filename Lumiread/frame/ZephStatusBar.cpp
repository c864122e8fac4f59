/*
 * Lets panes be added to and removed from a status bar and places child windows over them. Panes
 * and controls are matched by pane ID, because indexes shift when panes come and go. AddIndicator
 * and RemovePane copy the panes, set the indicators afresh and write the copies back.
 * PositionControls then moves each control to its pane, as it also does after a resize.
 */
#include "ZephStatusBar.h"

IMPLEMENT_DYNCREATE(ZephStatusBarPaneControlInfo, CObject)
IMPLEMENT_DYNCREATE(ZephStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(ZephStatusBar, CStatusBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

ZephStatusBarPane& ZephStatusBarPane::operator=(const ZephStatusBarPane& other) {
  nID = other.nID;
  cxText = other.cxText;
  nStyle = other.nStyle;
  strText = other.strText;
  return *this;
}

ZephStatusBar::~ZephStatusBar() {
  for (ZephStatusBarPaneControlInfo* info : m_controls) {
    // Each record belongs to the bar, but the control's window object only if it was added with
    // autoDelete.
    if (info->m_bAutodelete) delete info->m_hWnd;
    delete info;
  }
}

void ZephStatusBar::OnSize(UINT type, int cx, int cy) {
  // The bar lays out its panes first, so that PositionControls reads their new rectangles.
  Default();
  PositionControls();
}

BOOL ZephStatusBar::GetStatusPane(int index, ZephStatusBarPane& pane) {
  // Callers also use this FALSE to end their loop over the panes.
  if (index < 0 || index >= GetCount()) return FALSE;
  GetPaneInfo(index, pane.nID, pane.nStyle, pane.cxText);
  pane.strText = GetPaneText(index);
  return TRUE;
}

// SetIndicators resets the panes, so style, width and text are written back from the list. The
// pane newId has no earlier values: it keeps the style it was just given and starts 50 wide.
void ZephStatusBar::Rebuild(const std::vector<ZephStatusBarPane>& list, UINT newId) {
  std::vector<UINT> ids;
  for (const ZephStatusBarPane& p : list) ids.push_back(p.nID);
  SetIndicators(ids.data(), static_cast<int>(ids.size()));
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    const ZephStatusBarPane& p = list[i];
    if (p.nID != newId) {
      SetPaneInfo(i, p.nID, p.nStyle, p.cxText);
      SetPaneText(i, p.strText);
    } else {
      UINT id, style;
      int width;
      GetPaneInfo(i, id, style, width);
      SetPaneInfo(i, id, style, 50);
      SetPaneText(i, p.strText);
    }
  }
}

// A negative position means the front, and a position equal to the pane count appends. With three
// panes, position 1 moves the old panes 1 and 2 to 2 and 3. An ID already in use is refused before
// anything changes.
BOOL ZephStatusBar::AddIndicator(int position, UINT paneId) {
  std::vector<ZephStatusBarPane> list;
  ZephStatusBarPane pane;
  for (int i = 0; GetStatusPane(i, pane); ++i) list.push_back(pane);
  int count = static_cast<int>(list.size());
  if (position < 0) position = 0;
  if (position > count) position = count - 1;
  for (const ZephStatusBarPane& p : list) {
    if (p.nID == paneId) {
      TRACE("ZephStatusBar::AddIndicator: pane %u already exists\n", paneId);
      return FALSE;
    }
  }
  ZephStatusBarPane added;
  added.nID = paneId;
  if (list.empty()) {
    list.push_back(added);
  } else {
    list.insert(list.begin() + position, added);
  }
  SetRedraw(FALSE);
  Rebuild(list, paneId);
  SetRedraw(TRUE);
  PositionControls();
  // Drawing was off during the rebuild, and turning it on again doesn't repaint by itself.
  Invalidate(TRUE);
  return TRUE;
}

// Takes one control per pane, and the pane must already exist. On FALSE nothing is stored and the
// window stays with the caller, whatever autoDelete says.
BOOL ZephStatusBar::AddControl(CWnd* wnd, UINT paneId, BOOL autoDelete) {
  if (GetPanControl(paneId)) return FALSE;
  if (CommandToIndex(paneId) < 0) return FALSE;
  auto* info = new ZephStatusBarPaneControlInfo;
  info->m_hWnd = wnd;
  info->m_nPaneID = paneId;
  info->m_bAutodelete = autoDelete;
  m_controls.push_back(info);
  PositionControls();
  Invalidate(TRUE);
  return TRUE;
}

void ZephStatusBar::RemovePane(UINT paneId) {
  SetRedraw(FALSE);
  CWnd* doomed = nullptr;
  for (size_t i = 0; i < m_controls.size(); ++i) {
    if (m_controls[i]->m_nPaneID != paneId) continue;
    if (m_controls[i]->m_bAutodelete) doomed = m_controls[i]->m_hWnd;
    delete m_controls[i];
    m_controls.erase(m_controls.begin() + i);
    // AddControl allows one control per pane, so there can be no second match.
    break;
  }
  // A control added without autoDelete only loses its record; its window is still the caller's to
  // destroy.
  if (doomed) {
    doomed->DestroyWindow();
    delete doomed;
  }
  std::vector<ZephStatusBarPane> list;
  ZephStatusBarPane pane;
  for (int i = 0; GetStatusPane(i, pane); ++i)
    if (pane.nID != paneId) list.push_back(pane);
  std::vector<UINT> ids;
  for (const ZephStatusBarPane& p : list) ids.push_back(p.nID);
  SetIndicators(ids.data(), static_cast<int>(ids.size()));
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    SetPaneInfo(i, list[i].nID, list[i].nStyle, list[i].cxText);
    SetPaneText(i, list[i].strText);
  }
  SetRedraw(TRUE);
  PositionControls();
  Invalidate(TRUE);
}

// SetPaneInfo writes ID, style and width together, so the first two are read and passed back.
// Attached controls follow at the next PositionControls.
void ZephStatusBar::SetPaneWidth(int index, int width) {
  UINT id, style;
  int old;
  GetPaneInfo(index, id, style, old);
  SetPaneInfo(index, id, style, width);
}

ZephStatusBarPaneControlInfo* ZephStatusBar::GetPanControl(UINT paneId) {
  for (ZephStatusBarPaneControlInfo* info : m_controls)
    if (info->m_nPaneID == paneId) return info;
  return nullptr;
}

void ZephStatusBar::PositionControls() {
  if (!m_hWnd) return;
  int borders[3] = {0, 0, 0};  // horizontal, vertical, spacing
  SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
  for (ZephStatusBarPaneControlInfo* info : m_controls) {
    int index = CommandToIndex(info->m_nPaneID);
    // The record's m_hWnd is a CWnd pointer and the inner one its window handle. A control whose
    // pane or window doesn't exist is passed over.
    if (index < 0 || !info->m_hWnd || !info->m_hWnd->m_hWnd) continue;
    CRect r;
    GetItemRect(index, &r);
    UINT id, style;
    int width;
    GetPaneInfo(index, id, style, width);
    // Keeps the control inside the pane's border. With borders 0, 2, 2, a pane from 100 to 220
    // across and 0 to 22 down gives a control from 102 to 218 and 2 to 20.
    if (!(style & SBPS_NOBORDERS)) {
      r.top += borders[1];
      r.bottom -= borders[1];
      r.left += borders[0] + borders[2];
      r.right -= borders[0] + borders[2];
    }
    info->m_hWnd->MoveWindow(r, TRUE);
  }
}
