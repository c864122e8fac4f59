// The file-information dialog: the system's files with their versions.
#pragma once

#include "Framework.h"

class CFileList : public CDialog {
 public:
  explicit CFileList(CWnd* parent = nullptr);
  CListCtrl m_list;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};
