// The viewer's document: one open file read through the reader library. It
// owns the reader handle and the catalogue, keeps the page counters,
// hands download shortcuts to its downloader and answers the page, zoom,
// full-screen and Big5 commands.
#pragma once

#include "Framework.h"
#include "DownloadNotice.h"
#include "WQBFILE.h"
#include "download/DownLoad.h"

class CLumireadView;

class CLumireadDoc : public CDocument {
  DECLARE_DYNCREATE(CLumireadDoc)
 public:
  CLumireadDoc();
  ~CLumireadDoc() override;

  BOOL OnOpenDocument(const char* path) override;
  void OnCloseDocument() override;

  HWQBFILE GetReader() const { return m_hReader; }
  CLumireadView* GetView() const { return m_pView; }
  void SetView(CLumireadView* view) { m_pView = view; }
  int GetCurPage() const { return m_nCurPage; }
  void SetCurPage(int page) { m_nCurPage = page; }
  int GetPageCount() const { return m_nPageCount; }
  BOOL IsBig5() const { return m_bBig5; }
  tagTZ_CONTENT_ITEM* GetCatalogItems() const { return m_pCatalogItems; }
  int GetCatalogCount() const { return m_CatalogHeader.nCount; }
  // True when the page (from 1) may be shown; a page still downloading is
  // fetched next. Every page of a local document is ready. A page that
  // will not arrive opens the notice of the missing pages.
  BOOL RequestPage(int page);
  // The downloader of a shortcut (idle for a local document).
  CDownLoad& GetDownLoad() { return m_DownLoad; }

 private:
  CLumireadView* m_pView = nullptr;
  HWQBFILE m_hReader = nullptr;
  tagTZ_CONTENT_HEADER m_CatalogHeader;
  tagTZ_CONTENT_ITEM* m_pCatalogItems = nullptr;  // owned, m_CatalogHeader.nCount items
  int m_nCurPage = 0;                             // counted from 1; 0 until a page is shown
  int m_nPageCount = 0;
  BOOL m_bFullScreen = FALSE;
  BOOL m_bBig5 = FALSE;
  CDownLoad m_DownLoad;  // idle unless the document came from a shortcut
  CDownloadNotice m_DownloadNotice;

  void ReadCatalog();
  void FreeCatalog();
  void CloseReader();
  void ShowMissingPages();

  void OnFirstPage();
  void OnPrevPage();
  void OnNextPage();
  void OnLastPage();
  void OnUpdateFirstPage(CCmdUI* ui);
  void OnUpdateLastPage(CCmdUI* ui);
  void OnGotoPage();
  void OnZoomPopup();
  void OnCatalog();
  void OnActualSize();
  void OnZoom(UINT id);
  void OnFitWindow();
  void OnFitWidth();
  void OnZoomTo();
  void OnFullScreen();
  void OnUpdateFullScreen(CCmdUI* ui);
  void OnBig5();
  void OnUpdateBig5(CCmdUI* ui);
  void OnUpdateNavBox(CCmdUI* ui);

  DECLARE_MESSAGE_MAP()
};
