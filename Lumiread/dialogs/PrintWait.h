// Before a document that is still downloading is printed: waits until each
// page to be printed has arrived, asking for the page it waits for first,
// as the view does. The viewer keeps painting meanwhile; Cancel ends the
// wait, and so does a page that will not arrive.
#pragma once

#include "Framework.h"
#include "download/DownLoad.h"

class CPrintWait : public CDialog {
  DECLARE_DYNAMIC(CPrintWait)
 public:
  // Pages from `first` to `last`, counted from 1.
  CPrintWait(CDownLoad* download, int first, int last, CWnd* parent = nullptr);

  // IDOK once every page is there (at once, without a window, when they
  // are there already), IDCANCEL when the user cancelled, IDABORT when
  // page GetPage() will not arrive.
  INT_PTR DoModal() override;
  // The page waited for.
  int GetPage() const { return m_nPage; }

  BOOL OnInitDialog() override;

 protected:
  void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  // Steps over the pages that have arrived: IDOK past the last one,
  // IDABORT at a page that will not come, 0 while waiting for one.
  int Advance();
  void ShowPage();

  CDownLoad* m_pDownLoad;
  int m_nPage, m_nLastPage;
};
