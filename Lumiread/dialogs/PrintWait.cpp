/*
 * Polls the download from a timer until a range of pages has arrived. Advance does the stepping
 * both for DoModal, before a window exists, and for OnTimer.
 */
#include "PrintWait.h"

#include <stdio.h>

#include "resource.h"

IMPLEMENT_DYNAMIC(CPrintWait, CDialog)

BEGIN_MESSAGE_MAP(CPrintWait, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

const UINT_PTR kPollTimer = 1;
const UINT kPollMs = 100;

}  // namespace

CPrintWait::CPrintWait(CDownLoad* download, int first, int last, CWnd* parent)
    : CDialog(IDD_PRINT_WAIT, parent), m_pDownLoad(download), m_nPage(first), m_nLastPage(last) {}

int CPrintWait::Advance() {
  // The loop stops at the first page not ready, so later pages are not asked for yet. For pages 3
  // to 5 with 3 and 4 ready, m_nPage becomes 5 and the result is 0 unless page 5 is lost. An empty
  // range gives IDOK.
  for (; m_nPage <= m_nLastPage; ++m_nPage) {
    if (m_pDownLoad->IsPageReady(m_nPage, 1)) continue;
    return m_pDownLoad->IsPageLost(m_nPage) ? IDABORT : 0;
  }
  return IDOK;
}

INT_PTR CPrintWait::DoModal() {
  if (int result = Advance()) return result;
  return CDialog::DoModal();
}

BOOL CPrintWait::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowPage();
  SetTimer(kPollTimer, kPollMs);
  return TRUE;
}

void CPrintWait::OnTimer(UINT_PTR) {
  int before = m_nPage;
  int result = Advance();
  if (!result) {
    if (m_nPage != before) ShowPage();
    return;
  }
  KillTimer(kPollTimer);
  EndDialog(result);
}

void CPrintWait::ShowPage() {
  char number[16];
  snprintf(number, sizeof(number), "%d", m_nPage);
  CString text;
  AfxFormatString1(text, IDS_PRINT_WAITING, number);
  SetDlgItemText(IDC_PRINT_WAIT_TEXT, text);
}
