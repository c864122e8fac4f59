// The page view. Page display joins here; for now it paints its background.
#pragma once

#include "Framework.h"

class CLumireadView : public CView {
  DECLARE_DYNCREATE(CLumireadView)
 public:
  void OnDraw(CDC*) override {}
};
