/*
 * Finds windows, also in other processes, by giving a Win32 enumeration a callback and a pointer
 * to a result on the caller's stack. The callback stores the first match and stops the
 * enumeration, so null means nothing matched.
 */
#include "WindowSearch.h"

#include <commctrl.h>

namespace {

const int kNavBar = 59392;

struct ChildSearch {
  const char* cls;
  int buttons;
  HWND found;
};

BOOL CALLBACK MatchChild(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<ChildSearch*>(lp);
  char cls[64] = {};
  ::GetClassNameA(hwnd, cls, sizeof(cls));
  if (lstrcmpiA(cls, s->cls) != 0) return TRUE;
  // A negative count skips this test. The message goes out only after the class has matched,
  // because its number lies in the range each window class defines for itself.
  if (s->buttons >= 0 && ::SendMessageA(hwnd, TB_BUTTONCOUNT, 0, 0) != s->buttons) return TRUE;
  s->found = hwnd;
  return FALSE;
}

BOOL CALLBACK MatchNavBar(HWND h, LPARAM p) {
  char cls[32] = {};
  ::GetClassNameA(h, cls, sizeof(cls));
  if (::GetDlgCtrlID(h) == kNavBar && lstrcmpA(cls, "ToolbarWindow32") == 0) {
    *reinterpret_cast<HWND*>(p) = h;
    return FALSE;
  }
  return TRUE;
}

struct DialogSearch {
  DWORD pid;
  HWND except, found;
};

BOOL CALLBACK MatchDialog(HWND h, LPARAM p) {
  auto* s = reinterpret_cast<DialogSearch*>(p);
  char cls[16] = {};
  DWORD owner = 0;
  ::GetWindowThreadProcessId(h, &owner);
  ::GetClassNameA(h, cls, sizeof(cls));
  // A null except rules out no dialog, since enumerated handles are never null.
  if (owner == s->pid && h != s->except && ::IsWindowVisible(h) && lstrcmpA(cls, "#32770") == 0)
    s->found = h;
  return s->found == nullptr;
}

}  // namespace

HWND FindChildOfClass(HWND parent, const char* cls, int buttons) {
  ChildSearch s = {cls, buttons, nullptr};
  ::EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// The enumeration also visits grandchildren, so the bar may sit deeper than directly under child.
HWND FindNavBar(HWND child) {
  HWND bar = nullptr;
  ::EnumChildWindows(child, MatchNavBar, reinterpret_cast<LPARAM>(&bar));
  return bar;
}

HWND FindOtherDialog(DWORD pid, HWND except) {
  DialogSearch s = {pid, except, nullptr};
  ::EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&s));
  return s.found;
}
