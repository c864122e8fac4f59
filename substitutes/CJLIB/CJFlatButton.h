// Push button with an optional flat look.
#pragma once

#include "Framework.h"

class CCJFlatButton : public CButton {
  DECLARE_DYNAMIC(CCJFlatButton)
 public:
  // Flat look on (the default) or off; repaints the button.
  void SetFlat(BOOL flat = TRUE);
  BOOL IsFlat() const { return (GetStyle() & BS_FLAT) != 0; }
};
