// The entry and exit lines (log level 3) of one operation of the document
// object: "<name>--function in." and "<name>--function out(success)." or
// "--function out(failed).".
#pragma once

#include "DebugLog.h"

class OperationTrace {
 public:
  explicit OperationTrace(const char* name) : name_(name) {
    pvx::LogTrace("%s--function in.", name);
  }
  ~OperationTrace() {
    pvx::LogTrace(ok_ ? "%s--function out(success)." : "%s--function out(failed).", name_);
  }
  OperationTrace(const OperationTrace&) = delete;
  OperationTrace& operator=(const OperationTrace&) = delete;

  // Records the operation's result and returns it.
  int Result(int ok) {
    ok_ = ok != 0;
    return ok;
  }

 private:
  const char* name_;
  bool ok_ = true;
};
