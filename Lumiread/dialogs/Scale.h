// The "zoom to" dialog: a fit mode or a percentage.
#pragma once

#include "Framework.h"

class CScale : public CDialog {
 public:
  explicit CScale(CWnd* parent = nullptr);
  int m_nMode = 0;  // 4 fit window, 2 actual size, 3 fit width
  CComboBox m_cbScale;
  CString m_strScale;  // chosen or typed percentage; empty for a mode

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
};
