// Frame windows: single frame, multi-document main frame and child frames.
#pragma once

#include <windows.h>

#include <vector>

#include "Doc.h"
#include "Ids.h"
#include "Wnd.h"

class CControlBar;
class CView;

const DWORD FWS_ADDTOTITLE = 0x00008000L;

class CFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CFrameWnd)
 public:
  // Creates the frame from resource id: title (string id, first field),
  // icon (id), accelerators (id) and, for the main frame, menu (id).
  virtual BOOL LoadFrame(UINT id, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* parent = nullptr, CCreateContext* context = nullptr);
  virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
  CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
  virtual void RecalcLayout(BOOL notify = TRUE);
  virtual void ActivateFrame(int cmdShow = -1);
  virtual void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
  virtual void OnUpdateFrameTitle(BOOL addToTitle);
  virtual CFrameWnd* GetActiveFrame() { return this; }
  virtual CDocument* GetActiveDocument();
  CView* GetActiveView() const { return m_pActiveView; }
  void SetActiveView(CView* view, BOOL notify = TRUE);
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AfxCmdHandlerQuery* query) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Tool tips of bar buttons and rebar height changes.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Control bars, in creation order (the first with an id wins).
  void AddControlBar(CControlBar* bar);
  void RemoveControlBar(CControlBar* bar);
  CControlBar* GetControlBar(UINT id) const;
  void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
  // Updates the command states of the bars (called when idle).
  void OnIdleUpdateCmdUI();
  // The state update handlers give a command: enabled and check mark.
  void QueryCommandState(UINT id, bool* enabled, int* check);

  HACCEL m_hAccelTable = nullptr;
  UINT m_nIDHelp = 0;
  CString m_strTitle;

 protected:
  // Title, accelerators and creation context from resource `id`; returns
  // the window class registered with the icon of that id.
  const char* LoadFrameResources(UINT id, CCreateContext* context);
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  void OnDestroy();
  void OnInitMenuPopup(CMenu* menu, UINT index, BOOL sysMenu);
  void OnBarCheck(UINT id);
  void OnUpdateControlBarMenu(CCmdUI* ui);
  void PostNcDestroy() override { delete this; }
  // The client area left after the bars (frame client coordinates).
  virtual void RepositionBars(RECT* remaining);
  // The window that fills the space between the bars.
  virtual HWND GetLayoutClient() const;
  DECLARE_MESSAGE_MAP()

  CView* m_pActiveView = nullptr;
  std::vector<CControlBar*> m_bars;
  CCreateContext* m_pCreateContext = nullptr;
  CString m_strTip;  // text of the tool tip being shown
};

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNAMIC(CMDIFrameWnd)
 public:
  HWND m_hWndMDIClient = nullptr;
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AfxCmdHandlerQuery* query) override;
  CFrameWnd* GetActiveFrame() override;
  CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
  CDocument* GetActiveDocument() override;

 protected:
  HWND GetLayoutClient() const override { return m_hWndMDIClient; }
  void OnWindowCommand(UINT id);
  void OnUpdateWindowCommand(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNAMIC(CMDIChildWnd)
 public:
  BOOL LoadFrame(UINT id, DWORD style, CWnd* parent, CCreateContext* context) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void ActivateFrame(int cmdShow = -1) override;
  void OnUpdateFrameTitle(BOOL addToTitle) override;
  BOOL DestroyWindow() override;
  CMDIFrameWnd* GetMDIFrame() const;
  void MDIMaximize() const;
  void MDIRestore() const;

 protected:
  HWND GetLayoutClient() const override;
};
