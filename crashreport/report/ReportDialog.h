// The report dialog: apologises for the fault, offers to send the report
// and to restart the program.
#pragma once

#include <windows.h>

namespace faultpost {

struct ReportDialog {
  const wchar_t* appName;  // caption and texts; the caller's buffer
  HICON icon;              // shown at the top right, or NULL
  int language;            // 0 simplified Chinese, 1 traditional Chinese, 2 English
  bool restart;            // in: restart allowed; out: the check box's last state
};

// Runs the dialog of the module's resources modally, owned by parent.
// Returns IDOK (send), IDCANCEL (do not send), or -1 when it could not be
// shown.
INT_PTR ShowReportDialog(HINSTANCE module, HWND parent, ReportDialog* dialog);

}  // namespace faultpost
