// The go-to dialog: asks for a page between 1 and m_nMaxPage.
#pragma once

#include "Framework.h"

class CJumpPage : public CDialog {
  DECLARE_DYNAMIC(CJumpPage)
 public:
  explicit CJumpPage(CWnd* parent = nullptr);

  CString m_strPage;   // page box text
  CString m_strRange;  // range shown beside the box, e.g. "1-12"
  int m_nMaxPage = 0;  // highest page allowed
  int m_nPage = 0;     // the chosen page; set only when the dialog ends with OK

  int GetPage() const { return m_nPage; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void SelectPageBox();
};
