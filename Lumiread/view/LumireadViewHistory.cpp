// The page view's history of visited places, the scroll keys that turn
// pages at the ends, and the stored find request.
#include <string.h>

#include "FindText.h"
#include "LumireadApp.h"
#include "LumireadDoc.h"
#include "LumireadView.h"

namespace {

// One press of a scroll key, pixels.
const int kScrollStep = 100;

// Copies text into a field of size bytes, NUL included, cut before a
// character that does not fit whole (a double-byte character is never
// split).
void CopyWhole(const char* text, char* field, size_t size) {
  size_t used = 0;
  while (text[used]) {
    size_t n = ::IsDBCSLeadByte(static_cast<BYTE>(text[used])) && text[used + 1] ? 2 : 1;
    if (used + n > size - 1) break;
    used += n;
  }
  memcpy(field, text, used);
  field[used] = 0;
}

}  // namespace

// ---- history

void CLumireadView::AddHistory(int page) {
  m_History.resize(static_cast<size_t>(m_nHistoryPos + 1));
  m_History.push_back({page, GetScrollPosition()});
  m_nHistoryPos = static_cast<int>(m_History.size()) - 1;
}

// Any scrolling ends the forward history; the current place keeps the
// new position.
LRESULT CLumireadView::OnScrollChanged(WPARAM kind, LPARAM) {
  m_History.resize(static_cast<size_t>(m_nHistoryPos + 1));
  if (kind == 0 && m_nHistoryPos >= 0) m_History[m_nHistoryPos].scroll = GetScrollPosition();
  return 0;
}

void CLumireadView::GoToHistory(int index) {
  if (index < 0 || index >= static_cast<int>(m_History.size())) return;
  m_nHistoryPos = index;
  GotoPage(m_History[index].page, 1);
  ScrollToDevicePosition(m_History[index].scroll, FALSE);
}

void CLumireadView::OnNextView() { GoToHistory(m_nHistoryPos + 1); }

void CLumireadView::OnPrevView() {
  if (m_nHistoryPos > 0) GoToHistory(m_nHistoryPos - 1);
}

void CLumireadView::OnUpdateNextView(CCmdUI* ui) {
  ui->Enable(m_nHistoryPos < static_cast<int>(m_History.size()) - 1);
}

void CLumireadView::OnUpdatePrevView(CCmdUI* ui) { ui->Enable(m_nHistoryPos > 0); }

// ---- scroll keys

void CLumireadView::OnScrollDown() {
  CPoint p = GetScrollPosition();
  CRect client;
  GetClientRect(&client);
  if (p.y + client.Height() < GetTotalSize().cy) {
    ScrollToDevicePosition(CPoint(p.x, p.y + kScrollStep), TRUE);
    return;
  }
  CLumireadDoc* doc = GetDocument();
  if (!static_cast<CLumireadApp*>(AfxGetApp())->m_bTurnPageAtEnds || !doc ||
      doc->GetCurPage() >= doc->GetPageCount())
    return;
  GotoPage(doc->GetCurPage() + 1, 0);
  ScrollToDevicePosition(CPoint(0, 0), FALSE);
}

// The bottom of the page above is the current page's bottom position
// (the new page shows at the next tick); the scroll view clamps it.
void CLumireadView::OnScrollUp() {
  CPoint p = GetScrollPosition();
  if (p.y > 0) {
    ScrollToDevicePosition(CPoint(p.x, p.y - kScrollStep), TRUE);
    return;
  }
  CLumireadDoc* doc = GetDocument();
  if (!static_cast<CLumireadApp*>(AfxGetApp())->m_bTurnPageAtEnds || !doc || doc->GetCurPage() <= 1)
    return;
  CRect client;
  GetClientRect(&client);
  GotoPage(doc->GetCurPage() - 1, 0);
  ScrollToDevicePosition(CPoint(0, GetTotalSize().cy - client.Height()), FALSE);
}

void CLumireadView::OnScrollLeft() {
  CPoint p = GetScrollPosition();
  ScrollToDevicePosition(CPoint(p.x - kScrollStep, p.y), TRUE);
}

void CLumireadView::OnScrollRight() {
  CPoint p = GetScrollPosition();
  ScrollToDevicePosition(CPoint(p.x + kScrollStep, p.y), TRUE);
}

// ---- find request

void CLumireadView::OnFind() {
  CFindText dlg(this);
  dlg.m_strText = m_FindRequest.text;
  dlg.m_bFullWidth = m_FindRequest.fullWidth;
  dlg.m_bMatchCase = m_FindRequest.matchCase;
  dlg.m_bCurrentPage = m_FindRequest.currentPage;
  dlg.m_nDirection = m_FindRequest.direction;
  if (dlg.DoModal() != IDOK) return;
  CopyWhole(dlg.m_strText, m_FindRequest.text, sizeof(m_FindRequest.text));
  m_FindRequest.fullWidth = dlg.m_bFullWidth;
  m_FindRequest.matchCase = dlg.m_bMatchCase;
  m_FindRequest.currentPage = dlg.m_bCurrentPage;
  m_FindRequest.direction = dlg.m_nDirection;
}

void CLumireadView::OnUpdateFindNext(CCmdUI* ui) { ui->Enable(m_FindRequest.text[0] != 0); }
