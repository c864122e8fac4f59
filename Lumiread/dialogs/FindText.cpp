/*
 * Carries the find text and options between controls and members, and opens with the old text
 * selected so that typing replaces it.
 */
#include "FindText.h"

#include "resource.h"

IMPLEMENT_DYNAMIC(CFindText, CDialog)

CFindText::CFindText(CWnd* parent) : CDialog(IDD_FINDTEXT, parent) {}

void CFindText::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, IDC_FIND_FULL_WIDTH, m_bFullWidth);
  DDX_Check(dx, IDC_FIND_MATCH_CASE, m_bMatchCase);
  DDX_Check(dx, IDC_FIND_CURRENT_PAGE, m_bCurrentPage);
  // The value is the zero-based index within the radio group that starts at this button.
  DDX_Radio(dx, IDC_FIND_FORWARD, m_nDirection);
  DDX_Text(dx, IDC_FIND_TEXT, m_strText);
}

BOOL CFindText::OnInitDialog() {
  CDialog::OnInitDialog();
  HWND box = ::GetDlgItem(m_hWnd, IDC_FIND_TEXT);
  ::SetFocus(box);
  ::SendMessageA(box, EM_SETSEL, 0, -1);
  return FALSE;  // the focus is set
}
