// Starts the viewer in its own process and finds, reads and drives its
// windows from the test process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace driver {

// A copy of the viewer and the libraries of the build folder in a temporary
// folder of its own, without a crash-report library or probe records;
// returns the folder with its last backslash.
std::string CopyViewer(const char* folder);

// Removes the viewer's registry key under HKEY_CURRENT_USER.
void ResetSettings();
void WriteFrameValues(int status, int top, int left, int bottom, int right);
// Reads one "Frame" value; false when it is missing.
bool ReadFrameValue(const char* name, DWORD* value);

class Viewer {
 public:
  ~Viewer();
  // Starts Lumiread.exe with the arguments and waits for its main window.
  bool Start(const std::string& args = "");
  // Starts the Lumiread.exe of folder dir (with its last backslash) in the
  // current folder cwd, with the arguments.
  bool StartFrom(const std::string& dir, const std::string& cwd, const std::string& args = "");
  // Starts the Lumiread.exe of folder dir in the folder cwd without
  // waiting for a window (for runs that end by themselves).
  bool Spawn(const std::string& dir, const std::string& cwd, const std::string& args);
  // Closes the main window and waits for the process to end.
  bool Close();
  // Waits up to timeout ms for the process to end and takes its exit code.
  bool WaitEnd(int timeout, DWORD* exitCode = nullptr);
  HWND main() const { return main_; }
  DWORD pid() const { return pi_.dwProcessId; }
  // The viewer's first thread, which runs its message loop.
  HANDLE process() const { return pi_.hProcess; }
  HANDLE thread() const { return pi_.hThread; }
  HWND MdiClient() const;
  HWND ActiveChild() const;
  // A visible top-level window of the process with that size, or NULL.
  HWND FindPopup(int width, int height) const;
  // A dialog of the process with that caption (waits up to timeout ms).
  HWND WaitDialog(const char* caption, int timeout = 5000) const;
  // The child window of the main window with that class whose button count
  // (for toolbars) is count.
  HWND FindToolbar(int buttons) const;
  HWND FindChild(const char* cls) const;

 private:
  bool Launch(const std::string& dir, const std::string& cwd, const std::string& args);
  PROCESS_INFORMATION pi_ = {};
  HWND main_ = nullptr;
};

std::string WindowText(HWND hwnd);
// Writes a 24-bit BMP of the screen area of the window.
bool SaveWindowPicture(HWND hwnd, const std::string& path);

}  // namespace driver
