/*
 * Opens a modeless dialog at most once in the life of the object and afterwards only changes its
 * text. Show creates the window; DialogProc destroys it when the user closes it, and the
 * destructor does so if it is still open.
 */
#include "DownloadNotice.h"

#include "Framework.h"
#include "resource.h"

CDownloadNotice::~CDownloadNotice() {
  if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

void CDownloadNotice::Show(HWND owner, const char* text) {
  if (m_bShown) {
    // DialogProc destroys the window without clearing m_hWnd, so the handle is tested before use.
    if (m_strText != text && m_hWnd && ::IsWindow(m_hWnd))
      ::SetDlgItemTextA(m_hWnd, IDC_DOWNLOAD_NOTICE_TEXT, text);
    m_strText = text;
    return;
  }
  // Set before the window is created and not reset, so a notice that was closed or could not be
  // created is not opened again.
  m_bShown = TRUE;
  m_strText = text;
  m_hWnd = ::CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDD_DOWNLOAD_NOTICE),
                                owner, DialogProc, 0);
  if (!m_hWnd) return;
  ::SetDlgItemTextA(m_hWnd, IDC_DOWNLOAD_NOTICE_TEXT, text);
  ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
}

INT_PTR CALLBACK CDownloadNotice::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return FALSE;  // the focus stays where it was
    case WM_COMMAND:
      if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
      ::DestroyWindow(hwnd);
      return TRUE;
    case WM_CLOSE:
      ::DestroyWindow(hwnd);
      return TRUE;
  }
  return FALSE;
}
