/*
 * Turns method calls on scroll bars, combo boxes and list views into control messages, filling the
 * structures that the messages need.
 */
#include "Controls.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

int CScrollBar::GetScrollLimit() const {
  SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE};
  if (!::GetScrollInfo(m_hWnd, SB_CTL, &info)) return 0;
  // The page covers several positions, so the thumb stops early: range 0 to 100 with page 10 gives
  // 100 - 9 = 91. A page larger than the range gives nMin.
  int page = info.nPage > 0 ? static_cast<int>(info.nPage) - 1 : 0;
  return info.nMax - page > info.nMin ? info.nMax - page : info.nMin;
}

void CComboBox::GetLBText(int i, CString& s) const {
  int n = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, i));
  // CB_ERR is negative and means a bad index, so the caller gets an empty string.
  if (n < 0) {
    s.Empty();
    return;
  }
  SendMessage(CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(s.GetBuffer(n + 1)));
  s.ReleaseBuffer();
}

int CListCtrl::InsertColumn(int col, const char* heading, int format, int width) const {
  LVCOLUMNA c = {};
  c.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
  c.fmt = format;
  c.cx = width;
  c.pszText = const_cast<char*>(heading);
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, col, reinterpret_cast<LPARAM>(&c)));
}

// Sets the text of the first column only; the others are filled with SetItemText.
int CListCtrl::InsertItem(int index, const char* text) const {
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<char*>(text);
  return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemText(int index, int sub, const char* text) const {
  LVITEMA item = {};
  item.iSubItem = sub;
  item.pszText = const_cast<char*>(text);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item)));
}
