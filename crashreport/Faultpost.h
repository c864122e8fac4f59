// The crash-report agent: after a fault, shows the report dialog and sends
// one system-information record to the report server.
#pragma once

#include <windows.h>

#ifdef FAULTPOST_BUILD
#define FAULTPOST_API __declspec(dllexport)
#else
#define FAULTPOST_API __declspec(dllimport)
#endif

extern "C" {

// Gathers the report record and asks the version library for the report
// server; returns the common-controls version (major << 16 | minor).
FAULTPOST_API DWORD __stdcall SetInitValues();

// Reports a fault. sendOnly nonzero sends at once (no dialog, no restart);
// otherwise the dialog in languageIndex (0 simplified Chinese, 1 traditional
// Chinese, 2 English, -1 by the system's language) offers to send and, when
// allowRestart is set, to start programPath again. Returns 1, or 0 when a
// fault inside ended it.
FAULTPOST_API int __stdcall SendBug(DWORD initValue, DWORD reserved, int sendOnly, HWND parentWnd,
                                    const char* appName, const char* programPath, HICON iconHandle,
                                    int allowRestart, int languageIndex);
}
