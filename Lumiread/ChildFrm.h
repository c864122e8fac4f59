// The document window.
#pragma once

#include "Framework.h"

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)
};
