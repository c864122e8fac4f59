// The tests' HTTP server (hoz_server.py) on 127.0.0.1 at a free port,
// started and stopped by the test itself. It serves the files of a folder;
// the query of an address chooses how it answers (see hoz_server.py).
#pragma once

#include <string>
#include <vector>

class HozServer {
 public:
  ~HozServer() { Stop(); }
  // Serves `root` (a Windows folder with its last backslash); false when
  // the server does not come up.
  bool Start(const std::string& root);
  // Ends the server (and with it every answer it is still holding back).
  void Stop();
  int port() const { return port_; }
  // "http://127.0.0.1:<port>/" followed by `path`.
  std::string Url(const std::string& path) const;
  // The requests so far, one line each: "<path> <first byte asked for>"
  // ("-" without a Range header).
  std::vector<std::string> Requests() const;

 private:
  std::string root_, portFile_, logFile_;
  int port_ = 0;
};
