/*
 * Asks for a page number and stays open, with the entry selected again, until the number lies in
 * range or the user cancels.
 */
#include "JumpPage.h"

#include <stdlib.h>

#include "resource.h"

IMPLEMENT_DYNAMIC(CJumpPage, CDialog)

CJumpPage::CJumpPage(CWnd* parent) : CDialog(IDD_JUMPPAGE, parent) {}

void CJumpPage::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_JUMP_PAGE, m_strPage);
  DDX_Text(dx, IDC_JUMP_RANGE, m_strRange);
}

BOOL CJumpPage::OnInitDialog() {
  CDialog::OnInitDialog();
  SelectPageBox();
  return FALSE;  // the focus is set
}

void CJumpPage::SelectPageBox() {
  HWND box = ::GetDlgItem(m_hWnd, IDC_JUMP_PAGE);
  ::SetFocus(box);
  ::SendMessageA(box, EM_SETSEL, 0, -1);
}

void CJumpPage::OnOK() {
  if (!UpdateData(TRUE)) return;
  // atoi gives 0 for an empty box or text that starts with no number, so both fail the lower
  // bound.
  int page = atoi(m_strPage);
  if (page < 1 || page > m_nMaxPage) {
    AfxMessageBox(IDS_PAGE_RANGE_ERROR, MB_OK);
    SelectPageBox();
    return;
  }
  m_nPage = page;
  EndDialog(IDOK);
}
