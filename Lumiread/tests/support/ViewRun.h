// A test fixture that runs the viewer on one stand-in document and finds
// its page view, the view's navigation boxes and the main toolbar.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Driver.h"

class ViewRun : public ::testing::Test {
 protected:
  // folder: the viewer's temporary folder (a name of its own per test
  // program).
  explicit ViewRun(const char* folder) : folder_(folder) {}
  void SetUp() override;
  void TearDown() override;

  // Starts the viewer on a stand-in document with the script lines and
  // that many pages, and waits until page 1 shows.
  void Open(const std::vector<std::string>& script, int pages);
  // Starts the viewer on a document and waits for its page view.
  void OpenPath(const std::string& path);

  std::string PageText() const;
  std::string ZoomText() const;
  void Command(UINT id) const { ::SendMessageA(viewer_.main(), WM_COMMAND, id, 0); }
  // Types into a navigation box and presses Enter.
  void Enter(HWND box, const char* text) const;
  // Navigation and main toolbar button states (the viewer brings them up
  // to date when idle: wait for the state expected).
  bool NavEnabled(UINT id) const;
  bool ButtonEnabled(UINT id) const;
  bool ButtonChecked(UINT id) const;
  int LogCount(const std::string& line) const;
  // The stand-in's log lines from index first on.
  std::vector<std::string> LogFrom(size_t first) const;
  size_t LogSize() const;
  // The viewer's message box text; the box is closed. "<none>" when no
  // box showed within the time.
  std::string TakeMessage(int timeout = 5000) const;
  // Lets the viewer's timer run a few times.
  static void Ticks() { ::Sleep(400); }
  // The view's scroll position.
  POINT Scroll() const;

  std::string dir_;
  driver::Viewer viewer_;
  HWND view_ = nullptr, navBar_ = nullptr, pageBox_ = nullptr, zoomBox_ = nullptr;

 private:
  bool FindView();
  const char* folder_;
};
