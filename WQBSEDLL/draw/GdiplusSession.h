// Holds GDI+ started while any holder lives: the first holder starts it,
// the last one shuts it down. Never made or dropped inside DllMain.
#pragma once

namespace hov {

class GdiplusSession {
 public:
  GdiplusSession();
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

  bool Started() const { return started_; }

 private:
  bool started_;
};

}  // namespace hov
