/*
 * Builds the texts of a modal dialog in one language, runs it and hands back the button pressed
 * and the state of the restart box. ShowReportDialog fills a static DialogState first and passes
 * it as the dialog's parameter; OnInit stores that pointer in the window, where the dialog
 * procedure finds it for painting and for the buttons. The header, paragraph and icon are drawn by
 * hand in OnPaint, the other texts go into controls and the caption.
 */
#include "ReportDialog.h"

#include <wchar.h>

#include "GdiScopes.h"
#include "resource.h"

namespace faultpost {

namespace {

const size_t kTextSize = 1024;  // characters; a text with two 259-character names fits

// The dialog's texts in its language, the program name put in for "%s".
struct ReportTexts {
  wchar_t header[kTextSize];
  wchar_t restart[kTextSize];
  wchar_t send[kTextSize];
  wchar_t dontSend[kTextSize];
  wchar_t note[kTextSize];
  wchar_t paragraph[kTextSize];
};

// Must outlive the dialog, since the window keeps only a pointer to it.
struct DialogState {
  ReportDialog* dialog;
  ReportTexts texts;
};

// String base + language, with every "%s" replaced by name; cut to fit.
void LoadText(HINSTANCE module, UINT base, int language, const wchar_t* name, wchar_t* out) {
  wchar_t pattern[kTextSize];
  // Each text has three consecutive ids, so IDS_SEND (7) with language 2 loads string 9. A string
  // that cannot be loaded gives an empty text.
  if (::LoadStringW(module, base + language, pattern, kTextSize) <= 0) pattern[0] = 0;
  size_t n = 0;
  // Both loops stop at n = kTextSize - 1, which keeps one place for the closing zero.
  for (const wchar_t* p = pattern; *p && n + 1 < kTextSize; ++p) {
    if (p[0] == L'%' && p[1] == L's') {
      for (const wchar_t* q = name; *q && n + 1 < kTextSize; ++q) out[n++] = *q;
      // Steps onto the "s"; the loop's own step then passes it. The inserted name is not scanned,
      // so a "%s" within it stays as it is.
      ++p;
    } else {
      out[n++] = *p;
    }
  }
  out[n] = 0;
}

// Centres the dialog on the desktop window's client area.
void CenterOnDesktop(HWND hwnd) {
  RECT desktop, dialog;
  ::GetClientRect(::GetDesktopWindow(), &desktop);
  ::GetWindowRect(hwnd, &dialog);
  // A client rectangle starts at 0, 0, so desktop.right and desktop.bottom are its width and
  // height. On a 1920 x 1080 desktop a 400 x 300 dialog goes to 760, 390.
  int width = dialog.right - dialog.left, height = dialog.bottom - dialog.top;
  ::SetWindowPos(hwnd, nullptr, (desktop.right - width) / 2, (desktop.bottom - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The state pointer is stored before the window is shown, because WM_PAINT draws nothing of its
// own without it.
void OnInit(HWND hwnd, DialogState* state) {
  ::SetWindowLongPtrW(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
  const ReportTexts& t = state->texts;
  ::SetDlgItemTextW(hwnd, IDC_NOTE, t.note);
  ::SetDlgItemTextW(hwnd, IDC_RESTART, t.restart);
  ::SetDlgItemTextW(hwnd, IDOK, t.send);
  ::SetDlgItemTextW(hwnd, IDCANCEL, t.dontSend);
  ::SetWindowTextW(hwnd, state->dialog->appName);
  // A disabled box keeps the user from choosing a restart that the caller did not allow.
  if (state->dialog->restart)
    ::CheckDlgButton(hwnd, IDC_RESTART, BST_CHECKED);
  else
    ::EnableWindow(::GetDlgItem(hwnd, IDC_RESTART), FALSE);
  CenterOnDesktop(hwnd);
  ::ShowWindow(hwnd, SW_SHOW);
}

// A white band with the header over the frame line, the paragraph above
// the buttons, the icon at the top right.
void OnPaint(HWND hwnd, const DialogState* state) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd, &ps);
  RECT client;
  ::GetClientRect(hwnd, &client);
  RECT band = {0, 0, client.right, 70};
  ::FillRect(dc, &band, ::GetSysColorBrush(COLOR_WINDOW));
  ::SetBkMode(dc, TRANSPARENT);
  {
    // The inner block ends the life of font before EndPaint, after which dc must not be used.
    gdi::Selected font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    // The right margin of 50 keeps the header clear of the icon, which starts at client.right -
    // 50.
    RECT header = {band.left + 20, band.top + 20, band.right - 50, band.bottom};
    ::DrawTextW(dc, state->texts.header, -1, &header, DT_WORDBREAK);
    font.Change(reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    RECT paragraph = {client.left + 20, client.bottom - 100, client.right - 20, client.bottom - 40};
    ::DrawTextW(dc, state->texts.paragraph, -1, &paragraph, DT_WORDBREAK);
  }
  if (state->dialog->icon) ::DrawIcon(dc, client.right - 50, client.top + 10, state->dialog->icon);
  ::EndPaint(hwnd, &ps);
}

INT_PTR CALLBACK ReportDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for messages that arrive before WM_INITDIALOG, hence the checks below.
  auto* state = reinterpret_cast<DialogState*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      OnInit(hwnd, reinterpret_cast<DialogState*>(lParam));
      return TRUE;
    case WM_PAINT:
      if (!state) return FALSE;
      OnPaint(hwnd, state);
      return TRUE;
    case WM_COMMAND: {
      WORD id = LOWORD(wParam);
      if (!state || (id != IDOK && id != IDCANCEL)) return FALSE;
      // Read for both buttons, so a user who declines to send can still have the program
      // restarted.
      state->dialog->restart = ::IsDlgButtonChecked(hwnd, IDC_RESTART) == BST_CHECKED;
      ::EndDialog(hwnd, id);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

INT_PTR ShowReportDialog(HINSTANCE module, HWND parent, ReportDialog* dialog) {
  // One dialog at a time: its 12 KB of texts live in static storage.
  static DialogState state;
  state.dialog = dialog;
  ReportTexts& t = state.texts;
  const wchar_t* name = dialog->appName;
  LoadText(module, IDS_HEADER, dialog->language, name, t.header);
  LoadText(module, IDS_RESTART, dialog->language, name, t.restart);
  LoadText(module, IDS_SEND, dialog->language, name, t.send);
  LoadText(module, IDS_DONT_SEND, dialog->language, name, t.dontSend);
  LoadText(module, IDS_NOTE, dialog->language, name, t.note);
  LoadText(module, IDS_PARAGRAPH, dialog->language, name, t.paragraph);
  // The language must be 0 to 2, as it also picks the template: 101, 102 or 103. If the dialog
  // cannot be created, dialog->restart keeps the value the caller gave it.
  return ::DialogBoxParamW(module, MAKEINTRESOURCEW(IDD_REPORT_SIMPLIFIED + dialog->language),
                           parent, ReportDlgProc, reinterpret_cast<LPARAM>(&state));
}

}  // namespace faultpost
