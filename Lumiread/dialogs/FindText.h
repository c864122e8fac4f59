// The find dialog: the text to look for and four options.
#pragma once

#include "Framework.h"

class CFindText : public CDialog {
  DECLARE_DYNAMIC(CFindText)
 public:
  explicit CFindText(CWnd* parent = nullptr);

  BOOL m_bFullWidth = FALSE;    // full-width digits and symbols too
  BOOL m_bMatchCase = FALSE;    // match case
  BOOL m_bCurrentPage = FALSE;  // current page only
  int m_nDirection = 1;         // 0 forward button, 1 backward button
  CString m_strText;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};
