#include "CJFlatButton.h"

IMPLEMENT_DYNAMIC(CCJFlatButton, CButton)

void CCJFlatButton::SetFlat(BOOL flat) {
  if (!m_hWnd) return;
  ModifyStyle(flat ? 0 : BS_FLAT, flat ? BS_FLAT : 0);
  Invalidate();
}
