#include "LumireadView.h"

IMPLEMENT_DYNCREATE(CLumireadView, CView)
