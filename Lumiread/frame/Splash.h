// The splash screen: a borderless picture with the registered organisation,
// owner and product identifier; closes after two seconds or on a press.
#pragma once

#include "Framework.h"

class CSplashWnd : public CWnd {
 public:
  CSplashWnd();
  ~CSplashWnd() override;

  static void EnableSplashScreen(BOOL enable = TRUE) { c_bShowSplashWnd = enable; }
  static void ShowSplashScreen(CWnd* parent = nullptr);
  static BOOL PreTranslateAppMessage(MSG* msg);
  static void HideSplashScreen();
  static CSplashWnd* Current() { return c_pSplashWnd; }

  const CString& GetOrganization() const { return m_strOrganization; }
  const CString& GetOwner() const { return m_strOwner; }
  const CString& GetProductId() const { return m_strProductId; }

 protected:
  BOOL Create(CWnd* parent);
  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  void OnTimer(UINT_PTR id);
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  CBitmap m_bitmap;
  CString m_strOrganization, m_strOwner, m_strProductId;
  static CSplashWnd* c_pSplashWnd;
  static BOOL c_bShowSplashWnd;
};
