// The document window: a flat splitter with the catalogue column on the
// left and the page view on the right. Keeps the "WindowMaximize" setting.
#pragma once

#include "CJLib.h"
#include "Framework.h"

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)
 public:
  BOOL LoadFrame(UINT id, DWORD style, CWnd* parent, CCreateContext* context) override;
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
  // Shows the catalogue column when hidden, hides it otherwise.
  void ToggleCatalog();
  void HideCatalog();
  BOOL IsCatalogShown() const { return m_bShowCatalog; }

 protected:
  CCJFlatSplitterWnd m_wndSplitter;
  BOOL m_bShowCatalog = TRUE;

  void OnViewCatalog() { ToggleCatalog(); }
  void OnUpdateViewCatalog(CCmdUI* ui) { ui->SetCheck(m_bShowCatalog ? 1 : 0); }
  LRESULT OnHideCatalog(WPARAM, LPARAM);
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()
};

// Cleared while a document window is being created, set once it exists;
// size changes are recorded only while it is set.
extern BOOL g_bChildCreated;
