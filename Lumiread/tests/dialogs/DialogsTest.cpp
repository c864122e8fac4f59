// The find, go-to and recognition-result dialogs, run in this process; a helper
// thread works on their windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DialogSearch.h"
#include "FindText.h"
#include "JumpPage.h"
#include "OCRText.h"
#include "TempFolder.h"

namespace {

// A shown window of this process with that class and caption.
HWND WaitWindow(const char* cls, const char* caption) {
  // 200 tries of 25 ms allow about five seconds. A window can be found before it is shown, so
  // visibility is checked as well.
  for (int i = 0; i < 200; ++i) {
    HWND hwnd = ::FindWindowA(cls, caption);
    if (hwnd && ::IsWindowVisible(hwnd)) return hwnd;
    ::Sleep(25);
  }
  return nullptr;
}

// Runs the dialog; act works on its window from another thread.
INT_PTR RunDialog(CDialog& dlg, const char* caption, std::function<void(HWND)> act) {
  // The helper has to start first, because DoModal blocks this thread until the dialog closes. For
  // the same reason act must end the dialog itself, usually by posting IDOK or IDCANCEL as its
  // last step.
  std::thread helper([&] {
    if (HWND hwnd = WaitWindow("#32770", caption)) act(hwnd);
  });
  INT_PTR result = dlg.DoModal();
  // After the join, the variables that act filled through its captured references can be read
  // without a race.
  helper.join();
  return result;
}

std::string Text(HWND hwnd) {
  // The zeroed buffer gives "" when the call fails, and longer text is cut to 511 bytes.
  char text[512] = {};
  ::GetWindowTextA(hwnd, text, sizeof(text));
  return text;
}

// The text of the first static control of a message box.
std::string MessageText(HWND box) {
  HWND label = ::FindWindowExA(box, nullptr, "Static", nullptr);
  std::string text = label ? Text(label) : "";
  // A message box with an icon has a static control without text for it, so the next static is
  // tried when the first is empty.
  if (text.empty() && label) text = Text(::FindWindowExA(box, label, "Static", nullptr));
  return text;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  // A fatal assertion needs a void function and leaves only this helper; the calling test goes on.
  ASSERT_NE(nullptr, f);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  FILE* f = fopen(path.c_str(), "rb");
  // A missing file reads the same as an empty one.
  if (!f) return bytes;
  char buffer[256];
  size_t n;
  while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.append(buffer, n);
  fclose(f);
  return bytes;
}

TEST(JumpPage, ShowsPageAndRangeWithPageSelected) {
  CJumpPage dlg;
  dlg.m_strPage = "5";
  dlg.m_strRange = "1-12";
  dlg.m_nMaxPage = 12;
  // Both start values differ from the expected 0 and 1, so a selection that was never read fails
  // the test.
  DWORD start = 1, end = 0;
  std::string page, range;
  INT_PTR r = RunDialog(dlg, "页码跳转", [&](HWND hwnd) {
    page = Text(::GetDlgItem(hwnd, 1005));
    range = Text(::GetDlgItem(hwnd, 1019));
    ::SendMessageA(::GetDlgItem(hwnd, 1005), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    ::PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(IDCANCEL, r);
  EXPECT_EQ("5", page);
  EXPECT_EQ("1-12", range);
  EXPECT_EQ(0u, start);
  EXPECT_EQ(1u, end);
  // Cancelling leaves the page at 0, although the box showed 5.
  EXPECT_EQ(0, dlg.GetPage());
}

// Answers the message box the dialog shows after OK; its text, or
// "(none)" when no message box came.
std::string AnswerMessage(HWND dialog) {
  HWND box = nullptr;
  for (int i = 0; i < 200 && !box; ++i) {
    ::Sleep(25);
    box = FindDialog(::GetCurrentProcessId(), nullptr, dialog);
  }
  if (!box) return "(none)";
  std::string text = MessageText(box);
  ::SendMessageA(box, WM_COMMAND, IDOK, 0);
  // Waiting until the box is gone keeps the next round from picking up the old one.
  for (int i = 0; i < 200 && ::IsWindowVisible(box); ++i) ::Sleep(25);
  return text;
}

TEST(JumpPage, RefusesPagesOutsideTheRange) {
  CJumpPage dlg;
  dlg.m_strPage = "1";
  dlg.m_nMaxPage = 12;
  std::vector<std::string> messages;
  bool openAfterRefusal = true;
  DWORD start = 1, end = 0;
  INT_PTR r = RunDialog(dlg, "页码跳转", [&](HWND hwnd) {
    HWND box = ::GetDlgItem(hwnd, 1005);
    // With a maximum of 12, 13 is too high, 0 and -3 are too low, and an empty box is refused as
    // well. OK is posted, not sent: a sent message would return only after the message box was
    // answered, and this thread has to answer it.
    for (const char* refused : {"13", "0", "", "-3"}) {
      ::SetWindowTextA(box, refused);
      ::SendMessageA(box, EM_SETSEL, 0, 0);
      ::PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
      messages.push_back(AnswerMessage(hwnd));
      openAfterRefusal = openAfterRefusal && ::IsWindowVisible(hwnd);
    }
    // The page box has its text selected again, once the dialog's thread
    // is back from the message box.
    for (int i = 0; i < 200; ++i) {
      ::SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
      // The box still holds "-3", two characters, so a full selection runs from 0 to 2. The loop
      // above had set the selection to 0, 0, so an end of 2 shows that the dialog selected the
      // text.
      if (end == 2) break;
      ::Sleep(25);
    }
    ::SetWindowTextA(box, "12");
    ::PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(IDOK, r);
  ASSERT_EQ(4u, messages.size());
  for (const std::string& m : messages) EXPECT_EQ("页码范围错误!", m);
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(0u, start);
  EXPECT_EQ(2u, end);
  EXPECT_EQ(12, dlg.GetPage());
}

TEST(FindDialog, ExchangesTextAndOptions) {
  CFindText dlg;
  dlg.m_strText = "abc";
  dlg.m_bMatchCase = TRUE;
  struct Shown {
    bool forward, backward, matchCase, fullWidth, currentPage;
    // The empty braces clear the flags, while these two keep their defaults, which differ from the
    // expected 0 and 3.
    DWORD start = 1, end = 0;
  } shown = {};
  INT_PTR r = RunDialog(dlg, "查找", [&](HWND hwnd) {
    // SendMessageA returns once the dialog's thread has answered, so the initial states are all
    // read before the clicks below change them.
    auto checked = [&](int id) {
      return ::SendMessageA(::GetDlgItem(hwnd, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    shown.forward = checked(1023);
    shown.backward = checked(1024);
    shown.matchCase = checked(1025);
    shown.fullWidth = checked(1026);
    shown.currentPage = checked(1027);
    HWND box = ::GetDlgItem(hwnd, 1022);
    ::SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&shown.start),
                   reinterpret_cast<LPARAM>(&shown.end));
    ::SendMessageA(::GetDlgItem(hwnd, 1023), BM_CLICK, 0, 0);
    ::SendMessageA(::GetDlgItem(hwnd, 1025), BM_CLICK, 0, 0);
    ::SendMessageA(::GetDlgItem(hwnd, 1027), BM_CLICK, 0, 0);
    ::SetWindowTextA(box, "中文");
    ::PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(IDOK, r);
  EXPECT_FALSE(shown.forward);
  EXPECT_TRUE(shown.backward);
  EXPECT_TRUE(shown.matchCase);
  EXPECT_FALSE(shown.fullWidth);
  EXPECT_FALSE(shown.currentPage);
  EXPECT_EQ(0u, shown.start);
  EXPECT_EQ(3u, shown.end);
  // The click on 1023 gives direction 0. One click clears the match-case option that was set,
  // another sets the current-page option that was clear, and 1026 was not touched.
  EXPECT_EQ(0, dlg.m_nDirection);
  EXPECT_FALSE(dlg.m_bMatchCase);
  EXPECT_FALSE(dlg.m_bFullWidth);
  EXPECT_TRUE(dlg.m_bCurrentPage);
  EXPECT_STREQ("中文", dlg.m_strText);
}

TEST(OCRText, NulBytesBecomeSpaces) {
  std::string path = TempFolder() + "ocr-nul.txt";
  // The length of 8 is given because a string built from the bare literal would end at the first
  // NUL, after "ab".
  WriteFile(path, std::string("ab\0cd\0\0e", 8));
  COCRText dlg;
  dlg.LoadText(path.c_str());
  EXPECT_STREQ("ab cd  e", dlg.m_strText);
  EXPECT_EQ(8, dlg.m_strText.GetLength());
  ::DeleteFileA(path.c_str());
}

TEST(OCRText, MissingOrEmptyFileGivesEmptyText) {
  COCRText dlg;
  // Old text is put in first, to show that a failed load clears it instead of leaving it.
  dlg.m_strText = "old";
  dlg.LoadText((TempFolder() + "ocr-missing-file.txt").c_str());
  EXPECT_STREQ("", dlg.m_strText);
  std::string path = TempFolder() + "ocr-empty.txt";
  WriteFile(path, "");
  dlg.LoadText(path.c_str());
  EXPECT_STREQ("", dlg.m_strText);
  ::DeleteFileA(path.c_str());
}

TEST(OCRText, SaveWritesTheTextWithoutNul) {
  COCRText dlg;
  dlg.m_strText = "识别 text";
  std::string path = TempFolder() + "ocr-save.txt";
  WriteFile(path, "longer old content to be truncated");
  EXPECT_TRUE(dlg.SaveText(path.c_str()));
  // ReadFile returns the raw bytes, so a terminating NUL written to the file would make the two
  // strings differ.
  EXPECT_EQ(std::string(static_cast<const char*>(dlg.m_strText)), ReadFile(path));
  ::DeleteFileA(path.c_str());
  // A target that cannot be created is skipped.
  EXPECT_FALSE(dlg.SaveText((TempFolder() + "no-such-folder\\x.txt").c_str()));
}

TEST(OCRText, ShowsTextAndCopiesTheLoadedText) {
  std::string path = TempFolder() + "ocr-show.txt";
  WriteFile(path, "line one\r\nline two");
  COCRText dlg;
  dlg.LoadText(path.c_str());
  std::string shown, copied;
  INT_PTR r = RunDialog(dlg, "识别结果", [&](HWND hwnd) {
    HWND box = ::GetDlgItem(hwnd, 1032);
    shown = Text(box);
    ::SetWindowTextA(box, "edited");  // edits are not copied
    ::SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(1030, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, 1030)));
    // The copy command above was sent, not posted, so its handler has returned before the
    // clipboard is opened here.
    if (::OpenClipboard(nullptr)) {
      // The clipboard owns this handle, so it is unlocked after use but not freed.
      if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        copied = static_cast<const char*>(::GlobalLock(data));
        ::GlobalUnlock(data);
      }
      ::CloseClipboard();
    }
    ::PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(IDOK, r);
  EXPECT_EQ("line one\r\nline two", shown);
  EXPECT_EQ("line one\r\nline two", copied);
  ::DeleteFileA(path.c_str());
}

}  // namespace
