/*
 * Finds a dialog by walking the top-level windows with a callback that fills a Search record on
 * the caller's stack; the waiting form repeats that walk until it hits or time runs out.
 */
#include "DialogSearch.h"

#include <string.h>

#include "WaitFor.h"

namespace {

struct Search {
  DWORD pid;
  const char* caption;
  HWND except, found;
};

BOOL CALLBACK Match(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hwnd, &pid);
  char cls[16] = {}, caption[512] = {};
  ::GetClassNameA(hwnd, cls, sizeof(cls));
  if (pid != s->pid || hwnd == s->except || !::IsWindowVisible(hwnd) ||
      lstrcmpA(cls, "#32770") != 0)
    return TRUE;
  ::GetWindowTextA(hwnd, caption, sizeof(caption));
  // The buffer holds 511 characters at most, so a longer wanted caption never matches.
  if (s->caption && strcmp(caption, s->caption) != 0) return TRUE;
  s->found = hwnd;
  // FALSE ends the enumeration, so the first match wins.
  return FALSE;
}

}  // namespace

HWND FindDialog(DWORD pid, const char* caption, HWND except) {
  Search s = {pid, caption, except, nullptr};
  ::EnumWindows(Match, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND WaitForDialog(DWORD pid, const char* caption, int timeoutMs) {
  HWND found = nullptr;
  WaitFor([&] { return (found = FindDialog(pid, caption)) != nullptr; }, timeoutMs);
  return found;
}
