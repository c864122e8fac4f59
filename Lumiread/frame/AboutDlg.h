// The about box: version, product identifier, links and file information.
#pragma once

#include "CJLib.h"
#include "Framework.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  ~CAboutDlg() override;
  // The four control members have no window until CDialog::OnInitDialog has run DoDataExchange.
  CCJFlatButton m_btnFileInfo;
  CCJFlatButton m_btnOK;
  CCJHyperLink m_linkWeb;
  CCJHyperLink m_linkMail;
  // Windows paints with this brush while the dialog is open, so it's kept as a member.
  CBrush m_brush;
  HICON m_hIcon;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnFileInfo();
  DECLARE_MESSAGE_MAP()
};
