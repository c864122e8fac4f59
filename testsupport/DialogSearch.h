// Dialogs of another thread or process, found from a test (Windows only).
#pragma once

#include <windows.h>

// A visible dialog (window class "#32770") of process pid whose caption is
// `caption` (any caption when NULL), other than `except`; NULL when none.
HWND FindDialog(DWORD pid, const char* caption, HWND except = nullptr);

// The same, waiting up to timeoutMs for it.
HWND WaitForDialog(DWORD pid, const char* caption, int timeoutMs);
