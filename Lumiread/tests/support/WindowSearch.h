// Window searches the viewer tests share.
#pragma once

#include <windows.h>

// The first descendant of parent with the window class `cls` (compared
// without regard to case) and, when buttons >= 0, that many toolbar
// buttons; NULL when none.
HWND FindChildOfClass(HWND parent, const char* cls, int buttons = -1);

// The navigation toolbar of a document window (a descendant); NULL when
// none.
HWND FindNavBar(HWND child);
