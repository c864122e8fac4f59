/*
 * Gives the view class the run-time support by which MFC creates it.
 */
#include "LumireadView.h"

IMPLEMENT_DYNCREATE(CLumireadView, CView)

void CLumireadView::GotoPage(int, int) {}

void CLumireadView::ApplyScale(float, int) {}
