// Push button with an optional flat look; as an owner-drawn button it
// shows an icon, raised while the mouse is over it.
#pragma once

#include "Framework.h"

class CCJFlatButton : public CButton {
  DECLARE_DYNAMIC(CCJFlatButton)
 public:
  ~CCJFlatButton() override;
  // Flat look on (the default) or off; repaints the button.
  void SetFlat(BOOL flat = TRUE);
  BOOL IsFlat() const { return (GetStyle() & BS_FLAT) != 0; }
  // The icon an owner-drawn button shows at that size; the button owns it
  // and destroys the one it replaces.
  void SetIcon(HICON icon, CSize size);
  HICON GetIcon() const { return m_hIcon; }
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  HICON m_hIcon = nullptr;
  CSize m_iconSize;
};
