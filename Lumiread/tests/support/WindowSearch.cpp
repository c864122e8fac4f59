/*
 * Finds windows inside the viewer by walking all descendants of a parent. Each search passes a
 * result slot through the callback's LPARAM; the callback fills it and returns FALSE at the first
 * match, which ends the walk. Without a match the slot keeps its null.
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
  // The class is checked first, so with a toolbar class only toolbars are asked for their button
  // count.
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

}  // namespace

HWND FindChildOfClass(HWND parent, const char* cls, int buttons) {
  ChildSearch s = {cls, buttons, nullptr};
  ::EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND FindNavBar(HWND child) {
  HWND bar = nullptr;
  ::EnumChildWindows(child, MatchNavBar, reinterpret_cast<LPARAM>(&bar));
  return bar;
}
