// What one print run asks for and where it stands: the printer dialog's
// record (with the printer's device context once prepared), the allowed
// and chosen page range and the page being printed. Pages count from 1.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include "Geometry.h"

class CPrintInfo {
 public:
  CPrintInfo();
  // The dialog's record; hDC is the printer's device context after a
  // successful preparation (the print run deletes it), hDevMode and
  // hDevNames belong to the application.
  PRINTDLGA m_pd = {};
  BOOL m_bDirect = FALSE;  // no dialog: the application's printer
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  CRect m_rectDraw;  // the printable page in logical units

  void SetMinPage(UINT page) { m_pd.nMinPage = static_cast<WORD>(page); }
  void SetMaxPage(UINT page) { m_pd.nMaxPage = static_cast<WORD>(page); }
  UINT GetMinPage() const { return m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pd.nMaxPage; }
  // The chosen range, within the allowed one: every page unless the user
  // chose pages.
  UINT GetFromPage() const;
  UINT GetToPage() const;
};
