// The viewer's main window: bars, window placement, full screen and the
// commands of the frame.
#pragma once

#include "CJLib.h"
#include "Framework.h"
#include "ZephStatusBar.h"

class CMainFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)
 public:
  CMainFrame();

  ZephStatusBar m_wndStatusBar;
  CCJToolBar m_wndToolBar;
  CCJReBar m_wndReBar;
  CCJMenuBar m_wndMenuBar;
  int m_nLanguage;           // 0 simplified Chinese, 1 English
  BOOL m_bChildMax = FALSE;  // document window was maximized as full screen began
  BOOL m_bFrameMax = FALSE;  // main window was maximized as full screen began
  CRect m_rcRestore;         // main window rectangle as full screen began

  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnClose();
  void OnInitMenuPopup(CMenu* menu, UINT index, BOOL sysMenu);
  LRESULT OnFullScreen(WPARAM on, LPARAM);
  void OnHelpFinder() {}
  void OnContextHelp() {}
  void OnHelpNewFeatures() {}
  void OnHelpUpdate() {}
  void OnHelpAssistant() {}
  void OnHelpOnline();
  void OnToolOptions();
  void OnToolCustomize();
  void OnLanguageChinese() { m_nLanguage = 0; }
  void OnLanguageEnglish() { m_nLanguage = 1; }
  void OnUpdateLanguageChinese(CCmdUI* ui) { ui->SetRadio(m_nLanguage == 0); }
  void OnUpdateLanguageEnglish(CCmdUI* ui) { ui->SetRadio(m_nLanguage == 1); }
  void OnUpdateAlwaysDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()

 private:
  void SavePlacement();
};

// The product's online help address.
extern const char kOnlineHelpAddress[];
