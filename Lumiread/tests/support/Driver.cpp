/*
 * Runs the viewer as a separate process and works on it from outside through window handles,
 * messages and the registry. Spawn creates the process and Launch adds a polling search for the
 * main window, whose handle the later window lookups and Close depend on. The enumeration
 * callbacks share a Search record that carries the process id in and the window found out. The
 * rest prepares a private copy of the program, its saved settings, and pictures of its windows.
 */
#include "Driver.h"

#include "DialogSearch.h"
#include "GdiScopes.h"
#include "TempFolder.h"
#include "WaitFor.h"
#include "WindowSearch.h"

#include <commctrl.h>
#include <shlwapi.h>
#include <stdio.h>

namespace driver {

namespace {
// This is under the settings of the user who runs the tests; ResetSettings removes the key with
// all its subkeys.
const char kKey[] = "Software\\Norvane\\Lumiread";

// The size is read by FindPopupProc only; the main window search passes zeros.
struct Search {
  DWORD pid;
  int width, height;
  HWND found;
};

// The main window is recognised by its MDICLIENT child, so other visible windows of the process
// are passed over. Returning FALSE stops the enumeration at the first match.
BOOL CALLBACK FindMainProc(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hwnd, &pid);
  if (pid != s->pid || !::IsWindowVisible(hwnd)) return TRUE;
  if (!::FindWindowExA(hwnd, nullptr, "MDICLIENT", nullptr)) return TRUE;
  s->found = hwnd;
  return FALSE;
}

BOOL CALLBACK FindPopupProc(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hwnd, &pid);
  if (pid != s->pid || !::IsWindowVisible(hwnd)) return TRUE;
  RECT r;
  ::GetWindowRect(hwnd, &r);
  // Compares the outer size, borders and caption included, and it must match exactly.
  if (r.right - r.left != s->width || r.bottom - r.top != s->height) return TRUE;
  s->found = hwnd;
  return FALSE;
}

}  // namespace

std::string CopyViewer(const char* folder) {
  std::string dir = TempFolder() + folder + "\\";
  ::CreateDirectoryA(dir.c_str(), nullptr);
  ::CopyFileA((ProgramFolder() + "Lumiread.exe").c_str(), (dir + "Lumiread.exe").c_str(), FALSE);
  // Every library of the build folder: the reader library brings its own.
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA((ProgramFolder() + "*.dll").c_str(), &found);
  for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = ::FindNextFileA(search, &found))
    ::CopyFileA((ProgramFolder() + found.cFileName).c_str(), (dir + found.cFileName).c_str(),
                FALSE);
  if (search != INVALID_HANDLE_VALUE) ::FindClose(search);
  // Deleted after the copying, since the *.dll pass may have brought in Faultpost.dll, and a
  // folder used before may still hold the text files.
  for (const char* f : {"Faultpost.dll", "probe-loaded.txt", "probe-sendbug.txt"})
    ::DeleteFileA((dir + f).c_str());
  return dir;
}

void ResetSettings() { ::SHDeleteKeyA(HKEY_CURRENT_USER, kKey); }

void WriteFrameValues(int status, int top, int left, int bottom, int right) {
  std::string key = std::string(kKey) + "\\Frame";
  HKEY h;
  ::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr);
  const char* names[] = {"Status", "Top", "Left", "Bottom", "Right"};
  int values[] = {status, top, left, bottom, right};
  for (int i = 0; i < 5; ++i) {
    // A negative coordinate is stored as its 32-bit pattern: -1 becomes 0xFFFFFFFF.
    DWORD v = static_cast<DWORD>(values[i]);
    ::RegSetValueExA(h, names[i], 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), sizeof(v));
  }
  ::RegCloseKey(h);
}

// A value of another type, or one too large for a DWORD, also gives false.
bool ReadFrameValue(const char* name, DWORD* value) {
  std::string key = std::string(kKey) + "\\Frame";
  DWORD size = sizeof(*value), type = 0;
  return ::SHGetValueA(HKEY_CURRENT_USER, key.c_str(), name, &type, value, &size) ==
             ERROR_SUCCESS &&
         type == REG_DWORD;
}

Viewer::~Viewer() {
  if (pi_.hProcess) {
    // A zero wait only asks whether the process still runs, so a viewer left open by a failed test
    // is ended here and does not outlive its object.
    if (::WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(pi_.hProcess, 1);
    ::CloseHandle(pi_.hProcess);
    ::CloseHandle(pi_.hThread);
  }
}

bool Viewer::Start(const std::string& args) {
  return Launch(ProgramFolder(), ProgramFolder(), args);
}

bool Viewer::StartFrom(const std::string& dir, const std::string& cwd, const std::string& args) {
  return Launch(dir, cwd, args);
}

bool Viewer::Launch(const std::string& dir, const std::string& cwd, const std::string& args) {
  if (!Spawn(dir, cwd, args)) return false;
  // Searches again until the window shows, because it may appear well after the process has
  // started. main_ stays null if the time runs out.
  return WaitFor(
      [&] {
        Search s = {pi_.dwProcessId, 0, 0, nullptr};
        ::EnumWindows(FindMainProc, reinterpret_cast<LPARAM>(&s));
        main_ = s.found;
        return main_ != nullptr;
      },
      60000);  // a first start in a busy machine can take long
}

bool Viewer::Spawn(const std::string& dir, const std::string& cwd, const std::string& args) {
  // Only the handles are released, so the earlier process should have ended first, through Close
  // or WaitEnd.
  if (pi_.hProcess) {  // an earlier run of this object
    ::CloseHandle(pi_.hProcess);
    ::CloseHandle(pi_.hThread);
    pi_ = {};
  }
  main_ = nullptr;
  std::string exe = dir + "Lumiread.exe";
  // The path is quoted because it may contain spaces; arguments are appended as given, so the
  // caller quotes them where needed.
  std::string cmd = "\"" + exe + "\"" + (args.empty() ? "" : " " + args);
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  // CreateProcess takes a non-const command line, hence the writable copy with its own terminator.
  std::vector<char> line(cmd.begin(), cmd.end());
  line.push_back(0);
  if (!::CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, cwd.c_str(),
                        &si, &pi_))
    return false;
  ::WaitForInputIdle(pi_.hProcess, 10000);
  // True means only that the process was created; the result of the idle wait is not used, as a
  // short run may already have ended.
  return true;
}

bool Viewer::Close() {
  if (!main_) return false;
  ::PostMessageA(main_, WM_CLOSE, 0, 0);
  return ::WaitForSingleObject(pi_.hProcess, 15000) == WAIT_OBJECT_0;
}

bool Viewer::WaitEnd(int timeout, DWORD* exitCode) {
  // On a timeout exitCode is left untouched. A timeout of 0 just polls.
  if (!pi_.hProcess || ::WaitForSingleObject(pi_.hProcess, timeout) != WAIT_OBJECT_0) return false;
  if (exitCode) ::GetExitCodeProcess(pi_.hProcess, exitCode);
  return true;
}

HWND Viewer::MdiClient() const { return ::FindWindowExA(main_, nullptr, "MDICLIENT", nullptr); }

HWND Viewer::ActiveChild() const {
  HWND client = MdiClient();
  // Window handles are valid across processes, so the child returned by the viewer's MDI client
  // can be used here directly.
  return client ? reinterpret_cast<HWND>(::SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

HWND Viewer::FindPopup(int width, int height) const {
  Search s = {pi_.dwProcessId, width, height, nullptr};
  ::EnumWindows(FindPopupProc, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND Viewer::WaitDialog(const char* caption, int timeout) const {
  return WaitForDialog(pi_.dwProcessId, caption, timeout);
}

HWND Viewer::FindToolbar(int buttons) const {
  return FindChildOfClass(main_, "ToolbarWindow32", buttons);
}

HWND Viewer::FindChild(const char* cls) const { return FindChildOfClass(main_, cls); }

std::string WindowText(HWND hwnd) {
  // Text beyond 511 characters is cut. For a window of another process this reads the caption, not
  // the contents of an edit control.
  char text[512] = {};
  ::GetWindowTextA(hwnd, text, sizeof(text));
  return text;
}

// Copies from the screen, so whatever covers the window appears in the picture too.
bool SaveWindowPicture(HWND hwnd, const std::string& path) {
  RECT r;
  if (!::GetWindowRect(hwnd, &r)) return false;
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return false;
  HDC screen = ::GetDC(nullptr);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  // A positive height makes the rows run bottom up, the order a BMP file uses, so the bits can be
  // written as they are.
  bi.bmiHeader.biHeight = h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  bool ok = false;
  {
    // The inner scope restores the old selection, then frees the bitmap and the memory DC, before
    // the screen DC is released.
    gdi::MemoryDc memory(screen);
    gdi::Owned<HBITMAP> dib(::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    gdi::Selected selected(memory, dib);
    ::BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    ::GdiFlush();
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, and (15 + 3) & ~3
    // gives 16.
    DWORD row = (w * 3 + 3) & ~3u;
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(bi.bmiHeader);
    fh.bfSize = fh.bfOffBits + row * h;
    FILE* f = fopen(path.c_str(), "wb");
    // The bits are read straight from memory, which is why the drawing is flushed first. A file
    // that cannot be opened or fully written gives false.
    ok = f && fwrite(&fh, sizeof(fh), 1, f) == 1 &&
         fwrite(&bi.bmiHeader, sizeof(bi.bmiHeader), 1, f) == 1 && fwrite(bits, row * h, 1, f) == 1;
    if (f) fclose(f);
  }
  ::ReleaseDC(nullptr, screen);
  return ok;
}

}  // namespace driver
