// Status bar that inserts panes at run time, sets pane widths and hosts
// child windows over panes.
#pragma once

#include <vector>

#include "Framework.h"

class ZephStatusBarPaneControlInfo : public CObject {
  DECLARE_DYNCREATE(ZephStatusBarPaneControlInfo)
 public:
  CWnd* m_hWnd = nullptr;  // the hosted window
  UINT m_nPaneID = 0;
  BOOL m_bAutodelete = TRUE;
};

class ZephStatusBarPane : public CObject {
 public:
  ZephStatusBarPane() = default;
  ZephStatusBarPane(const ZephStatusBarPane& other) { *this = other; }
  ZephStatusBarPane& operator=(const ZephStatusBarPane& other);
  UINT nID = 0;
  int cxText = 0;
  UINT nStyle = 0;
  CString strText;
};

class ZephStatusBar : public CStatusBar {
  DECLARE_DYNCREATE(ZephStatusBar)
 public:
  ~ZephStatusBar() override;
  BOOL AddIndicator(int position, UINT paneId);
  BOOL AddControl(CWnd* wnd, UINT paneId, BOOL autoDelete = TRUE);
  void RemovePane(UINT paneId);
  void SetPaneWidth(int index, int width);
  BOOL GetStatusPane(int index, ZephStatusBarPane& pane);
  ZephStatusBarPaneControlInfo* GetPanControl(UINT paneId);
  void PositionControls();
  int GetControlCount() const { return static_cast<int>(m_controls.size()); }

 protected:
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  // Gives the bar the panes of list (ids first, then each pane's data).
  void Rebuild(const std::vector<ZephStatusBarPane>& list, UINT newId);
  std::vector<ZephStatusBarPaneControlInfo*> m_controls;  // owned
};
