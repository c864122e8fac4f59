// Flat toolbar and rebar of the control kit.
#pragma once

#include "Framework.h"

class CCJToolBar : public CToolBar {
  DECLARE_DYNAMIC(CCJToolBar)
};

class CCJReBar : public CReBar {
  DECLARE_DYNAMIC(CCJReBar)
};
