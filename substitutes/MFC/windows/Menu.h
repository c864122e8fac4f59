// A menu handle wrapper.
#pragma once

#include <windows.h>

// Wraps a menu handle for lookups by position; without a destructor, it leaves the menu for others
// to destroy.
class CMenu {
 public:
  HMENU m_hMenu = nullptr;
  CMenu() = default;
  explicit CMenu(HMENU h) : m_hMenu(h) {}
  int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
  UINT GetMenuItemID(int pos) const { return ::GetMenuItemID(m_hMenu, pos); }
  HMENU GetSubMenuHandle(int pos) const { return ::GetSubMenu(m_hMenu, pos); }
};
