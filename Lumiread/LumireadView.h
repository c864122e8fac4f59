// The page view: shows the document's current page centred on a grey
// background at the current zoom.
#pragma once

#include "Framework.h"

class CLumireadView : public CView {
  DECLARE_DYNCREATE(CLumireadView)
 public:
  // Asks for a page (from 1); served by the view's timer. Mode 0 records
  // the page in the view history, 1 does not.
  void GotoPage(int page, int mode);
  // Zoom in percent. Mode 0 explicit value, 1 show only, 2 actual size,
  // 3 fit width, 4 fit window.
  void ApplyScale(float value, int mode);

  void OnDraw(CDC*) override {}
};
