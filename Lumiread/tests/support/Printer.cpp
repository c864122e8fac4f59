/*
 * Gives the tests a printer whose output lands in a file, and drives the viewer's print dialog.
 * InstallPostScriptPrinter goes first: it copies the PPD, registers the driver, adds the printer
 * that names this driver, and then ties the port to the output file. PrintWithDialog then prints,
 * and CountPages reads the result.
 */
#include "Printer.h"

#include <windows.h>

#include <winspool.h>

#include <stdio.h>
#include <string.h>

#include "DialogSearch.h"
#include "TempFolder.h"
#include "WaitFor.h"

namespace printer {

namespace {

const char kPrinter[] = "Lumiread Test";
const char kDriver[] = "Wine PostScript Driver";
const char kPort[] = "LPT1:";
const UINT kPrintCommand = 57607;

// ghostscript's PostScript PPD, found under its version folder.
std::string FindPpd() {
  const std::string root = "Z:\\usr\\share\\ghostscript\\";
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA((root + "*").c_str(), &found);
  std::string ppd;
  // A failed search never enters the loop, and the first version folder that holds the PPD ends
  // it.
  for (BOOL more = search != INVALID_HANDLE_VALUE; more && ppd.empty();
       more = ::FindNextFileA(search, &found)) {
    std::string candidate = root + found.cFileName + "\\lib\\ghostpdf.ppd";
    if (found.cFileName[0] != '.' && FileExists(candidate)) ppd = candidate;
  }
  if (search != INVALID_HANDLE_VALUE) ::FindClose(search);
  return ppd;
}

bool InstallDriver() {
  char dir[MAX_PATH] = {};
  DWORD needed = 0;
  if (!::GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(dir), sizeof(dir),
                                    &needed))
    return false;
  // Version 3 drivers live in the subfolder "3" of the driver directory, matching cVersion below.
  // It may exist already, so the result of creating it is not checked.
  std::string folder = std::string(dir) + "\\3";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  std::string ppd = FindPpd();
  if (ppd.empty() || !::CopyFileA(ppd.c_str(), (folder + "\\lumitest.ppd").c_str(), FALSE))
    return false;
  DRIVER_INFO_3A driver = {};
  driver.cVersion = 3;
  driver.pName = const_cast<char*>(kDriver);
  driver.pDriverPath = const_cast<char*>("wineps.drv");
  // Must be the name the PPD was copied under above.
  driver.pDataFile = const_cast<char*>("lumitest.ppd");
  driver.pConfigFile = const_cast<char*>("wineps.drv");
  return ::AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver)) != 0;
}

bool AddTestPrinter() {
  HANDLE existing = nullptr;
  // The printer outlives a test run, so one that can be opened is kept and not added again.
  if (::OpenPrinterA(const_cast<char*>(kPrinter), &existing, nullptr)) {
    ::ClosePrinter(existing);
    return true;
  }
  PRINTER_INFO_2A info = {};
  info.pPrinterName = const_cast<char*>(kPrinter);
  info.pPortName = const_cast<char*>(kPort);
  info.pDriverName = const_cast<char*>(kDriver);
  info.pPrintProcessor = const_cast<char*>("WinPrint");
  info.pDatatype = const_cast<char*>("RAW");
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE printer = ::AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
  if (!printer) return false;
  ::ClosePrinter(printer);
  return true;
}

}  // namespace

bool InstallPostScriptPrinter(const std::string& path) {
  ::DeleteFileA(path.c_str());
  std::string unix = UnixPath(path);
  if (unix.empty() || !InstallDriver() || !AddTestPrinter()) return false;
  HKEY key;
  if (::RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Wine\\Printing\\Spooler", &key) !=
      ERROR_SUCCESS)
    return false;
  // The value is named after the port the printer uses. The size counts the closing zero, as
  // REG_SZ data needs: a path of 10 bytes is stored as 11.
  LONG set = ::RegSetValueExA(key, kPort, 0, REG_SZ, reinterpret_cast<const BYTE*>(unix.c_str()),
                              static_cast<DWORD>(unix.size() + 1));
  ::RegCloseKey(key);
  return set == ERROR_SUCCESS && ::SetDefaultPrinterA(kPrinter);
}

int CountPages(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  // -1 tells a file that cannot be opened from one with 0 pages.
  if (!f) return -1;
  int pages = 0;
  char line[4096];
  while (fgets(line, sizeof(line), f))
    if (strncmp(line, "showpage", 8) == 0) ++pages;
  fclose(f);
  return pages;
}

// Both commands are posted: a sent print command would not return while the modal dialog is up,
// and the dialog could then not be confirmed from here.
bool PrintWithDialog(HWND main, DWORD pid) {
  ::PostMessageA(main, WM_COMMAND, kPrintCommand, 0);
  HWND dlg = nullptr;
  if (!WaitFor([&] { return (dlg = FindDialog(pid, nullptr)) != nullptr; })) return false;
  ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  return WaitFor([&] { return !::IsWindow(dlg); });
}

}  // namespace printer
