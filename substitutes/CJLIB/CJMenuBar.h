// A menu bar drawn as a toolbar: one button per popup of a menu, popups
// opened by mouse, Alt+mnemonic or F10, Left/Right moving between popups,
// item images taken from toolbar resources, and the maximized document
// window's minimize, restore and close buttons at its right end.
#pragma once

#include <map>
#include <vector>

#include "Framework.h"

class CCJMenuBar : public CToolBar {
  DECLARE_DYNAMIC(CCJMenuBar)
 public:
  ~CCJMenuBar() override;
  // Loads the menu whose popups the bar shows; the bar owns it.
  BOOL LoadMenu(UINT id);
  // Images for the items of the popups, from toolbar resources (the first
  // toolbar that has a command's button gives its image).
  BOOL LoadToolBarImages(const UINT* toolbarIds, int count);
  HMENU GetMenu() const { return m_hMenu; }
  // Opens popup index (keyboard or mouse); returns when it is closed.
  void TrackPopup(int index);
  // The popup whose title has this mnemonic, -1 when none.
  int FindMnemonic(char key) const;

  // Messages the frame forwards to the bar.
  void OnSysColorChange();
  void OnMenuSelect(HMENU menu, UINT itemId);
  void OnNcActivate(BOOL active);

  BOOL PreTranslateFrameMessage(MSG* msg) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
  // Ids of the buttons for the maximized child window (not commands).
  enum : UINT { kFirstPopupId = 0xFD00, kMinimizeId = 0xFDF0, kRestoreId, kCloseId };

 protected:
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
  void UpdateChildButtons(bool maximized);
  void OnChildButton(UINT id);
  static LRESULT CALLBACK MenuFilter(int code, WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  HMENU m_hMenu = nullptr;
  std::vector<CString> m_titles;
  std::map<UINT, HBITMAP> m_images;  // item images by command id; owned
  bool m_childButtons = false;
  int m_tracking = -1;  // popup being shown
  int m_next = -1;      // popup to open after the shown one closes
  HMENU m_hCurrentPopup = nullptr;
  bool m_onSubmenu = false;
};
