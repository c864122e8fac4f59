// Printing: a view's print run, and the application's printer with the
// print setup dialog.
#include "Print.h"

#include "App.h"
#include "Dialog.h"
#include "Doc.h"
#include "Gdi.h"

namespace {

// 16-bit page numbers: the dialog's record holds no more.
const UINT kMaxPrintPage = 0xFFFF;

// Limit(9, 1, 5) gives 5 and Limit(0, 1, 5) gives 1.
UINT Limit(UINT page, UINT low, UINT high) {
  return page < low ? low : (page > high ? high : page);
}

// A device context for the printer that a DEVNAMES block names, with its
// DEVMODE settings; NULL when there is none.
HDC CreatePrinterDC(HGLOBAL devNames, HGLOBAL devMode) {
  if (!devNames) return nullptr;
  auto* names = static_cast<DEVNAMES*>(::GlobalLock(devNames));
  if (!names) return nullptr;
  const char* base = reinterpret_cast<const char*>(names);
  auto* mode = devMode ? static_cast<DEVMODEA*>(::GlobalLock(devMode)) : nullptr;
  // DEVNAMES holds offsets from the start of its own block, so both blocks stay locked until the
  // call returns. A null mode selects the driver's default settings.
  HDC dc = ::CreateDCA(base + names->wDriverOffset, base + names->wDeviceOffset, nullptr, mode);
  if (mode) ::GlobalUnlock(devMode);
  ::GlobalUnlock(devNames);
  return dc;
}

}  // namespace

CPrintInfo::CPrintInfo() {
  m_pd.lStructSize = sizeof(m_pd);
  m_pd.nMinPage = m_pd.nFromPage = 1;
  m_pd.nMaxPage = m_pd.nToPage = kMaxPrintPage;
}

// The typed range counts only when the user chose page numbers; otherwise the document's full
// range is used. With pages 1 to 5 and a typed 3 to 9, the run covers 3 to 5.
UINT CPrintInfo::GetFromPage() const {
  if (!(m_pd.Flags & PD_PAGENUMS)) return GetMinPage();
  return Limit(m_pd.nFromPage, GetMinPage(), GetMaxPage());
}

UINT CPrintInfo::GetToPage() const {
  if (!(m_pd.Flags & PD_PAGENUMS)) return GetMaxPage();
  return Limit(m_pd.nToPage, GetMinPage(), GetMaxPage());
}

// ---- application: the chosen printer

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pd) {
  // Asks the system only once; PD_RETURNDEFAULT fills the blocks without showing a dialog and
  // needs both handles null on entry. The caller gets the application's own handles and must not
  // free them.
  if (!m_hDevNames) {
    PRINTDLGA query = {};
    query.lStructSize = sizeof(query);
    query.Flags = PD_RETURNDEFAULT;
    if (!::PrintDlgA(&query)) return FALSE;
    m_hDevMode = query.hDevMode;
    m_hDevNames = query.hDevNames;
  }
  pd->hDevMode = m_hDevMode;
  pd->hDevNames = m_hDevNames;
  return m_hDevNames != nullptr;
}

INT_PTR CWinApp::DoPrintDialog(PRINTDLGA* pd) {
  pd->hDevMode = m_hDevMode;
  pd->hDevNames = m_hDevNames;
  if (!pd->hwndOwner && m_pMainWnd) pd->hwndOwner = m_pMainWnd->m_hWnd;
  BOOL ok = ::PrintDlgA(pd);
  // The dialog may have replaced the blocks (and freed the old ones).
  m_hDevMode = pd->hDevMode;
  // Taken back on cancel too, so the members don't keep handles the dialog has replaced.
  m_hDevNames = pd->hDevNames;
  return ok ? IDOK : IDCANCEL;
}

void CWinApp::OnFilePrintSetup() {
  PRINTDLGA pd = {};
  pd.lStructSize = sizeof(pd);
  pd.Flags = PD_PRINTSETUP;
  DoPrintDialog(&pd);
}

void CWinApp::FreePrinterSettings() {
  if (m_hDevMode) ::GlobalFree(m_hDevMode);
  if (m_hDevNames) ::GlobalFree(m_hDevNames);
  // Nulling makes a second call harmless and lets GetPrinterDeviceDefaults query the system again.
  m_hDevMode = m_hDevNames = nullptr;
}

// ---- view: the print run

BOOL CView::DoPreparePrinting(CPrintInfo* info) {
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  PRINTDLGA& pd = info->m_pd;
  // A view that knows its page count must set it before calling this, as the dialog's initial
  // range is taken from it.
  pd.nFromPage = static_cast<WORD>(info->GetMinPage());
  pd.nToPage = static_cast<WORD>(info->GetMaxPage());
  if (info->m_bDirect) {
    if (!app->GetPrinterDeviceDefaults(&pd)) return FALSE;
    pd.hDC = CreatePrinterDC(pd.hDevNames, pd.hDevMode);
  } else {
    // PD_RETURNDC makes the dialog supply the device context. Copies and collation are left to the
    // driver's settings, so the print loop sends each page once.
    pd.Flags |= PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION;
    if (pd.hwndOwner == nullptr) pd.hwndOwner = ::GetAncestor(m_hWnd, GA_ROOT);
    if (app->DoPrintDialog(&pd) != IDOK) return FALSE;
  }
  return pd.hDC != nullptr;
}

void CView::OnFilePrint() { PrintDocument(FALSE); }

void CView::OnFilePrintDirect() { PrintDocument(TRUE); }

void CView::PrintDocument(BOOL direct) {
  CPrintInfo info;
  info.m_bDirect = direct;
  if (!OnPreparePrinting(&info)) {
    // Preparation can fail after the context was made, and no CDC owns it yet.
    if (info.m_pd.hDC) ::DeleteDC(info.m_pd.hDC);
    return;
  }
  CDC dc;
  dc.Attach(info.m_pd.hDC);
  dc.m_bPrinting = TRUE;
  OnBeginPrinting(&dc, &info);
  CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
  DOCINFOA doc = {};
  doc.cbSize = sizeof(doc);
  doc.lpszDocName = title;
  bool ok = ::StartDocA(dc, &doc) > 0;
  if (!ok) AfxMessageBox("无法开始打印作业。", MB_ICONEXCLAMATION);
  // Read after OnBeginPrinting, so a page count set there, once the printer's metrics are known,
  // still takes effect.
  UINT last = info.GetToPage();
  for (info.m_nCurPage = info.GetFromPage(); ok && info.m_nCurPage <= last; ++info.m_nCurPage) {
    if (::StartPage(dc) <= 0) {
      ok = false;
      break;
    }
    OnPrepareDC(&dc);
    // Ending early is not a failure: the started page is closed, ok stays true and the job is
    // finished by EndDoc.
    if (!info.m_bContinuePrinting) {
      ::EndPage(dc);
      break;
    }
    // The page size in pixels is converted to logical units, so this must follow OnPrepareDC,
    // which may set the mapping mode.
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    ::DPtoLP(dc, reinterpret_cast<POINT*>(&info.m_rectDraw), 2);
    OnPrint(&dc, &info);
    ok = ::EndPage(dc) > 0;
    if (info.m_nCurPage == kMaxPrintPage) break;
  }
  // A failed page discards the job instead of finishing it; OnEndPrinting runs either way to match
  // OnBeginPrinting.
  if (ok)
    ::EndDoc(dc);
  else
    ::AbortDoc(dc);
  OnEndPrinting(&dc, &info);
}
