/*
 * Runs the viewer for a test and gives access to its page view. SetUp prepares the folder, Open
 * writes a script there, and OpenPath starts the viewer and waits until FindView has stored the
 * window handles. The calls that read text, buttons or scroll bars rely on those handles or on the
 * running viewer, so they come after opening. TearDown closes the viewer if it has a main window.
 */
#include "ViewRun.h"

#include <commctrl.h>

#include "FakeReaderRun.h"
#include "WaitFor.h"
#include "WindowSearch.h"

namespace {

const UINT kPageBox = 32840, kZoomBox = 32842;
const int kMainToolbarButtons = 35;

// The text of a control of the viewer (GetWindowText does not ask another
// process's edit boxes).
std::string Text(HWND hwnd) {
  char text[256] = {};
  ::SendMessageA(hwnd, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
  return text;
}

}  // namespace

void ViewRun::SetUp() {
  driver::ResetSettings();
  dir_ = fakereader::PrepareFolder(folder_);
}

void ViewRun::TearDown() {
  if (viewer_.main()) {
    EXPECT_TRUE(viewer_.Close());
  }
  driver::ResetSettings();
}

void ViewRun::Open(const std::vector<std::string>& script, int pages) {
  std::vector<std::string> lines = script;
  // The page count follows the caller's lines. With 5 pages, Open then waits for "1/5" in the page
  // box.
  lines.push_back("pages " + std::to_string(pages));
  OpenPath(fakereader::WriteDocument(dir_, "view.wqb", lines));
  ASSERT_TRUE(WaitFor([&] { return PageText() == "1/" + std::to_string(pages); })) << PageText();
}

void ViewRun::OpenPath(const std::string& path) {
  ASSERT_TRUE(viewer_.StartFrom(dir_, dir_, "\"" + path + "\""));
  ASSERT_TRUE(WaitFor([&] { return FindView(); }));
  // Keys go to the splash window while it shows.
  ASSERT_TRUE(WaitFor([&] { return viewer_.FindPopup(400, 316) == nullptr; }, 4000));
}

// Polled while the viewer starts, so it can fail at each stage and is simply tried again. The view
// is found as the parent of its navigation bar.
bool ViewRun::FindView() {
  HWND child = viewer_.ActiveChild();
  if (!child) return false;
  navBar_ = FindNavBar(child);
  if (!navBar_) return false;
  view_ = ::GetParent(navBar_);
  pageBox_ = ::GetDlgItem(navBar_, kPageBox);
  zoomBox_ = ::GetDlgItem(navBar_, kZoomBox);
  return pageBox_ && zoomBox_;
}

std::string ViewRun::PageText() const { return Text(pageBox_); }

std::string ViewRun::ZoomText() const { return Text(zoomBox_); }

// The text is set at once, but Enter is posted so that it passes through the viewer's message loop
// like a typed key. 0xC0000001 is a release: repeat count 1 with the two top bits set.
void ViewRun::Enter(HWND box, const char* text) const {
  ::SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  ::PostMessageA(box, WM_KEYDOWN, VK_RETURN, 1);
  ::PostMessageA(box, WM_KEYUP, VK_RETURN, 0xC0000001);
}

bool ViewRun::NavEnabled(UINT id) const {
  return ::SendMessageA(navBar_, TB_ISBUTTONENABLED, id, 0) != 0;
}

// The empty message wakes the viewer's loop, so that it goes idle again and can update its buttons
// for a later poll.
bool ViewRun::ButtonEnabled(UINT id) const {
  ::PostMessageA(viewer_.main(), WM_NULL, 0, 0);
  return ::SendMessageA(viewer_.FindToolbar(kMainToolbarButtons), TB_ISBUTTONENABLED, id, 0) != 0;
}

bool ViewRun::ButtonChecked(UINT id) const {
  ::PostMessageA(viewer_.main(), WM_NULL, 0, 0);
  return ::SendMessageA(viewer_.FindToolbar(kMainToolbarButtons), TB_ISBUTTONCHECKED, id, 0) != 0;
}

int ViewRun::LogCount(const std::string& line) const { return fakereader::CountLog(dir_, line); }

std::vector<std::string> ViewRun::LogFrom(size_t first) const {
  std::vector<std::string> log = fakereader::ReadLog(dir_);
  // A first beyond the end gives an empty list instead of an invalid range.
  return std::vector<std::string>(log.begin() + std::min(first, log.size()), log.end());
}

size_t ViewRun::LogSize() const { return fakereader::ReadLog(dir_).size(); }

std::string ViewRun::TakeMessage(int timeout) const {
  HWND box = viewer_.WaitDialog("Lumiread", timeout);
  if (!box) return "<none>";
  // The text control of a message box has the id 0xFFFF. It must be read before the box is closed.
  std::string text = driver::WindowText(::GetDlgItem(box, 0xFFFF));
  ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  // Waiting for the end keeps the next call from finding this same box.
  WaitFor([&] { return !::IsWindow(box); });
  return text;
}

POINT ViewRun::Scroll() const {
  return {static_cast<LONG>(::SendMessageA(::GetDlgItem(view_, 100), SBM_GETPOS, 0, 0)),
          static_cast<LONG>(::SendMessageA(::GetDlgItem(view_, 101), SBM_GETPOS, 0, 0))};
}
