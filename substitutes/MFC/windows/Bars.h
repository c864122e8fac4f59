// Control bars over the common controls: toolbar, status bar, rebar.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "Gdi.h"
#include "Wnd.h"

class CFrameWnd;

// Bar styles.
const DWORD CBRS_ALIGN_TOP = 0x1000, CBRS_ALIGN_BOTTOM = 0x4000, CBRS_TOP = CBRS_ALIGN_TOP,
            CBRS_BOTTOM = CBRS_ALIGN_BOTTOM, CBRS_TOOLTIPS = 0x0010, CBRS_FLYBY = 0x0020;
// Status pane styles.
const UINT SBPS_NORMAL = 0, SBPS_NOBORDERS = SBT_NOBORDERS, SBPS_POPOUT = SBT_POPOUT,
           SBPS_DISABLED = 0x04000000, SBPS_STRETCH = 0x08000000;

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  ~CControlBar() override;
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style) { m_dwStyle = style; }
  // Height (or size) the bar takes in its parent's layout.
  virtual CSize CalcFixedLayout();
  virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {}
  // Keys offered by the frame before its accelerators; TRUE takes them.
  virtual BOOL PreTranslateFrameMessage(MSG*) { return FALSE; }
  CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
  // Shows or hides the bar (its band when it sits in a rebar).
  void ShowBar(BOOL show);
  BOOL IsBarVisible() const;

 protected:
  void Register(CWnd* parent);
  DWORD m_dwStyle = 0;
  CFrameWnd* m_pDockSite = nullptr;
};

class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)
 public:
  BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT,
                DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect borders = CRect(),
                UINT id = 0xE800);
  // Loads toolbar resource id (type 241) and bitmap id.
  BOOL LoadToolBar(UINT id);
  // Button ids of a toolbar resource (0 for separators); empty when absent.
  static std::vector<UINT> ReadToolBarResource(UINT id, SIZE* imageSize);
  int CommandToIndex(UINT id) const;
  UINT GetItemID(int index) const;
  int GetCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }
  void GetItemRect(int index, RECT* r) const {
    SendMessage(TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(r));
  }
  void SetButtonInfo(int index, UINT id, UINT style, int imageOrWidth);
  CSize CalcFixedLayout() override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
};

class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = 0xE801);
  // Sets the panes; NULL ids give that many panes with id 0.
  BOOL SetIndicators(const UINT* ids, int count);
  int GetCount() const { return static_cast<int>(m_panes.size()); }
  UINT GetItemID(int index) const;
  int CommandToIndex(UINT id) const;
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  CString GetPaneText(int index) const;
  BOOL SetPaneText(int index, const char* text, BOOL update = TRUE);
  void GetItemRect(int index, RECT* r) const;
  CSize CalcFixedLayout() override;

 protected:
  struct Pane {
    UINT id;
    UINT style;
    int width;
    CString text;
  };
  void UpdateParts();
  std::vector<Pane> m_panes;
};

class CReBar : public CControlBar {
  DECLARE_DYNAMIC(CReBar)
 public:
  BOOL Create(CWnd* parent, DWORD ctrlStyle = RBS_BANDBORDERS,
              DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
              UINT id = 0xE804);
  // Adds a bar as a new band (its window becomes the band's child).
  BOOL AddBar(CControlBar* bar, const char* text = nullptr, CBitmap* bitmap = nullptr,
              DWORD bandStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
  int GetBandCount() const { return static_cast<int>(SendMessage(RB_GETBANDCOUNT)); }
  BOOL GetBandInfo(int band, REBARBANDINFOA* info) const;
  BOOL SetBandInfo(int band, REBARBANDINFOA* info) const;
  int BandOf(HWND child) const;
  CSize CalcFixedLayout() override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

 protected:
  std::vector<CControlBar*> m_bandBars;
};
