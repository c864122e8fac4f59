// A static text that looks and acts like a link: underlined, coloured,
// a hand cursor, and a click opens its address with the shell.
#pragma once

#include "Framework.h"

class CCJHyperLink : public CStatic {
  DECLARE_DYNAMIC(CCJHyperLink)
 public:
  void SetURL(const char* url) { m_strURL = url; }
  const CString& GetURL() const { return m_strURL; }
  void SetColours(COLORREF link, COLORREF visited, COLORREF hover);
  COLORREF GetLinkColour() const { return m_crLink; }
  BOOL IsVisited() const { return m_bVisited; }

 protected:
  LRESULT OnPaintMsg(WPARAM, LPARAM);
  LRESULT OnNcHitTest(WPARAM, LPARAM) { return HTCLIENT; }
  LRESULT OnSetCursor(WPARAM, LPARAM);
  LRESULT OnLButtonUp(WPARAM, LPARAM);
  LRESULT OnMouseMove(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strURL;
  COLORREF m_crLink = RGB(0, 0, 238), m_crVisited = RGB(85, 26, 139), m_crHover = RGB(255, 0, 0);
  BOOL m_bVisited = FALSE;
  BOOL m_bOver = FALSE;
  CFont m_font;  // the control's font, underlined
};
