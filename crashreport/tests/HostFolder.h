// A folder of the test's with FaultpostHost.exe beside copies of
// Faultpost.dll and Stampel.dll, as a program that reports its fault.
#pragma once

#include <windows.h>

#include <string>

class HostFolder {
 public:
  // Makes (or empties) %TEMP%\name\ and copies the three files into it.
  explicit HostFolder(const char* name);
  ~HostFolder();
  HostFolder(const HostFolder&) = delete;
  HostFolder& operator=(const HostFolder&) = delete;

  const std::string& dir() const { return dir_; }
  std::string HostPath() const { return dir_ + "FaultpostHost.exe"; }
  // Starts "FaultpostHost.exe report <args>" in folder cwd, by default
  // its own (a host still running from before is ended).
  bool Start(const std::string& args, const std::string& cwd = "");
  // Waits for the started host to end; its SendBug result, or -1.
  int Finish(int timeoutMs = 60000);
  // The host's report dialog (caption appName), waiting up to timeoutMs.
  HWND WaitDialog(const char* appName, int timeoutMs = 20000) const;
  // Whether the host was started again (without arguments), waiting up to
  // timeoutMs for it.
  bool Restarted(int timeoutMs) const;

 private:
  void Release();
  std::string dir_;
  PROCESS_INFORMATION pi_ = {};
};

// Clicks a button of a dialog in another thread or process.
void ClickButton(HWND dialog, int id);
