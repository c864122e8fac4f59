// The catalogue pane: the document's catalogue as a tree under a caption
// strip with a close button. Choosing an item turns the page view to the
// item's page; a document without a catalogue hides the pane's column.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <stdint.h>

#include <vector>

#include "CJLib.h"
#include "Framework.h"
#include "TZContent.h"

class CLumireadDoc;

class CLeftView : public CView {
  DECLARE_DYNCREATE(CLeftView)
 public:
  ~CLeftView() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}

 protected:
  CCJCaption m_wndCaption;
  CCJFlatButton m_wndClose;
  HIMAGELIST m_hButtonImages = nullptr;  // owned
  HIMAGELIST m_hTreeImages = nullptr;    // owned; not attached to the tree
  CWnd m_wndTree;
  std::vector<uint32_t> m_arrNumbers;  // parallel: one entry per inserted item
  std::vector<uint32_t> m_arrLevels;
  std::vector<uint32_t> m_arrPages;

  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnCloseButton();
  DECLARE_MESSAGE_MAP()

 private:
  CLumireadDoc* GetDoc() const;
  void BuildTree(const tagTZ_CONTENT_ITEM* items, int count);
  void ExpandAll();
  // The page of the item with that number; -1 when there is none.
  int PageOfItem(uint32_t number) const;
  void OnSelChanged();
};
