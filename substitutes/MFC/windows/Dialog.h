// Modal dialogs from resource templates, data exchange, property sheets
// and the common dialogs.
#pragma once

#include <windows.h>

#include <commdlg.h>
#include <prsht.h>

#include <vector>

#include "Wnd.h"

class CDataExchange {
 public:
  struct Failure {};  // thrown by Fail, caught by UpdateData
  CDataExchange(CWnd* dlg, BOOL save) : m_pDlgWnd(dlg), m_bSaveAndValidate(save) {}
  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
  HWND PrepareCtrl(int id);
  // Puts the focus on the last prepared control and ends the exchange.
  [[noreturn]] void Fail();

 private:
  HWND m_hLastControl = nullptr;
};

void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// Index of the checked button of the radio group that starts at id; -1 none.
void DDX_Radio(CDataExchange* dx, int id, int& index);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
// Refuses more than maxChars characters (with the framework's message).
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr)
      : m_nIDTemplate(templateId), m_pParentWnd(parent) {}
  virtual INT_PTR DoModal();
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(int result) { ::EndDialog(m_hWnd, result); }
  LRESULT DefWindowProc(UINT, WPARAM, LPARAM) override { return 0; }

  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;

 protected:
  static INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The dialog procedure's answer for a message this object handled.
  static INT_PTR Answer(HWND hwnd, UINT message, LRESULT result);
  DECLARE_MESSAGE_MAP()
};

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  explicit CPropertyPage(UINT templateId = 0) : CDialog(templateId) {}
  PROPSHEETPAGEA m_psp = {};
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Filled when the page is added to a sheet.
  void Prepare();

 protected:
  static INT_PTR CALLBACK AfxPageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  void AddPage(CPropertyPage* page) { m_pages.push_back(page); }
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  virtual INT_PTR DoModal();
  PROPSHEETHEADERA m_psh = {};

 private:
  CString m_strCaption;
  CWnd* m_pParentWnd;
  std::vector<CPropertyPage*> m_pages;
};

class CFileDialog {
 public:
  CFileDialog(BOOL open, const char* defExt = nullptr, const char* fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
              CWnd* parent = nullptr);
  virtual ~CFileDialog() = default;
  INT_PTR DoModal();
  CString GetPathName() const { return CString(m_szFile); }
  OPENFILENAMEA m_ofn = {};

 private:
  BOOL m_bOpen;
  CString m_strDefExt, m_strFilter;
  char m_szFile[MAX_PATH] = {};
};

class CFontDialog {
 public:
  explicit CFontDialog(const LOGFONTA* initial = nullptr, DWORD flags = CF_SCREENFONTS | CF_EFFECTS,
                       CWnd* parent = nullptr);
  INT_PTR DoModal();
  CHOOSEFONTA m_cf = {};
  LOGFONTA m_lf = {};
};

// Adds the template's initial list entries to its controls.
void ExecuteDlgInit(HWND dlg, UINT templateId);

int AfxMessageBox(const char* text, UINT type = MB_OK);
int AfxMessageBox(UINT textId, UINT type = MB_OK);
