// Resource identifiers of the crash-report agent.
#pragma once

// Report dialogs, one per language: simplified Chinese + language index.
#define IDD_REPORT_SIMPLIFIED 101
#define IDD_REPORT_TRADITIONAL 102
#define IDD_REPORT_ENGLISH 103
#define IDC_RESTART 1000
#define IDC_NOTE 1002

// Strings: base + language index (0 simplified Chinese, 1 traditional
// Chinese, 2 English).
#define IDS_HEADER 1
#define IDS_RESTART 4
#define IDS_SEND 7
#define IDS_DONT_SEND 10
#define IDS_NOTE 13
#define IDS_PARAGRAPH 16
