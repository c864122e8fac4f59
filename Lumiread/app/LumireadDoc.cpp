/*
 * Opens a file through the reader library and turns menu and toolbar commands into calls on the
 * view. OnOpenDocument first resolves a download shortcut to its cache file, then opens the
 * reader, loads the catalogue and fetches the page count. Page and zoom commands change nothing
 * here: they ask the view, which reports the shown page back through SetCurPage. The reader handle
 * and the catalogue belong to the document and are released on closing, or at the latest in the
 * destructor.
 */
#include "LumireadDoc.h"

#include <shlwapi.h>
#include <stdlib.h>
#include <string.h>

#include "ChildFrm.h"
#include "JumpPage.h"
#include "LumireadApp.h"
#include "LumireadView.h"
#include "Scale.h"
#include "download/pages/PageList.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CLumireadDoc, CDocument)

BEGIN_MESSAGE_MAP(CLumireadDoc, CDocument)
ON_COMMAND(ID_DOC_FIRST_PAGE, OnFirstPage)
ON_COMMAND(ID_DOC_PREV_PAGE, OnPrevPage)
ON_COMMAND(ID_DOC_NEXT_PAGE, OnNextPage)
ON_COMMAND(ID_DOC_LAST_PAGE, OnLastPage)
ON_UPDATE_COMMAND_UI(ID_DOC_FIRST_PAGE, OnUpdateFirstPage)
ON_UPDATE_COMMAND_UI(ID_DOC_PREV_PAGE, OnUpdateFirstPage)
ON_UPDATE_COMMAND_UI(ID_DOC_NEXT_PAGE, OnUpdateLastPage)
ON_UPDATE_COMMAND_UI(ID_DOC_LAST_PAGE, OnUpdateLastPage)
ON_COMMAND(ID_DOC_GOTO_PAGE, OnGotoPage)
ON_COMMAND(ID_NAV_ZOOM_MENU, OnZoomPopup)
ON_COMMAND(ID_NAV_CATALOG, OnCatalog)
ON_COMMAND(ID_VIEW_ACTUAL_SIZE, OnActualSize)
ON_COMMAND_RANGE(ID_ZOOM_25, ID_ZOOM_300, OnZoom)
ON_COMMAND(ID_VIEW_FIT_WINDOW, OnFitWindow)
ON_COMMAND(ID_VIEW_FIT_WIDTH, OnFitWidth)
ON_COMMAND(ID_VIEW_ZOOM_TO, OnZoomTo)
ON_COMMAND(ID_VIEW_FULLSCREEN, OnFullScreen)
ON_UPDATE_COMMAND_UI(ID_VIEW_FULLSCREEN, OnUpdateFullScreen)
ON_COMMAND(ID_TOOL_BIG5, OnBig5)
ON_UPDATE_COMMAND_UI(ID_TOOL_BIG5, OnUpdateBig5)
ON_UPDATE_COMMAND_UI(ID_NAV_PAGE_BOX, OnUpdateNavBox)
ON_UPDATE_COMMAND_UI(ID_NAV_ZOOM_BOX, OnUpdateNavBox)
END_MESSAGE_MAP()

namespace {

// Zoom percents of commands ID_ZOOM_25 to ID_ZOOM_300.
const int kZoomPercents[] = {25, 50, 75, 100, 125, 150, 200, 300};

// More catalogue items than any document holds: a larger count is damage.
const int kMaxCatalogItems = 100000;

// Forces a NUL into the last byte of each text field, so that a damaged
// record cannot lead a reader of the texts past its fields.
void TerminateTexts(tagTZ_CONTENT_ITEM* item) {
  item->szTitle[sizeof(item->szTitle) - 1] = 0;
  item->szExtra[sizeof(item->szExtra) - 1] = 0;
  item->szPage[sizeof(item->szPage) - 1] = 0;
}

// The case of the extension does not matter, so .HOZ is a shortcut too. For a path without an
// extension the function returns its end, an empty text that does not match.
bool IsShortcut(const char* path) { return lstrcmpiA(PathFindExtensionA(path), ".hoz") == 0; }

}  // namespace

CLumireadDoc::CLumireadDoc() { memset(&m_CatalogHeader, 0, sizeof(m_CatalogHeader)); }

// Also covers a document destroyed without OnCloseDocument. After a normal close both calls find
// null pointers and do nothing.
CLumireadDoc::~CLumireadDoc() {
  CloseReader();
  FreeCatalog();
}

BOOL CLumireadDoc::RequestPage(int page) {
  if (m_DownLoad.IsPageReady(page, 1)) return TRUE;
  // The page stays pending; the view keeps asking, and the notice follows
  // the pages found missing meanwhile.
  if (m_DownLoad.IsPageLost(page)) ShowMissingPages();
  return FALSE;
}

void CLumireadDoc::ShowMissingPages() {
  CString text, failure;
  // Puts the list of lost pages in place of %1 in the resource text. If the download as a whole
  // has failed, its reason follows on a new line.
  AfxFormatString1(text, IDS_DOWNLOAD_PAGES_LOST,
                   download::PageList(m_DownLoad.GetLostPages()).c_str());
  if (m_DownLoad.HasFailed(&failure)) text += "\n" + failure;
  CWnd* main = AfxGetMainWnd();
  m_DownloadNotice.Show(main ? main->GetSafeHwnd() : nullptr, text);
}

BOOL CLumireadDoc::OnOpenDocument(const char* path) {
  if (!CDocument::OnOpenDocument(path)) return FALSE;
  CString opened = path;
  if (IsShortcut(path)) {
    m_DownLoad.SetCacheFolder(static_cast<CLumireadApp*>(AfxGetApp())->m_strAppDir + "Cache\\");
    if (!m_DownLoad.OpenShortcut(path)) {
      AfxMessageBox(m_DownLoad.GetErrorText(), MB_OK);
      return FALSE;
    }
    // From here on the reader works on the cache file; the shortcut itself is not given to it.
    opened = m_DownLoad.GetCachePath();
  }
  memset(&m_CatalogHeader, 0, sizeof(m_CatalogHeader));
  m_nCurPage = 0;
  m_hReader = WQBFILE_Open(opened);
  if (!m_hReader) {
    AfxMessageBox(IDS_OPEN_FILE_ERROR, MB_OK);
    return FALSE;
  }
  // A file without a usable catalogue still opens, so no result is checked here.
  ReadCatalog();
  m_nPageCount = WQBFILE_GetPageCount(m_hReader);
  return TRUE;
}

void CLumireadDoc::ReadCatalog() {
  if (!WQBFILE_GetCatalogHeader(m_hReader, &m_CatalogHeader) || m_CatalogHeader.nCount <= 0) {
    // Clears the count along with the rest, so that GetCatalogCount reports 0 and nobody walks a
    // list that was not read.
    memset(&m_CatalogHeader, 0, sizeof(m_CatalogHeader));
    return;
  }
  int count = m_CatalogHeader.nCount;
  // A count of 100000 is still accepted; for 100001 nothing is allocated and the null pointer
  // leads into the failure branch below. The records start zeroed, so fields that the reader
  // leaves alone read as empty.
  if (count <= kMaxCatalogItems)
    m_pCatalogItems = static_cast<tagTZ_CONTENT_ITEM*>(calloc(count, sizeof(tagTZ_CONTENT_ITEM)));
  if (!m_pCatalogItems || !WQBFILE_GetCatalogItem(m_hReader, count, m_pCatalogItems)) {
    FreeCatalog();
    memset(&m_CatalogHeader, 0, sizeof(m_CatalogHeader));
    return;
  }
  // Done before GetCatalogItems can hand the records to anyone.
  for (int i = 0; i < count; ++i) TerminateTexts(&m_pCatalogItems[i]);
}

void CLumireadDoc::FreeCatalog() {
  free(m_pCatalogItems);
  m_pCatalogItems = nullptr;
}

void CLumireadDoc::CloseReader() {
  if (!m_hReader) return;
  WQBFILE_Close(m_hReader);
  // Cleared so that a second call does not close the same handle again, and so that GetReader
  // reports no document.
  m_hReader = nullptr;
}

void CLumireadDoc::OnCloseDocument() {
  CloseReader();
  FreeCatalog();
  memset(&m_CatalogHeader, 0, sizeof(m_CatalogHeader));
  // Must stay last: CDocument deletes an automatically created document here, so no member may be
  // touched afterwards. While it closes the views, GetReader already returns null.
  CDocument::OnCloseDocument();
}

// ---- page commands

void CLumireadDoc::OnFirstPage() {
  if (m_pView) m_pView->GotoPage(1, 0);
}

void CLumireadDoc::OnPrevPage() {
  // On page 1 this would ask for page 0; OnUpdateFirstPage disables the command there.
  if (m_pView) m_pView->GotoPage(m_nCurPage - 1, 0);
}

void CLumireadDoc::OnNextPage() {
  if (m_pView) m_pView->GotoPage(m_nCurPage + 1, 0);
}

void CLumireadDoc::OnLastPage() {
  if (m_pView) m_pView->GotoPage(m_nPageCount, 0);
}

// Serves both the first and the previous page command, as both lead nowhere from page 1.
void CLumireadDoc::OnUpdateFirstPage(CCmdUI* ui) { ui->Enable(m_nCurPage != 1); }

// Serves both the next and the last page command.
void CLumireadDoc::OnUpdateLastPage(CCmdUI* ui) { ui->Enable(m_nCurPage != m_nPageCount); }

void CLumireadDoc::OnUpdateNavBox(CCmdUI*) {}

void CLumireadDoc::OnGotoPage() {
  CJumpPage dlg;
  dlg.m_strPage.Format("%d", m_nCurPage);
  dlg.m_strRange.Format("1-%d", m_nPageCount);
  dlg.m_nMaxPage = m_nPageCount;
  // The view is tested after the dialog, when it is about to be used.
  if (dlg.DoModal() == IDOK && m_pView) m_pView->GotoPage(dlg.GetPage(), 0);
}

// The zoom menu opens below the zoom button of the view's navigation bar;
// the chosen command goes to the view.
void CLumireadDoc::OnZoomPopup() {
  if (!m_pView) return;
  HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_ZOOMMENU));
  if (!menu) return;
  CCJToolBar* bar = m_pView->GetNavigationToolBar();
  RECT button = {0, 0, 0, 0};
  // GetItemRect takes a position in the bar, not a command, hence the lookup.
  bar->GetItemRect(bar->CommandToIndex(ID_NAV_ZOOM_MENU), &button);
  // The rectangle is relative to the bar, while TrackPopupMenu wants screen coordinates.
  POINT corner = {button.left, button.bottom};
  ::ClientToScreen(bar->m_hWnd, &corner);
  ::TrackPopupMenu(::GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, corner.x, corner.y, 0,
                   m_pView->m_hWnd, nullptr);
  ::DestroyMenu(menu);
}

void CLumireadDoc::OnCatalog() {
  if (!m_pView) return;
  // The catalogue pane belongs to CChildFrame; with a parent of another class the command has no
  // effect.
  if (auto* frame = dynamic_cast<CChildFrame*>(m_pView->GetParentFrame())) frame->ToggleCatalog();
}

// ---- zoom commands

void CLumireadDoc::OnActualSize() {
  if (m_pView) m_pView->ApplyScale(100, 0);
}

void CLumireadDoc::OnZoom(UINT id) {
  // The command numbers must be consecutive and in the order of kZoomPercents: ID_ZOOM_25 + 3
  // picks index 3, which is 100 percent.
  if (m_pView) m_pView->ApplyScale(static_cast<float>(kZoomPercents[id - ID_ZOOM_25]), 0);
}

void CLumireadDoc::OnFitWindow() {
  // In the fit modes the mode decides, and the 0 is not a percentage.
  if (m_pView) m_pView->ApplyScale(0, 4);
}

void CLumireadDoc::OnFitWidth() {
  if (m_pView) m_pView->ApplyScale(0, 3);
}

void CLumireadDoc::OnZoomTo() {
  CScale dlg;
  if (dlg.DoModal() != IDOK || !m_pView) return;
  // An empty text means that one of the modes was chosen. Otherwise the text is a percentage, and
  // 87.5 arrives as 87.5; atof gives 0 for text that does not start with a number.
  if (dlg.m_strScale.IsEmpty())
    m_pView->ApplyScale(0, dlg.m_nMode);
  else
    m_pView->ApplyScale(static_cast<float>(atof(dlg.m_strScale)), 0);
}

// ---- display switches

void CLumireadDoc::OnFullScreen() {
  m_bFullScreen = !m_bFullScreen;
  // The document only keeps the state; the main window makes the change and gets the new state as
  // wParam.
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_FULL_SCREEN, m_bFullScreen, 0);
}

void CLumireadDoc::OnUpdateFullScreen(CCmdUI* ui) { ui->SetCheck(m_bFullScreen ? 1 : 0); }

void CLumireadDoc::OnBig5() {
  m_bBig5 = !m_bBig5;
  // The switch is kept even without a reader. With one, the new setting has to reach the reader
  // and its page be redrawn before the views repaint.
  if (!m_hReader) return;
  WQBFILE_SetBig5(m_hReader, m_bBig5);
  WQBFILE_ReDraw(m_hReader, 1);
  UpdateAllViews(nullptr);
}

void CLumireadDoc::OnUpdateBig5(CCmdUI* ui) { ui->SetCheck(m_bBig5 ? 1 : 0); }
