// Thin wrappers of the standard controls.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "Wnd.h"

// Adds only run-time class information to CWnd.
class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
};
class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int c) const { SendMessage(BM_SETCHECK, c); }
};
class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  // Positions count characters; 0 and -1 select the whole text.
  void SetSel(int start, int end) const { SendMessage(EM_SETSEL, start, end); }
};

class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)

 public:
  int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
  // Returns the previous position, as the Windows call does.
  int SetScrollPos(int pos, BOOL redraw = TRUE) const {
    return ::SetScrollPos(m_hWnd, SB_CTL, pos, redraw);
  }
  // Fills in cbSize, so the caller sets only fMask and the fields it names. The result is TRUE
  // whatever happens, because the Windows call returns the thumb position rather than success.
  BOOL SetScrollInfo(SCROLLINFO* info, BOOL redraw = TRUE) const {
    info->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, SB_CTL, info, redraw);
    return TRUE;
  }
  // The largest position: maximum less page plus 1, as the control keeps it.
  int GetScrollLimit() const;
};

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  int AddString(const char* s) const {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, (LPARAM)s));
  }
  // Gives -1 (CB_ERR) when nothing is selected, and SetCurSel(-1) clears the selection.
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int i) const { return static_cast<int>(SendMessage(CB_SETCURSEL, i)); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  void GetLBText(int i, CString& s) const;
};

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  // The zero mask replaces the whole extended style. To add one flag, combine it with
  // GetExtendedStyle first. The previous style is returned.
  DWORD SetExtendedStyle(DWORD style) const {
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style));
  }
  DWORD GetExtendedStyle() const {
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
  }
  int InsertColumn(int col, const char* heading, int format, int width) const;
  int InsertItem(int index, const char* text) const;
  BOOL SetItemText(int index, int sub, const char* text) const;
  // Colours the area of the control behind the items; the background of the item text is separate
  // and needs SetTextBkColor.
  BOOL SetBkColor(COLORREF c) const { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, c)); }
  BOOL SetTextBkColor(COLORREF c) const {
    return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, c));
  }
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
};
