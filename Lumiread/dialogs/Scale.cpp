/*
 * Turns the first three combo entries into modes and leaves other input as text in m_strScale.
 */
#include "Scale.h"

#include "resource.h"

CScale::CScale(CWnd* parent) : CDialog(IDD_SCALE, parent) {}

void CScale::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_SCALE_COMBO, m_cbScale);
  DDX_CBString(dx, IDC_SCALE_COMBO, m_strScale);
  DDV_MaxChars(dx, m_strScale, 16);
}

void CScale::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_strScale.IsEmpty()) return;
  switch (m_cbScale.GetCurSel()) {
    case 0:
      m_nMode = 4;
      m_strScale.Empty();
      break;
    case 1:
      m_nMode = 2;
      m_strScale.Empty();
      break;
    case 2:
      m_nMode = 3;
      m_strScale.Empty();
      break;
    // Another entry or typed text stays in m_strScale, and m_nMode is left unchanged.
    default:
      break;
  }
  EndDialog(IDOK);
}
