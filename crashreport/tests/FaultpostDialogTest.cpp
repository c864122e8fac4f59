// The report dialog, run by SendBug on a thread of the test, read and
// clicked from the test's own thread. No "Stampel.ini" lies beside the test
// programs, so nothing is sent.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Faultpost.h"
#include "HostFolder.h"
#include "ReportLanguage.h"
#include "TempFolder.h"
#include "WaitFor.h"

namespace {

const int kRestart = 1000, kNote = 1002;

// What each language's dialog shows.
struct Language {
  const wchar_t* restart;  // the restart box, %s the program name
  const wchar_t* face;
  int height;  // font height in pixels at 96 dpi
};
const Language kLanguages[] = {
    {L"重起 %s(&R)", L"宋体", -12},
    {L"重起 %s(&R)", L"PMingLiU", -12},
    {L"Restart %s(&R)", L"MS Sans Serif", -11},
};

std::wstring Text(HWND hwnd) {
  wchar_t text[600] = {};
  ::GetWindowTextW(hwnd, text, 600);
  return text;
}

std::wstring Replace(std::wstring pattern, const std::wstring& name) {
  size_t at = pattern.find(L"%s");
  return at == std::wstring::npos ? pattern : pattern.replace(at, 2, name);
}

BOOL CALLBACK TakeDialog(HWND hwnd, LPARAM lp) {
  wchar_t cls[16] = {};
  ::GetClassNameW(hwnd, cls, 16);
  if (!::IsWindowVisible(hwnd) || lstrcmpW(cls, L"#32770") != 0) return TRUE;
  *reinterpret_cast<HWND*>(lp) = hwnd;
  return FALSE;
}

// SendBug with a dialog, on a thread of its own.
class Report {
 public:
  Report(const std::string& appName, const char* programPath, int allowRestart, int language)
      : appName_(appName), programPath_(programPath ? programPath : "") {
    const char* path = programPath ? programPath_.c_str() : nullptr;
    thread_ = std::thread([=] {
      threadId_ = ::GetCurrentThreadId();
      result_ = SendBug(0, 0, 0, nullptr, appName_.c_str(), path, nullptr, allowRestart, language);
    });
  }
  ~Report() {
    if (!thread_.joinable()) return;
    if (HWND dialog = Dialog(0)) ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    thread_.join();
  }
  // The dialog SendBug shows, waiting up to timeoutMs.
  HWND Dialog(int timeoutMs = 10000) const {
    HWND found = nullptr;
    WaitFor(
        [&] {
          if (threadId_)
            ::EnumThreadWindows(threadId_, TakeDialog, reinterpret_cast<LPARAM>(&found));
          return found != nullptr;
        },
        timeoutMs);
    return found;
  }
  // Clicks a button and waits for SendBug to return; its result.
  int Click(int id) {
    ClickButton(Dialog(), id);
    thread_.join();
    return result_;
  }

 private:
  std::string appName_, programPath_;
  std::thread thread_;
  std::atomic<DWORD> threadId_{0};
  int result_ = -1;
};

// The dialog's texts, font and layout are those of language (0 to 2).
void ExpectDialog(HWND dialog, int language, const std::wstring& name) {
  ASSERT_NE(nullptr, dialog);
  const Language& l = kLanguages[language];
  EXPECT_EQ(name, Text(dialog));
  EXPECT_EQ(Replace(l.restart, name), Text(::GetDlgItem(dialog, kRestart)));
  EXPECT_EQ(L"发送错误报告(&S)", Text(::GetDlgItem(dialog, IDOK)));
  EXPECT_EQ(L"不发送(&D)", Text(::GetDlgItem(dialog, IDCANCEL)));
  EXPECT_EQ(L"注意：尚未保存的数据，有可能会丢失！", Text(::GetDlgItem(dialog, kNote)));
  LOGFONTW font = {};
  auto hfont = reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0));
  ASSERT_NE(0, ::GetObjectW(hfont, sizeof(font), &font));
  EXPECT_STREQ(l.face, font.lfFaceName);
  EXPECT_EQ(l.height, font.lfHeight);
  // Layout in dialog units; the do-not-send button is the default.
  struct Place {
    int id, x, y, cx, cy;
  } places[] = {{IDOK, 119, 144, 72, 14},
                {IDCANCEL, 200, 144, 50, 14},
                {kRestart, 15, 72, 233, 10},
                {kNote, 16, 56, 222, 8}};
  for (const Place& p : places) {
    RECT at = {p.x, p.y, p.x, p.y}, size = {0, 0, p.cx, p.cy}, got;
    ::MapDialogRect(dialog, &at);
    ::MapDialogRect(dialog, &size);
    ::GetWindowRect(::GetDlgItem(dialog, p.id), &got);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&got), 2);
    EXPECT_EQ(at.left, got.left) << p.id;
    EXPECT_EQ(at.top, got.top) << p.id;
    EXPECT_EQ(size.right, got.right - got.left) << p.id;
    EXPECT_EQ(size.bottom, got.bottom - got.top) << p.id;
  }
  EXPECT_EQ(IDCANCEL, LOWORD(::SendMessageW(dialog, DM_GETDEFID, 0, 0)));
  // Centred on the desktop.
  RECT desktop, window;
  ::GetClientRect(::GetDesktopWindow(), &desktop);
  ::GetWindowRect(dialog, &window);
  EXPECT_LE(abs((window.left + window.right) - desktop.right), 1);
  EXPECT_LE(abs((window.top + window.bottom) - desktop.bottom), 1);
}

TEST(ReportLanguage, ChoiceAndSystemLanguage) {
  struct Case {
    int requested;
    unsigned short system;
    int language;
  } cases[] = {
      {0, 0x409, faultpost::kSimplifiedChinese},
      {1, 0x804, faultpost::kTraditionalChinese},
      {2, 0x804, faultpost::kEnglish},
      {7, 0x804, faultpost::kEnglish},
      {-2, 0x804, faultpost::kEnglish},
      {-1, 0x804, faultpost::kSimplifiedChinese},
      {-1, 0x404, faultpost::kTraditionalChinese},
      {-1, 0xC04, faultpost::kTraditionalChinese},
      {-1, 0x1004, faultpost::kTraditionalChinese},
      {-1, 0x1404, faultpost::kTraditionalChinese},
      {-1, 0x409, faultpost::kEnglish},
      {-1, 0x411, faultpost::kEnglish},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.language, faultpost::ReportLanguage(c.requested, c.system))
        << c.requested << " " << c.system;
}

TEST(FaultpostDialog, EachLanguageHasItsTemplate) {
  // 7 is no language of the agent's: English.
  const int requested[] = {0, 1, 2, 7};
  const int shown[] = {0, 1, 2, 2};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(requested[i]);
    Report report("Faulty", nullptr, 1, requested[i]);
    HWND dialog = report.Dialog();
    ExpectDialog(dialog, shown[i], L"Faulty");
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(dialog, kRestart));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, kRestart)));
    EXPECT_EQ(1, report.Click(IDCANCEL));
  }
}

TEST(FaultpostDialog, RestartFollowsTheBoxWhenAllowed) {
  HostFolder program("faultpost-restart");
  std::string path = program.HostPath();
  {
    SCOPED_TRACE("not allowed: the box is cleared and disabled");
    Report report("Faulty", path.c_str(), 0, 0);
    HWND dialog = report.Dialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(dialog, kRestart));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, kRestart)));
    EXPECT_EQ(1, report.Click(IDCANCEL));
    EXPECT_FALSE(program.Restarted(3000));
  }
  {
    SCOPED_TRACE("allowed, and cleared by the user");
    Report report("Faulty", path.c_str(), 1, 0);
    ClickButton(report.Dialog(), kRestart);
    EXPECT_EQ(1, report.Click(IDCANCEL));
    EXPECT_FALSE(program.Restarted(3000));
  }
  {
    SCOPED_TRACE("allowed: do not send, restart");
    Report report("Faulty", path.c_str(), 1, 0);
    EXPECT_EQ(1, report.Click(IDCANCEL));
    EXPECT_TRUE(program.Restarted(15000));
  }
}

TEST(FaultpostDialog, LongProgramNameIsCut) {
  std::string name(400, 'n');
  Report report(name, nullptr, 1, 0);
  std::wstring shown(259, L'n');
  HWND dialog = report.Dialog();
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(shown, Text(dialog));
  EXPECT_EQ(Replace(kLanguages[0].restart, shown), Text(::GetDlgItem(dialog, kRestart)));
  EXPECT_EQ(1, report.Click(IDCANCEL));
}

// Pixels of the top right corner's 32 x 32 square other than the band's.
int IconPixels(HWND dialog) {
  RECT client;
  ::GetClientRect(dialog, &client);
  POINT corner = {client.right - 50, client.top + 10};
  ::ClientToScreen(dialog, &corner);
  ::UpdateWindow(dialog);
  HDC screen = ::GetDC(nullptr);
  COLORREF band = ::GetSysColor(COLOR_WINDOW);
  int other = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (::GetPixel(screen, corner.x + x, corner.y + y) != band) ++other;
  ::ReleaseDC(nullptr, screen);
  return other;
}

TEST(FaultpostDialog, ShowsTheProgramsFirstIcon) {
  HostFolder program("faultpost-icon");
  std::string path = program.HostPath();
  {
    Report report("Faulty", path.c_str(), 0, 0);
    HWND dialog = report.Dialog();
    ASSERT_NE(nullptr, dialog);
    ::SetForegroundWindow(dialog);
    ::Sleep(300);
    EXPECT_GT(IconPixels(dialog), 100);
    EXPECT_EQ(1, report.Click(IDCANCEL));
  }
  {
    SCOPED_TRACE("a program file without icons");
    std::string dll = program.dir() + "Stampel.dll";
    Report report("Faulty", dll.c_str(), 0, 0);
    HWND dialog = report.Dialog();
    ASSERT_NE(nullptr, dialog);
    ::SetForegroundWindow(dialog);
    ::Sleep(300);
    EXPECT_EQ(0, IconPixels(dialog));
    EXPECT_EQ(1, report.Click(IDCANCEL));
  }
}

// Run by DialogFollowsTheSystemLanguage in a test program of its own,
// started under another locale.
TEST(SystemLanguageDialog, MatchesTheExpectedLanguage) {
  const char* expected = getenv("FAULTPOST_EXPECTED_LANGUAGE");
  if (!expected) GTEST_SKIP() << "only run under DialogFollowsTheSystemLanguage";
  Report report("Faulty", nullptr, 1, -1);
  ExpectDialog(report.Dialog(), atoi(expected), L"Faulty");
  EXPECT_EQ(1, report.Click(IDCANCEL));
}

// Starts this test program again, through the Wine loader as a Linux
// program so that LC_ALL sets its system language, to run
// SystemLanguageDialog with the language it expects; the text of its XML
// report once it has ended.
std::string RunUnderLocale(const std::string& locale, int language, const std::string& xml) {
  char loader[MAX_PATH] = {};
  if (!::GetEnvironmentVariableA("WINELOADER", loader, MAX_PATH)) return "no WINELOADER";
  std::string dosLoader = std::string("Z:") + loader;
  for (char& c : dosLoader)
    if (c == '/') c = '\\';
  std::vector<char> env;
  for (const char* e = ::GetEnvironmentStringsA(); *e; e += strlen(e) + 1) {
    std::string var(e);
    if (var.rfind("LC_ALL=", 0) == 0 || var.rfind("LANG=", 0) == 0) continue;
    env.insert(env.end(), var.begin(), var.end() + 1);
  }
  for (std::string var : {"LC_ALL=" + locale, "LANG=" + locale,
                          "FAULTPOST_EXPECTED_LANGUAGE=" + std::to_string(language)})
    env.insert(env.end(), var.begin(), var.end() + 1);
  env.push_back(0);
  // argv[0] names the loader itself: Wine derives the loader it re-executes
  // from it, and a 64-bit process must not get the 32-bit one.
  std::string cmd = "\"" + std::string(loader) + "\" \"" + ProgramPath() +
                    "\" --gtest_filter=SystemLanguageDialog.* --gtest_output=xml:" + xml;
  std::vector<char> line(cmd.begin(), cmd.end());
  line.push_back(0);
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  ::DeleteFileA(xml.c_str());
  if (!::CreateProcessA(dosLoader.c_str(), line.data(), nullptr, nullptr, FALSE, 0, env.data(),
                        nullptr, &si, &pi))
    return "not started";
  if (pi.hProcess) ::CloseHandle(pi.hProcess);
  if (pi.hThread) ::CloseHandle(pi.hThread);
  // No handle of a Linux program to wait on: the report is written whole
  // at the end.
  std::string text;
  for (int t = 0; t < 120000 && text.find("</testsuites>") == std::string::npos; t += 200) {
    ::Sleep(200);
    if (FILE* f = fopen(xml.c_str(), "rb")) {
      char chunk[4096];
      text.clear();
      for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
      fclose(f);
    }
  }
  return text;
}

TEST(FaultpostDialog, DialogFollowsTheSystemLanguage) {
  struct Case {
    const char* locale;
    int language;
  } cases[] = {
      {"zh_CN.UTF-8", 0},
      {"zh_TW.UTF-8", 1},
      {"zh_SG.UTF-8", 1},  // 0x1004 is among the traditional ones
      {"en_US.UTF-8", 2},
  };
  std::string dir = FreshTempFolder("faultpost-locale");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    std::string xml = RunUnderLocale(c.locale, c.language, dir + c.locale + ".xml");
    EXPECT_NE(std::string::npos, xml.find("</testsuites>")) << xml;
    EXPECT_NE(std::string::npos, xml.find("result=\"completed\"")) << xml;
    EXPECT_NE(std::string::npos, xml.find("failures=\"0\"")) << xml;
  }
}

}  // namespace
