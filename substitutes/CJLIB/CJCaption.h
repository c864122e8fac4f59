// A caption strip: a text on a raised band across the top of a pane.
#pragma once

#include "Framework.h"

class CCJCaption : public CStatic {
  DECLARE_DYNAMIC(CCJCaption)
 public:
  // style: static styles (SS_CENTER, SS_CENTERIMAGE ...); kitStyle 1 draws
  // the band raised, 0 flat.
  BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              DWORD kitStyle = 1);
  DWORD GetKitStyle() const { return m_dwKitStyle; }

 protected:
  LRESULT OnPaintMsg(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  DWORD m_dwKitStyle = 1;
};
