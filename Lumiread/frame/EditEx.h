// Numeric edit box of the navigation bar: takes digits and backspace only,
// and tells the page view when Enter is pressed.
#pragma once

#include "Framework.h"

class CEditEx : public CEdit {
  DECLARE_DYNAMIC(CEditEx)
 public:
  // Enter sends WM_NUMBER_ENTER (box, 1) to the window two levels up (the
  // view that hosts the bar); the key is then processed normally.
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT OnChar(WPARAM ch, LPARAM);
  DECLARE_MESSAGE_MAP()
};
