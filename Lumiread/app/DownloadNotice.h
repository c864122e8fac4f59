// The notice that pages of a download will not arrive: a small window
// beside the viewer that takes no input from it, closed by its button, by
// the user or with the document.
#pragma once

#include <windows.h>

#include <string>

class CDownloadNotice {
 public:
  CDownloadNotice() = default;
  CDownloadNotice(const CDownloadNotice&) = delete;
  CDownloadNotice& operator=(const CDownloadNotice&) = delete;
  ~CDownloadNotice();

  // The first call opens the notice with `text`, owned by `owner`, without
  // taking the focus; later calls change its text while it is open.
  void Show(HWND owner, const char* text);

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_hWnd = nullptr;
  BOOL m_bShown = FALSE;
  std::string m_strText;  // as shown
};
