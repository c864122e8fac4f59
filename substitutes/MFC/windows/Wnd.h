// Window objects: one C++ object per window, messages through message maps.
#pragma once

#include <windows.h>

#include "CmdTarget.h"
#include "Geometry.h"
#include "Menu.h"

class CDataExchange;
class CDC;
class CFont;

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
 public:
  HWND m_hWnd = nullptr;

  CWnd() = default;
  ~CWnd() override;

  // The permanent object of a window, or a temporary wrapper kept until
  // the window is destroyed. NULL for a NULL handle.
  static CWnd* FromHandle(HWND hwnd);
  // The permanent object of a window, NULL when none.
  static CWnd* FromHandlePermanent(HWND hwnd);

  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return GetSafeHwnd(); }

  virtual BOOL CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style,
                        const RECT& rect, CWnd* parent, UINT id, void* param = nullptr);
  virtual BOOL Create(const char* className, const char* title, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id);
  virtual BOOL DestroyWindow();
  // Ties an existing window to this object (no subclassing) / unties it.
  BOOL Attach(HWND hwnd);
  HWND Detach();
  // Ties an existing window to this object and routes its messages here.
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);

  virtual BOOL PreCreateWindow(CREATESTRUCTA& cs) { return TRUE; }
  virtual BOOL PreTranslateMessage(MSG* msg) { return FALSE; }
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual void PostNcDestroy() {}
  // A notification the parent passes back to the control that sent it
  // (WM_DRAWITEM, WM_COMMAND); TRUE when the control handled it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return FALSE;
  }
  virtual void DoDataExchange(CDataExchange*) {}
  // Runs the data exchange; FALSE when a validation failed.
  BOOL UpdateData(BOOL save = TRUE);

  // Thin calls on the window.
  LRESULT SendMessage(UINT m, WPARAM w = 0, LPARAM l = 0) const {
    return ::SendMessageA(m_hWnd, m, w, l);
  }
  BOOL PostMessage(UINT m, WPARAM w = 0, LPARAM l = 0) const {
    return ::PostMessageA(m_hWnd, m, w, l);
  }
  BOOL ShowWindow(int cmd) const { return ::ShowWindow(m_hWnd, cmd); }
  void UpdateWindow() const { ::UpdateWindow(m_hWnd); }
  void Invalidate(BOOL erase = TRUE) const { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void MoveWindow(const RECT& r, BOOL repaint = TRUE) const {
    ::MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
  }
  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE) const {
    ::MoveWindow(m_hWnd, x, y, w, h, repaint);
  }
  void GetWindowRect(RECT* r) const { ::GetWindowRect(m_hWnd, r); }
  void GetClientRect(RECT* r) const { ::GetClientRect(m_hWnd, r); }
  void SetWindowText(const char* s) const { ::SetWindowTextA(m_hWnd, s); }
  void GetWindowText(CString& s) const;
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
  CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
  void SetDlgItemText(int id, const char* s) const { ::SetDlgItemTextA(m_hWnd, id, s); }
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL EnableWindow(BOOL on = TRUE) const { return ::EnableWindow(m_hWnd, on); }
  void SetFont(CFont* font, BOOL redraw = TRUE);
  UINT_PTR SetTimer(UINT_PTR id, UINT ms) const { return ::SetTimer(m_hWnd, id, ms, nullptr); }
  BOOL KillTimer(UINT_PTR id) const { return ::KillTimer(m_hWnd, id); }
  void SetRedraw(BOOL on) const { ::SendMessageA(m_hWnd, WM_SETREDRAW, on, 0); }
  void CenterWindow(CWnd* alternate = nullptr);
  void SetIcon(HICON icon, BOOL big) const {
    ::SendMessageA(m_hWnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL, (LPARAM)icon);
  }
  void DragAcceptFiles(BOOL on = TRUE) const { ::DragAcceptFiles(m_hWnd, on); }
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK) const;
  void SetFocus() const { ::SetFocus(m_hWnd); }

  // The window procedure every framework window class uses.
  static LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // Dispatches through the message map; FALSE when no entry takes it.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Window-message handlers of the base (message-map targets).
  int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
  void OnPaint() { Default(); }
  void OnClose() { Default(); }
  void OnDestroy() { Default(); }
  void OnSize(UINT, int, int) { Default(); }
  void OnTimer(UINT_PTR) { Default(); }
  HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
  BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
  void OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
  // The default handling of the message being processed.
  LRESULT Default();

  WNDPROC m_pfnSuper = nullptr;  // the window's procedure before subclassing

 private:
  void OnNcDestroyed();
  MSG m_current = {};
};

// A framework window class with the given styles (registered once).
const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr,
                                HBRUSH background = nullptr, HICON icon = nullptr);
