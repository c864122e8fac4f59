/*
 * Shows a menu's top-level entries as toolbar buttons and opens their popups itself. LoadMenu
 * builds the buttons, and LoadToolBarImages, which needs the menu loaded, puts toolbar pictures
 * beside the popup items. Clicks and keys lead to TrackPopup, which loops over popups while a
 * message hook watches for arrow keys and mouse moves; the hook stores the next index in m_next
 * and ends the current popup. When an MDI child is maximized, three more buttons for it follow the
 * titles.
 */
#include "CJMenuBar.h"

#include <ctype.h>

#include "GdiScopes.h"

IMPLEMENT_DYNAMIC(CCJMenuBar, CToolBar)

BEGIN_MESSAGE_MAP(CCJMenuBar, CToolBar)
ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
END_MESSAGE_MAP()

namespace {
CCJMenuBar* g_tracking = nullptr;  // bar whose popup is open (one at a time)
// Installed and removed by TrackPopup, so it is set only while g_tracking is.
HHOOK g_hook = nullptr;
}  // namespace

CCJMenuBar::~CCJMenuBar() {
  for (auto& image : m_images) ::DeleteObject(image.second);
  if (m_hMenu) ::DestroyMenu(m_hMenu);
}

// Button i stands for menu position i and has the id kFirstPopupId + i; hit testing and TrackPopup
// rely on this match. If loading fails, the old menu and buttons stay.
BOOL CCJMenuBar::LoadMenu(UINT id) {
  HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
  if (!menu) return FALSE;
  if (m_hMenu) ::DestroyMenu(m_hMenu);
  m_hMenu = menu;
  while (GetCount() > 0) SendMessage(TB_DELETEBUTTON, 0);
  // The loop above also removed the buttons for a maximized child, so the flag is reset and
  // UpdateChildButtons can add them again.
  m_childButtons = false;
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(0, 0));
  ModifyStyle(0, TBSTYLE_LIST);
  int count = ::GetMenuItemCount(menu);
  m_titles.assign(count, CString());
  for (int i = 0; i < count; ++i) {
    char text[128] = {};
    ::GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
    m_titles[i] = text;
    TBBUTTON b = {};
    b.iBitmap = I_IMAGENONE;
    b.idCommand = static_cast<int>(kFirstPopupId + i);
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
    b.iString = reinterpret_cast<INT_PTR>(static_cast<const char*>(m_titles[i]));
    SendMessage(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&b));
  }
  return TRUE;
}

// Returns FALSE if one of the toolbars could not be read, but still uses the images of the others.
BOOL CCJMenuBar::LoadToolBarImages(const UINT* toolbarIds, int count) {
  BOOL all = TRUE;
  HDC screen = ::GetDC(nullptr);
  {
    // The inner block ends the memory DCs before the screen DC they were made from is released.
    gdi::MemoryDc src(screen), dst(screen);
    for (int t = 0; t < count; ++t) {
      SIZE size = {0, 0};
      std::vector<UINT> ids = ReadToolBarResource(toolbarIds[t], &size);
      gdi::Owned<HBITMAP> strip(
          static_cast<HBITMAP>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(toolbarIds[t]),
                                            IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS)));
      if (ids.empty() || !strip) {
        all = FALSE;
        continue;
      }
      gdi::Selected source(src, strip);
      int image = 0;
      for (UINT id : ids) {
        // An id of 0 has no picture in the strip, so the image index stays put: for ids 5, 0, 6
        // the pictures are at 0 and size.cx.
        if (!id) continue;
        // If an id occurs in several toolbars, the first picture is kept; the index still advances
        // past the duplicate.
        if (!m_images.count(id)) {
          HBITMAP one = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
          gdi::Selected target(dst, one);
          ::BitBlt(dst, 0, 0, size.cx, size.cy, src, image * size.cx, 0, SRCCOPY);
          m_images[id] = one;  // the menu bar's, deleted with it
        }
        ++image;
      }
    }
  }
  ::ReleaseDC(nullptr, screen);
  // Put the images beside the items of every popup.
  std::vector<HMENU> pending = {m_hMenu};
  // Submenus go on a stack instead of recursing; the null test on menu covers a bar without a
  // loaded menu.
  while (!pending.empty()) {
    HMENU menu = pending.back();
    pending.pop_back();
    for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
      if (HMENU sub = ::GetSubMenu(menu, i)) {
        pending.push_back(sub);
        continue;
      }
      auto it = m_images.find(::GetMenuItemID(menu, i));
      if (it == m_images.end()) continue;
      MENUITEMINFOA info = {};
      info.cbSize = sizeof(info);
      info.fMask = MIIM_BITMAP;
      // The item only refers to the bitmap; m_images keeps ownership, and several items may share
      // one.
      info.hbmpItem = it->second;
      ::SetMenuItemInfoA(menu, i, TRUE, &info);
    }
  }
  return all;
}

// Compares without regard to case: 'f' finds "&File". The result is a button index, or -1.
int CCJMenuBar::FindMnemonic(char key) const {
  key = static_cast<char>(toupper(static_cast<unsigned char>(key)));
  for (size_t i = 0; i < m_titles.size(); ++i) {
    int amp = m_titles[i].Find('&');
    if (amp >= 0 && amp + 1 < m_titles[i].GetLength() &&
        toupper(static_cast<unsigned char>(m_titles[i][amp + 1])) == key)
      return static_cast<int>(i);
  }
  return -1;
}

// A hook procedure gets no object, so the bar comes from g_tracking. Returning TRUE swallows the
// message; the rest goes down the hook chain.
LRESULT CALLBACK CCJMenuBar::MenuFilter(int code, WPARAM wParam, LPARAM lParam) {
  MSG* msg = reinterpret_cast<MSG*>(lParam);
  CCJMenuBar* bar = g_tracking;
  if (code == MSGF_MENU && bar && msg->message == WM_KEYDOWN) {
    int count = static_cast<int>(bar->m_titles.size());
    int step = msg->wParam == VK_LEFT ? -1 : msg->wParam == VK_RIGHT ? 1 : 0;
    // Left on a top popup, or Right where no submenu opens, moves along the bar.
    if (count > 0 && step != 0 &&
        (step < 0 ? bar->m_hCurrentPopup == ::GetSubMenu(bar->m_hMenu, bar->m_tracking)
                  : !bar->m_onSubmenu)) {
      // Adding count keeps the remainder from going negative: Left from the first of 5 titles
      // gives (0 - 1 + 5) % 5 = 4.
      bar->m_next = (bar->m_tracking + step + count) % count;
      ::EndMenu();
      return TRUE;
    }
  }
  if (code == MSGF_MENU && bar && msg->message == WM_MOUSEMOVE) {
    POINT p = {static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
    ::ClientToScreen(msg->hwnd, &p);
    ::ScreenToClient(bar->m_hWnd, &p);
    int hit = static_cast<int>(bar->SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&p)));
    // The open title is left out, or each mouse move over it would close and reopen its popup.
    // Indexes past the titles belong to the child buttons.
    if (hit >= 0 && hit < static_cast<int>(bar->m_titles.size()) && hit != bar->m_tracking) {
      bar->m_next = hit;
      ::EndMenu();
      return TRUE;
    }
  }
  return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

void CCJMenuBar::TrackPopup(int index) {
  CFrameWnd* frame = GetDockingFrame();
  // A second call while a popup is open returns at once, since the hook and g_tracking serve one
  // bar.
  if (!frame || g_tracking) return;
  g_tracking = this;
  g_hook = ::SetWindowsHookExA(WH_MSGFILTER, MenuFilter, nullptr, ::GetCurrentThreadId());
  while (index >= 0 && index < static_cast<int>(m_titles.size())) {
    m_tracking = index;
    // Stays -1 when the user picks an item or cancels, which ends the loop; only the hook sets
    // another index.
    m_next = -1;
    m_hCurrentPopup = ::GetSubMenu(m_hMenu, index);
    m_onSubmenu = false;
    UINT id = kFirstPopupId + index;
    SendMessage(TB_PRESSBUTTON, id, TRUE);
    RECT r;
    SendMessage(TB_GETRECT, id, reinterpret_cast<LPARAM>(&r));
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    // The button's rectangle is given as the area to keep clear, so the popup does not cover its
    // title.
    TPMPARAMS tpm = {sizeof(tpm), r};
    ::TrackPopupMenuEx(m_hCurrentPopup,
                       TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL | TPM_LEFTBUTTON, r.left,
                       r.bottom, frame->m_hWnd, &tpm);
    SendMessage(TB_PRESSBUTTON, id, FALSE);
    index = m_next;
  }
  m_tracking = -1;
  ::UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
  g_tracking = nullptr;
}

// Title and child button clicks are not passed on, so the toolbar's own press handling doesn't run
// for them.
LRESULT CCJMenuBar::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  int hit = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&p)));
  if (hit >= 0 && hit < static_cast<int>(m_titles.size())) {
    TrackPopup(hit);
    return 0;
  }
  if (hit >= 0) {
    UINT id = GetItemID(hit);
    if (id >= kMinimizeId && id <= kCloseId) {
      OnChildButton(id);
      return 0;
    }
  }
  return Default();
}

LRESULT CCJMenuBar::OnMouseMove(WPARAM, LPARAM) { return Default(); }

void CCJMenuBar::OnSysColorChange() { Invalidate(); }

// GetMenuState returns -1 for a position that doesn't exist, which has the MF_POPUP bit set too;
// GetSubMenu returning null then keeps m_onSubmenu false.
void CCJMenuBar::OnMenuSelect(HMENU menu, UINT itemId) {
  if (!g_tracking) return;
  m_hCurrentPopup = menu;
  // A highlighted item that opens a submenu takes Right itself.
  m_onSubmenu = menu && (::GetMenuState(menu, itemId, MF_BYPOSITION) & MF_POPUP) != 0 &&
                ::GetSubMenu(menu, itemId);
}

void CCJMenuBar::OnNcActivate(BOOL) { Invalidate(); }

BOOL CCJMenuBar::PreTranslateFrameMessage(MSG* msg) {
  if (!m_hMenu || !IsWindowVisible()) return FALSE;
  // Virtual key codes of letters equal their capitals, so wParam can serve as the mnemonic. Ctrl
  // must be up, which leaves out AltGr, reported as Ctrl+Alt.
  if (msg->message == WM_SYSKEYDOWN && msg->wParam != VK_MENU && ::GetKeyState(VK_CONTROL) >= 0) {
    int index = FindMnemonic(static_cast<char>(msg->wParam));
    if (index >= 0) {
      TrackPopup(index);
      return TRUE;
    }
  }
  // F10 normally arrives as a system key. Shift+F10 is left alone, as it asks for a context menu.
  if ((msg->message == WM_SYSKEYDOWN || msg->message == WM_KEYDOWN) && msg->wParam == VK_F10 &&
      ::GetKeyState(VK_SHIFT) >= 0) {
    TrackPopup(0);
    return TRUE;
  }
  return FALSE;
}

void CCJMenuBar::OnUpdateCmdUI(CFrameWnd* target, BOOL) {
  auto* mdi = dynamic_cast<CMDIFrameWnd*>(target);
  BOOL maximized = FALSE;
  bool show = mdi && mdi->MDIGetActive(&maximized) && maximized;
  UpdateChildButtons(show);
}

void CCJMenuBar::UpdateChildButtons(bool maximized) {
  // Acts only on a change, so repeated updates neither add the buttons twice nor make the bar
  // flicker.
  if (maximized == m_childButtons) return;
  m_childButtons = maximized;
  if (!maximized) {
    for (UINT id = kMinimizeId; id <= kCloseId; ++id) {
      // The index is looked up anew each time, because every deletion shifts the buttons after it.
      int index = CommandToIndex(id);
      if (index >= 0) SendMessage(TB_DELETEBUTTON, index);
    }
    return;
  }
  static const char* const kTexts[] = {"_", "[]", "X"};
  for (UINT id = kMinimizeId; id <= kCloseId; ++id) {
    TBBUTTON b = {};
    b.iBitmap = I_IMAGENONE;
    b.idCommand = static_cast<int>(id);
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
    // The text is picked by distance from kMinimizeId, so the three ids must stay consecutive, in
    // the order minimize, restore, close.
    b.iString = reinterpret_cast<INT_PTR>(kTexts[id - kMinimizeId]);
    SendMessage(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&b));
  }
}

void CCJMenuBar::OnChildButton(UINT id) {
  auto* mdi = dynamic_cast<CMDIFrameWnd*>(GetDockingFrame());
  CMDIChildWnd* child = mdi ? mdi->MDIGetActive() : nullptr;
  if (!child) return;
  WPARAM command = id == kMinimizeId ? SC_MINIMIZE : id == kRestoreId ? SC_RESTORE : SC_CLOSE;
  // Posted, not sent, so the child acts on it after this click has been handled.
  child->PostMessage(WM_SYSCOMMAND, command);
}
