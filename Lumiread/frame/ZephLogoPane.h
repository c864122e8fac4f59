// A small window that paints a text in engraved letters.
#pragma once

#include "Framework.h"

// Call Create before use; the text given there becomes both the window's title and the painted
// text.
class ZephLogoPane : public CWnd {
  DECLARE_DYNCREATE(ZephLogoPane)
 public:
  ZephLogoPane();
  virtual BOOL Create(const char* text, DWORD style, CWnd* parent, UINT id);
  // Stores the text without repainting, as SetLogoFont does with the font; the change shows at the
  // next paint.
  void SetLogoText(const char* text) { m_LogoText = text; }
  void SetLogoFont(const char* face, int height = 24, int weight = FW_BOLD, BYTE italic = TRUE,
                   BYTE underline = FALSE);
  const CString& GetLogoText() const { return m_LogoText; }
  CFont& GetLogoFont() { return m_fontLogo; }

 protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CString m_LogoText;
  CFont m_fontLogo;
};
