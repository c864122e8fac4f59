/*
 * Runs a copy of the host program in its own folder and observes it through its exit, its dialog
 * and the files it writes. One process is tracked at a time in pi_: Start replaces it, and Finish
 * and WaitDialog refer to it.
 */
#include "HostFolder.h"

#include <stdio.h>

#include <vector>

#include "DialogSearch.h"
#include "TempFolder.h"

HostFolder::HostFolder(const char* name) : dir_(FreshTempFolder(name)) {
  for (const char* file : {"FaultpostHost.exe", "Faultpost.dll", "Stampel.dll"})
    ::CopyFileA((ProgramFolder() + file).c_str(), (dir_ + file).c_str(), FALSE);
}

HostFolder::~HostFolder() { Release(); }

void HostFolder::Release() {
  // A null handle means nothing is held; the reset below makes repeated calls harmless.
  if (!pi_.hProcess) return;
  if (::WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(pi_.hProcess, 1);
  ::CloseHandle(pi_.hProcess);
  ::CloseHandle(pi_.hThread);
  pi_ = PROCESS_INFORMATION();
}

bool HostFolder::Start(const std::string& args, const std::string& cwd) {
  Release();
  ::DeleteFileA((dir_ + "result.txt").c_str());
  std::string exe = HostPath();
  std::string cmd = "\"" + exe + "\" report " + args;
  std::vector<char> line(cmd.begin(), cmd.end());
  // CreateProcessA takes a writable, NUL-terminated command line, hence the vector copy.
  line.push_back(0);
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  return ::CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          cwd.empty() ? dir_.c_str() : cwd.c_str(), &si, &pi_) != FALSE;
}

int HostFolder::Finish(int timeoutMs) {
  if (!pi_.hProcess || ::WaitForSingleObject(pi_.hProcess, timeoutMs) != WAIT_OBJECT_0) return -1;
  FILE* f = fopen((dir_ + "result.txt").c_str(), "r");
  // Start deleted the previous result.txt, so a host that ends without writing one yields -1, not
  // an old result.
  int result = -1;
  if (f) {
    if (fscanf(f, "%d", &result) != 1) result = -1;
    fclose(f);
  }
  return result;
}

HWND HostFolder::WaitDialog(const char* appName, int timeoutMs) const {
  return WaitForDialog(pi_.dwProcessId, appName, timeoutMs);
}

bool HostFolder::Restarted(int timeoutMs) const {
  return WaitForFile(dir_ + "restarted.txt", timeoutMs);
}

// Posted rather than sent, so the caller doesn't block while the dialog's thread handles the
// click.
void ClickButton(HWND dialog, int id) { ::PostMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
