/*
 * Ties window handles to C++ objects and turns window messages into handler calls. AfxWndProc
 * finds the object in the permanent map, records the message in m_current and calls WindowProc,
 * which tries OnWndMsg and falls back to DefWindowProc. Default sends the recorded message to
 * DefWindowProc, so it is meant to be called from inside a handler. Windows of other classes are
 * subclassed after creation, and m_pfnSuper keeps their former procedure for default processing.
 * WM_NCDESTROY ends the binding, and PostNcDestroy may then delete the object.
 */
#include "Wnd.h"

#include <stdio.h>

#include <map>
#include <memory>
#include <string>

#include "App.h"
#include "Dialog.h"
#include "Gdi.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

// Objects of the windows this thread created or wrapped (one UI thread).
std::map<HWND, CWnd*>& Permanent() {
  static std::map<HWND, CWnd*> m;
  return m;
}
// Wrappers made by FromHandle for windows without an object of their own; this map owns them.
std::map<HWND, std::unique_ptr<CWnd>>& Temporary() {
  static std::map<HWND, std::unique_ptr<CWnd>> m;
  return m;
}

CWnd* g_creating = nullptr;  // object whose window CreateEx is making

void Bind(CWnd* wnd, HWND hwnd) {
  wnd->m_hWnd = hwnd;
  Permanent()[hwnd] = wnd;
  // Binding a real object deletes the temporary wrapper, so pointers FromHandle gave out earlier
  // for this window are no longer valid.
  Temporary().erase(hwnd);
}

}  // namespace

CWnd::~CWnd() {
  if (m_hWnd) {
    HWND h = m_hWnd;
    // A temporary wrapper has m_hWnd set too but is not in the permanent map, so deleting it
    // leaves the window alone.
    if (Permanent().count(h) && Permanent()[h] == this) {
      if (m_pfnSuper) ::SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
      // Unbinding comes before DestroyWindow, so that the messages it sends do not reach an object
      // that is being destroyed.
      Permanent().erase(h);
      m_hWnd = nullptr;
      ::DestroyWindow(h);
    }
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  // Uses find because operator[] would add a null entry for each unknown handle.
  auto it = Permanent().find(hwnd);
  return it == Permanent().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (CWnd* w = FromHandlePermanent(hwnd)) return w;
  // Creates an empty slot for a new handle, filled just below. Later calls return the same
  // wrapper, which the caller must not delete.
  auto& t = Temporary()[hwnd];
  if (!t) {
    t.reset(new CWnd);
    t->m_hWnd = hwnd;
  }
  return t.get();
}

LRESULT CALLBACK CWnd::AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = FromHandlePermanent(hwnd);
  // The first message of a new window arrives before CreateWindowExA has returned its handle, so
  // the object is taken from g_creating.
  if (!wnd && g_creating) {
    wnd = g_creating;
    // Cleared at once, or a window made while this one handles its creation messages would be
    // bound to the same object.
    g_creating = nullptr;
    Bind(wnd, hwnd);
  }
  if (!wnd) return ::DefWindowProcA(hwnd, message, wParam, lParam);
  // A handler may cause another message to the same window. Restoring the outer message afterwards
  // keeps a later Default call in that handler correct.
  MSG saved = wnd->m_current;
  wnd->m_current = {hwnd, message, wParam, lParam, 0, {0, 0}};
  LRESULT r = 0;
  // C++ exceptions cannot unwind through the system's frames.
  try {
    r = wnd->WindowProc(message, wParam, lParam);
  } catch (...) {
    TRACE("exception in window procedure, message %u\n", message);
  }
  // This is a window's last message. PostNcDestroy may have deleted the object, so m_current is
  // not restored.
  if (message == WM_NCDESTROY) {
    wnd->OnNcDestroyed();
    return r;
  }
  wnd->m_current = saved;
  return r;
}

void CWnd::OnNcDestroyed() {
  HWND h = m_hWnd;
  if (m_pfnSuper) ::SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  Permanent().erase(h);
  Temporary().erase(h);
  m_hWnd = nullptr;
  // Must stay last, because an override may delete this object, as CFrameWnd's does.
  PostNcDestroy();
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, void* param) {
  CREATESTRUCTA cs = {};
  cs.dwExStyle = exStyle;
  cs.lpszClass = className;
  cs.lpszName = title;
  cs.style = style;
  cs.x = rect.left;
  cs.y = rect.top;
  // The rectangle {10, 20, 110, 70} gives 100 by 50. CW_USEDEFAULT in left is passed on as the
  // size, since subtracting it would give a meaningless number.
  cs.cx = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
  cs.cy = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
  cs.hwndParent = parent ? parent->m_hWnd : nullptr;
  // For a child window this field carries the control id instead of a menu.
  cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = param;
  // PreCreateWindow can change the structure, so the class is looked up after it and the values
  // are taken from cs.
  if (!PreCreateWindow(cs)) return FALSE;
  WNDCLASSA wc;
  bool ours = GetClassInfoA(cs.hInstance, cs.lpszClass, &wc) && wc.lpfnWndProc == AfxWndProc;
  // A class that uses AfxWndProc binds the object at its first message. For other classes
  // g_creating stays null, so that a window created meanwhile cannot claim this object.
  g_creating = ours ? this : nullptr;
  HWND hwnd =
      ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                        cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // Needed when creation fails before any message has arrived to clear it.
  g_creating = nullptr;
  if (!hwnd) return FALSE;
  // A window of another class, such as an edit box, has already handled its creation messages, so
  // this object does not see them.
  if (!ours) SubclassWindow(hwnd);
  return TRUE;
}

BOOL CWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id) {
  return CreateEx(0, className, title, style, rect, parent, id);
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

BOOL CWnd::Attach(HWND hwnd) {
  // An object holds one window at a time. Attach alone does not redirect messages; SubclassWindow
  // does that.
  if (!hwnd || m_hWnd) return FALSE;
  Bind(this, hwnd);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) Permanent().erase(h);
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!Attach(hwnd)) return FALSE;
  WNDPROC old = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
  // If the window already uses AfxWndProc there is nothing to save; storing it as the former
  // procedure would make default processing call itself without end.
  if (old != AfxWndProc) {
    m_pfnSuper = old;
    ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
  }
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  return SubclassWindow(::GetDlgItem(parent->m_hWnd, id));
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // CallWindowProcA is required because the saved value may be a special handle instead of a
  // function address.
  if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  // Uses the recorded parameters, so changes a handler makes to its own arguments have no effect
  // here.
  return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT r = 0;
  if (!OnWndMsg(message, wParam, lParam, &r)) r = DefWindowProc(message, wParam, lParam);
  return r;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    // Windows sends owner-draw requests to the parent, which offers them to the control's object
    // first. For a menu, hwndItem is a menu handle and must not be looked up as a window.
    CWnd* control = item->CtlType == ODT_MENU ? nullptr : FromHandlePermanent(item->hwndItem);
    if (control && control->OnChildNotify(message, wParam, lParam, result)) return TRUE;
  }
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *result = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    LRESULT r = 0;
    if (!OnNotify(wParam, lParam, &r)) return FALSE;
    *result = r;
    return TRUE;
  }
  UINT key = message;
  // One map entry serves the whole range of colour messages; the handler tells them apart by the
  // type computed below.
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) key = WM_CTLCOLORSTATIC;
  const AfxMsgMapEntry* e = FindEntry(GetMessageMap(), key, 0, 0);
  if (!e) return FALSE;
  typedef CWnd T;
  // The handler is stored as a generic member pointer, so sig selects the exact type to cast it
  // back to before the call. A new signature needs a case here, or its messages get default
  // processing.
  switch (e->sig) {
    case AfxSig::Message:
      *result = (this->*reinterpret_cast<LRESULT (T::*)(WPARAM, LPARAM)>(e->pfn))(wParam, lParam);
      break;
    case AfxSig::Create:
      *result = (this->*reinterpret_cast<int (T::*)(LPCREATESTRUCT)>(e->pfn))(
          reinterpret_cast<LPCREATESTRUCT>(lParam));
      break;
    case AfxSig::Void:
      (this->*reinterpret_cast<void (T::*)()>(e->pfn))();
      *result = 0;
      break;
    case AfxSig::Size:
      (this->*reinterpret_cast<void (T::*)(UINT, int, int)>(e->pfn))(
          static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      *result = 0;
      break;
    case AfxSig::Timer:
      (this->*reinterpret_cast<void (T::*)(UINT_PTR)>(e->pfn))(wParam);
      *result = 0;
      break;
    case AfxSig::CtlColor: {
      CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
      // Gives the CTLCOLOR_ value: WM_CTLCOLORSTATIC, 0x138, less 0x132 is 6, CTLCOLOR_STATIC.
      UINT type = message - WM_CTLCOLORMSGBOX;
      *result = reinterpret_cast<LRESULT>(
          (this->*reinterpret_cast<HBRUSH (T::*)(CDC*, CWnd*, UINT)>(e->pfn))(
              dc, FromHandle(reinterpret_cast<HWND>(lParam)), type));
      break;
    }
    case AfxSig::EraseBkgnd:
      *result = (this->*reinterpret_cast<BOOL (T::*)(CDC*)>(e->pfn))(
          CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
      break;
    case AfxSig::InitMenuPopup: {
      // The wrapper lives just for this call, so a handler must not keep the pointer.
      CMenu menu(reinterpret_cast<HMENU>(wParam));
      (this->*reinterpret_cast<void (T::*)(CMenu*, UINT, BOOL)>(e->pfn))(&menu, LOWORD(lParam),
                                                                         HIWORD(lParam));
      *result = 0;
      break;
    }
    case AfxSig::DropFiles:
      (this->*reinterpret_cast<void (T::*)(HDROP)>(e->pfn))(reinterpret_cast<HDROP>(wParam));
      *result = 0;
      break;
    default:
      return FALSE;
  }
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  int code = HIWORD(wParam);
  HWND control = reinterpret_cast<HWND>(lParam);
  // Codes 0 and 1 are a click or an accelerator and go on as CN_COMMAND, even with a control
  // handle.
  if (control && code != 0 && code != 1) {
    // A control notification: the control's own id and code.
    return OnCmdMsg(id, code, nullptr, nullptr);
  }
  return OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  NMHDR* nm = reinterpret_cast<NMHDR*>(lParam);
  // An entry must match both the notification code and the sender's id. A handler that sets no
  // result leaves the 0 from OnWndMsg.
  const AfxMsgMapEntry* e = FindEntry(GetMessageMap(), WM_NOTIFY, static_cast<int>(nm->code),
                                      static_cast<UINT>(nm->idFrom));
  if (!e) return FALSE;
  (this->*reinterpret_cast<void (CWnd::*)(NMHDR*, LRESULT*)>(e->pfn))(nm, result);
  return TRUE;
}

BOOL CWnd::UpdateData(BOOL save) {
  CDataExchange dx(this, save);
  // Fail throws, which skips the remaining fields; those exchanged before it keep their new
  // values.
  try {
    DoDataExchange(&dx);
  } catch (const CDataExchange::Failure&) {
    return FALSE;
  }
  return TRUE;
}

void CWnd::GetWindowText(CString& s) const {
  int n = ::GetWindowTextLengthA(m_hWnd);
  char* buf = s.GetBuffer(n + 1);
  ::GetWindowTextA(m_hWnd, buf, n + 1);
  // Sets the string's length from the text actually copied, as the length asked for beforehand may
  // be too large.
  s.ReleaseBuffer();
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
  DWORD style = GetStyle();
  // Removal comes first, so a bit named in both arguments ends up set.
  DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, changed);
  // Some style changes, such as borders, show up only after SetWindowPos with SWP_FRAMECHANGED.
  if (swpFlags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
  return TRUE;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
  // The window does not take over the font, so the font must outlive its use there. Null selects
  // the system font.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

void CWnd::CenterWindow(CWnd* alternate) {
  HWND over = alternate ? alternate->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
  if (!over) over = ::GetParent(m_hWnd);
  RECT area;
  // Centring over a hidden or minimized window would be pointless, so the screen's work area is
  // used instead.
  if (over && ::IsWindowVisible(over) && !::IsIconic(over)) {
    ::GetWindowRect(over, &area);
  } else {
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  }
  RECT r;
  GetWindowRect(&r);
  int w = r.right - r.left, h = r.bottom - r.top;
  // Over an area from 0 to 1000, a window 200 wide gets x = (0 + 1000 - 200) / 2 = 400.
  int x = (area.left + area.right - w) / 2, y = (area.top + area.bottom - h) / 2;
  // SetWindowPos expects a child's position in its parent's client coordinates, not in screen
  // coordinates.
  if (GetStyle() & WS_CHILD) {
    POINT p = {x, y};
    ::ScreenToClient(::GetParent(m_hWnd), &p);
    x = p.x, y = p.y;
  }
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) const {
  if (!caption) caption = AfxGetAppName();
  return ::MessageBoxA(m_hWnd, text, caption, type);
}

const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  // Map entries do not move, so the returned names stay valid as the map grows. Equal arguments
  // give the same key and reuse the registered class.
  static std::map<std::string, std::string> names;
  char key[128];
  snprintf(key, sizeof(key), "Afx:%x:%p:%p:%p", classStyle, (void*)cursor, (void*)background,
           (void*)icon);
  auto it = names.find(key);
  if (it != names.end()) return it->second.c_str();
  std::string& name = names[key];
  name = key;
  WNDCLASSA wc = {};
  wc.style = classStyle;
  wc.lpfnWndProc = CWnd::AfxWndProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.hIcon = icon;
  wc.lpszClassName = name.c_str();
  ::RegisterClassA(&wc);
  return name.c_str();
}
