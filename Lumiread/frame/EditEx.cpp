/*
 * Filters typed characters and passes Enter to the view ahead of normal processing.
 */
#include "EditEx.h"

#include "resource.h"

IMPLEMENT_DYNAMIC(CEditEx, CEdit)

BEGIN_MESSAGE_MAP(CEditEx, CEdit)
ON_MESSAGE(WM_CHAR, OnChar)
END_MESSAGE_MAP()

BOOL CEditEx::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    HWND bar = ::GetParent(m_hWnd);
    HWND view = bar ? ::GetParent(bar) : nullptr;
    if (view) ::SendMessageA(view, WM_NUMBER_ENTER, reinterpret_cast<WPARAM>(m_hWnd), 1);
  }
  return FALSE;
}

// Default() hands the current message to the edit control; returning 0 drops it, including control
// characters such as 22 from Ctrl+V.
LRESULT CEditEx::OnChar(WPARAM ch, LPARAM) {
  if ((ch >= '0' && ch <= '9') || ch == VK_BACK) return Default();
  return 0;
}
