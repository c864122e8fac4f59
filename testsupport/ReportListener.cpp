/*
 * Runs a Python server as a process of its own and deals with it through files in one folder. The
 * constructor empties the folder, copies the script in and starts it; ports.txt then brings the
 * port numbers, and numbered conn- files the received bytes. The port getters return 0 until
 * WaitReady has succeeded.
 */
#include "ReportListener.h"

#include <stdio.h>
#include <windows.h>

#include "TempFolder.h"
#include "TestFiles.h"
#include "WaitFor.h"

namespace {

std::string ConnectionFile(const std::string& dir, size_t i) {
  return dir + "conn-" + std::to_string(i) + ".bin";
}

}  // namespace

ReportListener::ReportListener(const std::string& dir) : dir_(dir) {
  // A ports.txt, conn- or stop file left from an earlier run would be taken for this one's.
  FreshFolder(dir_);
  // A failed copy or start is not reported here; it shows when WaitReady times out.
  if (!::CopyFileA((ProgramFolder() + "report_listener.py").c_str(),
                   (dir_ + "report_listener.py").c_str(), FALSE))
    return;
  // A Linux program: Wine starts it in the folder's Unix path and hands
  // back no process handle; the server ends itself on the "stop" file.
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  char line[] = "python3 report_listener.py";
  if (::CreateProcessA("Z:\\usr\\bin\\python3", line, nullptr, nullptr, FALSE, 0, nullptr,
                       dir_.c_str(), &si, &pi)) {
    if (pi.hProcess) ::CloseHandle(pi.hProcess);
    if (pi.hThread) ::CloseHandle(pi.hThread);
  }
}

ReportListener::~ReportListener() {
  std::vector<unsigned char> none;
  WriteFileBytes(dir_ + "stop", none);
}

bool ReportListener::WaitReady(int timeoutMs) {
  return WaitFor(
      [&] {
        FILE* f = fopen((dir_ + "ports.txt").c_str(), "r");
        if (!f) return false;
        unsigned a = 0, b = 0, c = 0;
        // Fewer than three numbers counts as not ready yet, and ports_ stays untouched until all
        // three are read.
        bool ok = fscanf(f, "%u %u %u", &a, &b, &c) == 3;
        fclose(f);
        if (!ok) return false;
        ports_[0] = static_cast<unsigned short>(a);
        ports_[1] = static_cast<unsigned short>(b);
        ports_[2] = static_cast<unsigned short>(c);
        return true;
      },
      timeoutMs);
}

bool ReportListener::WaitConnections(size_t count, int timeoutMs) const {
  // Numbering starts at 0, so a count of 3 waits for conn-2.bin alone.
  return count == 0 || WaitForFile(ConnectionFile(dir_, count - 1), timeoutMs);
}

std::vector<std::vector<unsigned char>> ReportListener::Connections() const {
  std::vector<std::vector<unsigned char>> all;
  for (size_t i = 0;; ++i) {
    std::vector<unsigned char> bytes;
    // The first number without a file ends the list.
    if (!ReadFileBytes(ConnectionFile(dir_, i), &bytes)) return all;
    all.push_back(bytes);
  }
}

bool WriteReportServer(const std::string& dir, const std::string& host, unsigned short port) {
  std::string text = "[BugServer]\r\n";
  if (!host.empty()) text += "Host=" + host + "\r\n";
  text += "Port=" + std::to_string(port) + "\r\n";
  return WriteFileBytes(dir + "Stampel.ini", std::vector<unsigned char>(text.begin(), text.end()));
}
