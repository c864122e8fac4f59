// Printing through the reader: each printed page becomes the reader's
// current page and is drawn for the printer; the reader's current page is
// one state shared with the screen, so the viewed page is made current
// again at the end. A document still downloading is printed once the
// pages to print have arrived.
#include <stdio.h>

#include "LumireadDoc.h"
#include "LumireadView.h"
#include "PrintWait.h"
#include "resource.h"

namespace {

// The print dialog counts pages in 16 bits.
const int kMaxPrintPages = 0xFFFF;

}  // namespace

BOOL CLumireadView::OnPreparePrinting(CPrintInfo* info) {
  CLumireadDoc* doc = GetDocument();
  int pages = doc ? doc->GetPageCount() : 0;
  if (pages < 1) return FALSE;  // nothing to print (a failed count is -1)
  info->SetMinPage(1);
  info->SetMaxPage(static_cast<UINT>(pages < kMaxPrintPages ? pages : kMaxPrintPages));
  return DoPreparePrinting(info) && WaitForPrintPages(info);
}

// Pages that have not arrived hold nothing yet: the run starts only once
// the chosen pages are there, and ends with a message when one will not
// come. Every page of a local document is there.
BOOL CLumireadView::WaitForPrintPages(const CPrintInfo* info) {
  CPrintWait wait(&GetDocument()->GetDownLoad(), static_cast<int>(info->GetFromPage()),
                  static_cast<int>(info->GetToPage()));
  INT_PTR result = wait.DoModal();
  if (result == IDABORT) {
    char number[16];
    snprintf(number, sizeof(number), "%d", wait.GetPage());
    CString text;
    AfxFormatString1(text, IDS_PRINT_PAGE_LOST, number);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  }
  return result == IDOK;
}

void CLumireadView::OnPrint(CDC* dc, CPrintInfo* info) {
  CLumireadDoc* doc = GetDocument();
  HWQBFILE reader = doc ? doc->GetReader() : nullptr;
  if (reader) {
    if (!WQBFILE_GetPage(reader, info->m_nCurPage)) return;  // the page stays blank
    WQBFILE_Draw(reader, m_hWnd, dc->m_hDC, 1);
  }
  CMyScrollView::OnPrint(dc, info);
}

void CLumireadView::OnEndPrinting(CDC*, CPrintInfo*) {
  CLumireadDoc* doc = GetDocument();
  HWQBFILE reader = doc ? doc->GetReader() : nullptr;
  if (!reader) return;
  if (doc->GetCurPage() >= 1) WQBFILE_GetPage(reader, static_cast<unsigned>(doc->GetCurPage()));
  WQBFILE_ReDraw(reader, 1);
  Invalidate(FALSE);
}

void CLumireadView::OnUpdatePrint(CCmdUI* ui) {
  CLumireadDoc* doc = GetDocument();
  ui->Enable(doc && doc->GetPageCount() >= 1);
}
