// A report server for tests: report_listener.py (beside the test program)
// run by python3 on 127.0.0.1, in a folder of the test's.
#pragma once

#include <string>
#include <vector>

class ReportListener {
 public:
  // Starts the server in folder dir (with its last backslash), which it
  // creates and empties first.
  explicit ReportListener(const std::string& dir);
  // Asks the server to end.
  ~ReportListener();
  ReportListener(const ReportListener&) = delete;
  ReportListener& operator=(const ReportListener&) = delete;

  // Waits until the server listens; false when it did not start.
  bool WaitReady(int timeoutMs = 30000);
  // The port that takes reports; one whose connects stall unanswered; one
  // where nothing listens.
  unsigned short port() const { return ports_[0]; }
  unsigned short stallingPort() const { return ports_[1]; }
  unsigned short closedPort() const { return ports_[2]; }
  // Waits until count connections have ended.
  bool WaitConnections(size_t count, int timeoutMs = 30000) const;
  // What each ended connection sent, in order.
  std::vector<std::vector<unsigned char>> Connections() const;

 private:
  std::string dir_;
  unsigned short ports_[3] = {0, 0, 0};
};

// Writes "Stampel.ini" into folder dir naming the report server; an empty
// host writes the port alone.
bool WriteReportServer(const std::string& dir, const std::string& host, unsigned short port);
