/*
 * Runs the HTTP server script as a separate process and talks to it through two files in the
 * served folder and one request. Start launches it and reads its port from the port file; Url
 * builds addresses on that port, and Requests rereads the log file at each call. Stop sends /quit
 * and waits for the port file to vanish, so a port of 0 means there is nothing to stop.
 */
#include "HozServer.h"

#include <winsock2.h>  // before windows.h
#include <windows.h>

#include <fstream>

#include "TempFolder.h"
#include "TestFiles.h"
#include "WaitFor.h"

namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Sends one request and waits for the answer to begin.
void Get(int port, const char* path) {
  WSADATA wsa;
  if (::WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return;
  SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in at = {};
  at.sin_family = AF_INET;
  at.sin_port = htons(static_cast<u_short>(port));
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (s != INVALID_SOCKET && ::connect(s, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0) {
    std::string request = std::string("GET ") + path + " HTTP/1.0\r\n\r\n";
    ::send(s, request.data(), static_cast<int>(request.size()), 0);
    // The content is ignored; blocking here keeps the socket from closing before the server has
    // begun to answer.
    char answer[64];
    ::recv(s, answer, sizeof answer, 0);
  }
  if (s != INVALID_SOCKET) ::closesocket(s);
  ::WSACleanup();
}

}  // namespace

bool HozServer::Start(const std::string& root) {
  root_ = root;
  portFile_ = root + "server.port";
  logFile_ = root + "server.log";
  ::DeleteFileA(portFile_.c_str());
  ::DeleteFileA(logFile_.c_str());
  // A Unix program: Wine starts it directly. Its process handle cannot be
  // waited on, so the port file tells when it listens and when it ended.
  std::string command = Quoted(HOZ_PYTHON) + " " + Quoted(HOZ_SERVER_SCRIPT) + " " +
                        Quoted(UnixPath(root)) + " " + Quoted(UnixPath(portFile_)) + " " +
                        Quoted(UnixPath(logFile_));
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  // CreateProcessA may write to its command line, so it gets a mutable copy with its own
  // terminating zero.
  std::vector<char> line(command.begin(), command.end());
  line.push_back(0);
  if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
    return false;
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  // A timeout needs no check here: without the file the read below fails and port_ stays 0, which
  // makes Start return false.
  WaitForFile(portFile_, 15000);
  std::ifstream in(portFile_);
  in >> port_;
  return port_ > 0;
}

void HozServer::Stop() {
  if (port_ == 0) return;
  Get(port_, "/quit");
  WaitFor([&] { return !FileExists(portFile_); }, 10000);
  port_ = 0;
}

std::string HozServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

std::vector<std::string> HozServer::Requests() const { return ReadFileLines(logFile_); }
