/*
 * Implements toolbars, status bars and rebars over the Windows common controls. Creating a bar
 * splits its style word, makes the control window and registers the bar with the nearest parent
 * frame, a link the destructor undoes. The toolbar leaves its buttons in the control and queries
 * them by message, while the status bar holds its own pane list and pushes changes to the control.
 * A rebar hosts other bars as bands, so showing a bar or asking whether it is visible first looks
 * for a rebar parent.
 */
#include "Bars.h"

#include "App.h"
#include "Frame.h"
#include "GdiScopes.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)
IMPLEMENT_DYNAMIC(CReBar, CControlBar)

namespace {

// These bits belong to the bar object and overlap control styles: 0x1000 would reach a toolbar as
// TBSTYLE_LIST. The create methods therefore keep them in m_dwStyle and strip them from the window
// style.
const DWORD kBarStyles = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY;

// Command state of one toolbar button.
class CToolCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    m_bEnableChanged = true;
    // The toolbar finds the button by command id here, not by index.
    m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELONG(on ? TRUE : FALSE, 0));
  }
  void SetCheck(int check) override {
    m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELONG(check ? TRUE : FALSE, 0));
  }
  // Changes this button only, so the other buttons of a radio group need update handlers that
  // clear them.
  void SetRadio(BOOL on) override { SetCheck(on); }
  void SetText(const char*) override {}
};

CReBar* RebarOf(const CWnd* bar) {
  return dynamic_cast<CReBar*>(CWnd::FromHandlePermanent(::GetParent(bar->m_hWnd)));
}

}  // namespace

// ---- control bar

CControlBar::~CControlBar() {
  // The frame was handed this pointer in Register and must drop it before the object is gone.
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
}

// Climbs from the parent to the first window wrapped by a CFrameWnd, so a bar created inside a
// rebar still registers with the frame around it. Without such a frame, m_pDockSite stays null.
void CControlBar::Register(CWnd* parent) {
  for (HWND h = parent ? parent->m_hWnd : nullptr; h; h = ::GetParent(h)) {
    if (auto* f = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h))) {
      m_pDockSite = f;
      f->AddControlBar(this);
      return;
    }
  }
}

CSize CControlBar::CalcFixedLayout() {
  RECT r;
  GetWindowRect(&r);
  return CSize(r.right - r.left, r.bottom - r.top);
}

// Inside a rebar the band is shown or hidden, since hiding only the child window would leave its
// band in place. A bar not found among the bands is left unchanged.
void CControlBar::ShowBar(BOOL show) {
  if (CReBar* rebar = RebarOf(this)) {
    int band = rebar->BandOf(m_hWnd);
    if (band >= 0) rebar->SendMessage(RB_SHOWBAND, band, show);
    return;
  }
  ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

BOOL CControlBar::IsBarVisible() const {
  if (CReBar* rebar = RebarOf(this)) {
    REBARBANDINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_STYLE;
    int band = rebar->BandOf(m_hWnd);
    return band >= 0 && rebar->GetBandInfo(band, &info) && !(info.fStyle & RBBS_HIDDEN);
  }
  // Tests the bar's own style bit, so a bar inside a hidden frame still counts as visible.
  return (GetStyle() & WS_VISIBLE) != 0;
}

// ---- toolbar

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, CRect, UINT id) {
  m_dwStyle = style & kBarStyles;
  // CCS_NORESIZE and CCS_NOPARENTALIGN stop the toolbar from sizing and placing itself, which
  // leaves its layout to the code that hosts it.
  DWORD ws = (style & ~kBarStyles) | ctrlStyle | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN |
             TBSTYLE_TOOLTIPS;
  if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, ws, CRect(), parent, id)) return FALSE;
  // The control needs the structure size before any bitmap or button is added.
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  Register(parent);
  return TRUE;
}

std::vector<UINT> CToolBar::ReadToolBarResource(UINT id, SIZE* imageSize) {
  std::vector<UINT> ids;
  HINSTANCE inst = AfxGetResourceHandle();
  HRSRC res = ::FindResourceA(inst, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(241));
  if (!res) return ids;
  DWORD size = ::SizeofResource(inst, res);
  const WORD* data = static_cast<const WORD*>(::LockResource(::LoadResource(inst, res)));
  // version, image width, image height, count, ids[count]
  if (!data || size < 8 || data[0] != 1) return ids;
  WORD count = data[3];
  // The header takes 8 bytes and each id 2, so 5 ids need 18 bytes. A shorter resource gives an
  // empty list and leaves imageSize untouched.
  if (size < 8u + 2u * count) return ids;
  if (imageSize) *imageSize = {data[1], data[2]};
  for (WORD i = 0; i < count; ++i) ids.push_back(data[4 + i]);
  return ids;
}

BOOL CToolBar::LoadToolBar(UINT id) {
  SIZE image = {16, 15};
  std::vector<UINT> ids = ReadToolBarResource(id, &image);
  if (ids.empty()) return FALSE;
  // Separators have no picture in the bitmap. Ids {100, 0, 101} count 2 images, and the loop below
  // gives the buttons images 0 and 1.
  int images = 0;
  for (UINT i : ids)
    if (i) ++images;
  // The image size must be set before TB_ADDBITMAP, because the control uses it to cut the bitmap
  // into pictures.
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(image.cx, image.cy));
  SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(image.cx + 7, image.cy + 6));
  TBADDBITMAP bitmap = {AfxGetResourceHandle(), id};
  if (SendMessage(TB_ADDBITMAP, images, reinterpret_cast<LPARAM>(&bitmap)) < 0) return FALSE;
  std::vector<TBBUTTON> buttons(ids.size());
  int image_index = 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    TBBUTTON& b = buttons[i];
    b.idCommand = static_cast<int>(ids[i]);
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = ids[i] ? BTNS_BUTTON : BTNS_SEP;
    b.iBitmap = ids[i] ? image_index++ : 0;
  }
  return static_cast<BOOL>(
      SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())));
}

int CToolBar::CommandToIndex(UINT id) const {
  return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id));
}

// Returns 0 for a separator as well as for a bad index; OnUpdateCmdUI relies on this to skip
// separators.
UINT CToolBar::GetItemID(int index) const {
  TBBUTTON b = {};
  if (!SendMessage(TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&b))) return 0;
  return b.fsStyle & BTNS_SEP ? 0 : static_cast<UINT>(b.idCommand);
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int imageOrWidth) {
  TBBUTTONINFOA info = {};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_BYINDEX | TBIF_COMMAND | TBIF_STYLE | TBIF_SIZE | TBIF_IMAGE;
  info.idCommand = static_cast<int>(id);
  info.fsStyle = static_cast<BYTE>(style);
  bool sep = (style & BTNS_SEP) != 0;
  info.cx = sep ? static_cast<WORD>(imageOrWidth) : 0;
  info.iImage = sep ? I_IMAGENONE : imageOrWidth;
  // imageOrWidth is a width for a separator and an image index otherwise. Dropping TBIF_SIZE keeps
  // the zero cx from being applied to a real button.
  if (!sep) info.dwMask &= ~TBIF_SIZE;
  SendMessage(TB_SETBUTTONINFOA, index, reinterpret_cast<LPARAM>(&info));
}

CSize CToolBar::CalcFixedLayout() {
  SIZE size = {0, 0};
  SendMessage(TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
  return CSize(size.cx, size.cy);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  CToolCmdUI ui;
  ui.m_pOther = this;
  int count = GetCount();
  for (int i = 0; i < count; ++i) {
    UINT id = GetItemID(i);
    if (!id) continue;
    ui.m_nID = id;
    ui.m_nIndex = i;
    ui.DoUpdate(target, disableIfNoHandler);
  }
}

// ---- status bar

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  m_dwStyle = style & kBarStyles;
  if (!CWnd::CreateEx(0, STATUSCLASSNAMEA, "", (style & ~kBarStyles) | CCS_BOTTOM, CRect(), parent,
                      id))
    return FALSE;
  Register(parent);
  return TRUE;
}

// Replaces all panes. An id whose string loads sets the pane's text and its width in the bar's
// font; id 0 gives an empty pane of width 0. A missing string makes the result FALSE, but its pane
// is still added, so later indexes don't shift.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  m_panes.clear();
  HDC dc = ::GetDC(m_hWnd);
  BOOL ok = TRUE;
  {
    gdi::Selected font(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    for (int i = 0; i < count; ++i) {
      Pane p = {ids ? ids[i] : 0, SBPS_NORMAL, 0, CString()};
      if (p.id && p.text.LoadString(p.id)) {
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32A(dc, p.text, p.text.GetLength(), &extent);
        p.width = extent.cx;
      } else if (p.id) {
        ok = FALSE;
      }
      m_panes.push_back(p);
    }
  }
  ::ReleaseDC(m_hWnd, dc);
  UpdateParts();
  return ok;
}

void CStatusBar::UpdateParts() {
  if (!m_hWnd) return;
  int borders[3] = {0, 0, 0};
  SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
  std::vector<int> edges;
  int x = 0;
  for (const Pane& p : m_panes) {
    // SB_SETPARTS wants right edges, not widths, so x accumulates. With borders[0] = 0 and
    // borders[2] = 2, widths 50 and 80 give edges 52 and 134.
    x += p.width + 2 * borders[0] + borders[2];
    edges.push_back(x);
  }
  // The control can't have zero parts, so an empty pane list switches it to simple mode.
  if (edges.empty()) {
    SendMessage(SB_SIMPLE, TRUE);
    return;
  }
  SendMessage(SB_SIMPLE, FALSE);
  SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  for (size_t i = 0; i < m_panes.size(); ++i)
    SendMessage(SB_SETTEXTA, i | (m_panes[i].style & (SBT_NOBORDERS | SBT_POPOUT)),
                reinterpret_cast<LPARAM>(static_cast<const char*>(m_panes[i].text)));
}

UINT CStatusBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[index].id : 0;
}

int CStatusBar::CommandToIndex(UINT id) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_panes[i].id == id) return i;
  return -1;
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  if (index < 0 || index >= GetCount()) {
    id = style = 0;
    width = 0;
    return;
  }
  id = m_panes[index].id;
  style = m_panes[index].style;
  width = m_panes[index].width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (index < 0 || index >= GetCount()) return;
  m_panes[index].id = id;
  m_panes[index].style = style;
  m_panes[index].width = width;
  UpdateParts();
}

CString CStatusBar::GetPaneText(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[index].text : CString();
}

BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL update) {
  if (index < 0 || index >= GetCount()) return FALSE;
  m_panes[index].text = text;
  // The part index shares wParam with the drawing bits, so the mask keeps other pane styles, such
  // as SBPS_STRETCH, out of the message. The pane's width is not recalculated for the new text.
  SendMessage(SB_SETTEXTA, index | (m_panes[index].style & (SBT_NOBORDERS | SBT_POPOUT)),
              reinterpret_cast<LPARAM>(text ? text : ""));
  if (update) UpdateWindow();
  return TRUE;
}

void CStatusBar::GetItemRect(int index, RECT* r) const {
  // Leaves an empty rectangle when the control rejects the index.
  SetRectEmpty(r);
  SendMessage(SB_GETRECT, index, reinterpret_cast<LPARAM>(r));
}

CSize CStatusBar::CalcFixedLayout() {
  SendMessage(WM_SIZE);  // the control aligns itself to its parent's bottom
  return CControlBar::CalcFixedLayout();
}

// ---- rebar

BOOL CReBar::Create(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id) {
  m_dwStyle = style & kBarStyles;
  DWORD ws = (style & ~kBarStyles) | ctrlStyle | CCS_NODIVIDER | CCS_TOP | RBS_VARHEIGHT;
  if (!CWnd::CreateEx(0, REBARCLASSNAMEA, nullptr, ws, CRect(), parent, id)) return FALSE;
  REBARINFO info = {sizeof(info), 0, nullptr};
  SendMessage(RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
  Register(parent);
  return TRUE;
}

BOOL CReBar::AddBar(CControlBar* bar, const char* text, CBitmap* bitmap, DWORD bandStyle) {
  if (!bar || !bar->m_hWnd) return FALSE;
  ::SetParent(bar->m_hWnd, m_hWnd);
  CFrameWnd* frame = GetDockingFrame();
  // Buttons and tips still report to the frame.
  if (frame && dynamic_cast<CToolBar*>(bar))
    bar->SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(frame->m_hWnd));
  CSize size = bar->CalcFixedLayout();
  REBARBANDINFOA info = {};
  info.cbSize = sizeof(info);
  info.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID;
  info.fStyle = bandStyle;
  info.hwndChild = bar->m_hWnd;
  info.cxMinChild = size.cx;
  info.cyMinChild = size.cy;
  info.cx = size.cx;
  // The id is the number of bands added before this one: 0, 1, 2. It is not the band's position,
  // which can change when the user drags bands.
  info.wID = static_cast<UINT>(m_bandBars.size());
  if (text) {
    info.fMask |= RBBIM_TEXT;
    info.lpText = const_cast<char*>(text);
  }
  if (bitmap && bitmap->m_hObject) {
    info.fMask |= RBBIM_BACKGROUND;
    info.hbmBack = *bitmap;
  }
  if (!SendMessage(RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info)))
    return FALSE;
  m_bandBars.push_back(bar);
  return TRUE;
}

BOOL CReBar::GetBandInfo(int band, REBARBANDINFOA* info) const {
  return static_cast<BOOL>(SendMessage(RB_GETBANDINFOA, band, reinterpret_cast<LPARAM>(info)));
}

BOOL CReBar::SetBandInfo(int band, REBARBANDINFOA* info) const {
  return static_cast<BOOL>(SendMessage(RB_SETBANDINFOA, band, reinterpret_cast<LPARAM>(info)));
}

// Asks the control each time, because dragging reorders the bands and would make a stored index
// stale.
int CReBar::BandOf(HWND child) const {
  int count = GetBandCount();
  for (int i = 0; i < count; ++i) {
    REBARBANDINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_CHILD;
    if (GetBandInfo(i, &info) && info.hwndChild == child) return i;
  }
  return -1;
}

CSize CReBar::CalcFixedLayout() {
  SendMessage(WM_SIZE);
  return CControlBar::CalcFixedLayout();
}

// The rebar has no commands of its own; bars inside it are updated through their own registration
// with the frame.
void CReBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
