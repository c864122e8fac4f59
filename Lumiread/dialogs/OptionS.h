// The options sheet and its pages; the values live only while it is open.
#pragma once

#include "Framework.h"

class COptionP1 : public CPropertyPage {
  DECLARE_DYNCREATE(COptionP1)
 public:
  COptionP1();
  int m_bSmoothing = 0;
  int m_bUsePageCache = 1;
  int m_bNoImageCache = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnPickFont();
  void OnPageCache();
  DECLARE_MESSAGE_MAP()
};

class COptionP2 : public CPropertyPage {
  DECLARE_DYNCREATE(COptionP2)
 public:
  COptionP2();
  CString m_strDownloadFolder;
  int m_nPort = 80;
  int m_nProtocol = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnPickFolder();
  DECLARE_MESSAGE_MAP()
};

class COptionP3 : public CPropertyPage {
  DECLARE_DYNCREATE(COptionP3)
 public:
  COptionP3();
};

class COptionS : public CPropertySheet {
 public:
  explicit COptionS(CWnd* parent = nullptr);
  COptionP1 m_page1;
  COptionP2 m_page2;
  COptionP3 m_page3;  // built, never shown
};

// The shell's folder browser; "" when cancelled.
CString BrowseForFolder();
