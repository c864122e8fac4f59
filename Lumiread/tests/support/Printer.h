// A PostScript printer for the tests: Wine's PostScript driver with
// ghostscript's PPD, its port spooled into a file, made the default
// printer of the test prefix.
#pragma once

#include <windows.h>

#include <string>

namespace printer {

// Installs the printer (once per prefix) and points its output at path (a
// Windows path); any old file there is removed. False when the driver,
// the PPD or the printer cannot be set up.
bool InstallPostScriptPrinter(const std::string& path);

// How many pages the PostScript file holds ("showpage" lines).
int CountPages(const std::string& path);

// Sends the print command to the viewer's main window and confirms the
// print dialog of process pid that it opens; false when no dialog came or
// it stayed open.
bool PrintWithDialog(HWND main, DWORD pid);

}  // namespace printer
