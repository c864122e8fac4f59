/*
 * Runs modal dialogs, property sheets and the common file and font dialogs, and moves data between
 * controls and variables. DoModal passes the object's pointer to Windows, and the dialog procedure
 * attaches it to the window on WM_INITDIALOG, fills lists from the resource and calls
 * OnInitDialog. UpdateData(FALSE) then loads the controls, and OnOK closes the dialog only if
 * UpdateData(TRUE) succeeds. Property pages share this path through a small adapter procedure.
 */
#include "Dialog.h"

#include <stdio.h>
#include <stdlib.h>

#include "App.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

// ---- data exchange

HWND CDataExchange::PrepareCtrl(int id) {
  m_hLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  return m_hLastControl;
}

// Always throws, so the exchanges after a failed one are skipped. The focus moves only while
// saving, when the user has input to correct.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hLastControl) {
    ::SetFocus(m_hLastControl);
    ::SendMessageA(m_hLastControl, EM_SETSEL, 0, -1);
  }
  throw Failure();
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // Subclassing happens on the first exchange only; later passes find the window already attached.
  if (control.m_hWnd) return;
  HWND h = dx->PrepareCtrl(id);
  if (!h || !control.SubclassWindow(h)) dx->Fail();
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    CWnd::FromHandle(h)->GetWindowText(value);
  } else {
    ::SetWindowTextA(h, value);
  }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    CString text;
    CWnd::FromHandle(h)->GetWindowText(text);
    char* end = nullptr;
    long v = strtol(text, &end, 10);
    while (end && *end == ' ') ++end;
    // After trailing spaces are skipped, parsing must have reached the end: "12 " passes, while
    // "12a" and empty text fail.
    if (text.IsEmpty() || !end || *end) {
      AfxMessageBox("请输入一个整数。", MB_ICONEXCLAMATION);
      dx->Fail();
    }
    value = static_cast<int>(v);
  } else {
    char buf[16];
    snprintf(buf, sizeof(buf), "%d", value);
    ::SetWindowTextA(h, buf);
  }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessageA(h, BM_GETCHECK, 0, 0));
  } else {
    ::SendMessageA(h, BM_SETCHECK, value, 0);
  }
}

void DDX_Radio(CDataExchange* dx, int id, int& index) {
  HWND first = dx->PrepareCtrl(id);
  // Stays -1 when no button in the group is checked.
  if (dx->m_bSaveAndValidate) index = -1;
  // The group: the first button and the ones after it up to the next WS_GROUP.
  int i = 0;
  // Indexes follow the window order of siblings, so the third button gives 2. Each sibling before
  // the next WS_GROUP takes an index, including one that is not a radio button.
  for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT), ++i) {
    if (h != first && (::GetWindowLongA(h, GWL_STYLE) & WS_GROUP)) break;
    if (dx->m_bSaveAndValidate) {
      if (::SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED) index = i;
    } else {
      ::SendMessageA(h, BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
}

// An index of -1 stands for no selection in both directions.
void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    index = static_cast<int>(::SendMessageA(h, CB_GETCURSEL, 0, 0));
  } else {
    ::SendMessageA(h, CB_SETCURSEL, index, 0);
  }
}

// Loading selects the first list item that begins with the value, and puts the value into the edit
// field if there is none.
void DDX_CBString(CDataExchange* dx, int id, CString& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    CWnd::FromHandle(h)->GetWindowText(value);
  } else if (::SendMessageA(h, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(static_cast<const char*>(value))) == CB_ERR) {
    ::SetWindowTextA(h, value);
  }
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
  if (dx->m_bSaveAndValidate) {
    if (value.GetLength() > maxChars) {
      CString text;
      text.Format("输入内容不能超过 %d 个字符。", maxChars);
      AfxMessageBox(text, MB_ICONEXCLAMATION);
      dx->Fail();
    }
  }
}

// ---- dialogs

INT_PTR CDialog::Answer(HWND hwnd, UINT message, LRESULT result) {
  // For these messages Windows reads the dialog procedure's return value itself, such as a brush.
  // Other results go through DWLP_MSGRESULT, with TRUE meaning handled.
  if ((message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG)
    return result;
  ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
  return TRUE;
}

// Fills lists from the template's initial data (resource type 240):
// control id, message, length, UTF-8 text; a zero id ends it.
void ExecuteDlgInit(HWND dlg, UINT templateId) {
  HINSTANCE inst = AfxGetResourceHandle();
  HRSRC res = ::FindResourceA(inst, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(240));
  if (!res) return;
  DWORD size = ::SizeofResource(inst, res);
  const BYTE* p = static_cast<const BYTE*>(::LockResource(::LoadResource(inst, res)));
  const BYTE* end = p ? p + size : nullptr;
  while (p && end - p >= 8) {
    WORD id = *reinterpret_cast<const WORD*>(p);
    WORD msg = *reinterpret_cast<const WORD*>(p + 2);
    DWORD len = *reinterpret_cast<const DWORD*>(p + 4);
    p += 8;
    // The length is checked against the bytes left before the text is read. A record with 4 bytes
    // of text takes 12 bytes in all.
    if (id == 0 || len > static_cast<DWORD>(end - p)) break;
    wchar_t wide[256];
    int n = ::MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(p),
                                  static_cast<int>(len), wide, 255);
    // The conversion gets an explicit length and adds no terminator, so the zero fill and the
    // reserved last byte end the string.
    char text[512] = {};
    ::WideCharToMultiByte(CP_ACP, 0, wide, n, text, sizeof(text) - 1, nullptr, nullptr);
    // 0x0403 is the old number of CB_ADDSTRING, 0x0401 of LB_ADDSTRING.
    UINT add = msg == 0x0403 ? CB_ADDSTRING : msg == 0x0401 ? LB_ADDSTRING : msg;
    ::SendDlgItemMessageA(dlg, id, add, 0, reinterpret_cast<LPARAM>(text));
    p += len;
  }
}

INT_PTR CALLBACK CDialog::AfxDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CDialog* dlg = static_cast<CDialog*>(FromHandlePermanent(hwnd));
  if (message == WM_INITDIALOG) {
    dlg = reinterpret_cast<CDialog*>(lParam);
    dlg->Attach(hwnd);
    // Lists must be filled before OnInitDialog, whose data exchange may select an item in them.
    ExecuteDlgInit(hwnd, dlg->m_nIDTemplate);
    BOOL focus = TRUE;
    // Exceptions must not cross the Windows callback. After one, focus stays TRUE and Windows sets
    // the default focus.
    try {
      focus = dlg->OnInitDialog();
    } catch (...) {
      TRACE("exception in OnInitDialog\n");
    }
    return focus;
  }
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no object is attached yet.
  if (!dlg) return FALSE;
  LRESULT r = 0;
  BOOL handled = FALSE;
  try {
    handled = dlg->OnWndMsg(message, wParam, lParam, &r);
  } catch (...) {
    TRACE("exception in dialog procedure, message %u\n", message);
  }
  // WM_NCDESTROY is the window's last message, so the object lets go of the handle only after
  // handling it.
  if (message == WM_NCDESTROY) dlg->Detach();
  return handled ? Answer(hwnd, message, r) : FALSE;
}

INT_PTR CDialog::DoModal() {
  HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  if (!parent && AfxGetMainWnd()) parent = AfxGetMainWnd()->m_hWnd;
  // Blocks until the dialog ends; a dialog that can't be created gives 0 or -1 instead of a button
  // id.
  return ::DialogBoxParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDTemplate), parent,
                           AfxDlgProc, reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// ---- property sheets

void CPropertyPage::Prepare() {
  m_psp.dwSize = sizeof(m_psp);
  m_psp.dwFlags = PSP_DEFAULT;
  m_psp.hInstance = AfxGetResourceHandle();
  m_psp.pszTemplate = MAKEINTRESOURCEA(m_nIDTemplate);
  m_psp.pfnDlgProc = AfxPageProc;
  m_psp.lParam = reinterpret_cast<LPARAM>(this);
}

INT_PTR CALLBACK CPropertyPage::AfxPageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* psp = reinterpret_cast<PROPSHEETPAGEA*>(lParam);
    // A page receives its PROPSHEETPAGE here, while AfxDlgProc expects the object pointer that
    // Prepare stored in lParam. It is read back as a CDialog*, so that base must stay at offset
    // zero.
    lParam = psp->lParam;
  }
  return AfxDlgProc(hwnd, message, wParam, lParam);
}

BOOL CPropertyPage::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  NMHDR* nm = reinterpret_cast<NMHDR*>(lParam);
  switch (nm->code) {
    // Sent when the user leaves the page and also on OK, so the data is already saved by the time
    // PSN_APPLY arrives.
    case PSN_KILLACTIVE:
      *result = UpdateData(TRUE) ? FALSE : TRUE;  // TRUE keeps the page
      return TRUE;
    case PSN_APPLY:
      *result = PSNRET_NOERROR;
      return TRUE;
    default:
      return CDialog::OnNotify(wParam, lParam, result);
  }
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT) : m_pParentWnd(parent) {
  m_strCaption.LoadString(captionId);
}

INT_PTR CPropertySheet::DoModal() {
  std::vector<PROPSHEETPAGEA> pages;
  for (CPropertyPage* p : m_pages) {
    // Prepare must run before the copy, because PropertySheetA reads the copies in the contiguous
    // array.
    p->Prepare();
    pages.push_back(p->m_psp);
  }
  m_psh.dwSize = sizeof(m_psh);
  m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW;
  m_psh.hwndParent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  m_psh.hInstance = AfxGetResourceHandle();
  m_psh.pszCaption = m_strCaption;
  m_psh.nPages = static_cast<UINT>(pages.size());
  m_psh.ppsp = pages.data();
  INT_PTR r = ::PropertySheetA(&m_psh);
  // Both 0 and the error value -1 become IDCANCEL.
  return r > 0 ? IDOK : IDCANCEL;
}

// ---- common dialogs

CFileDialog::CFileDialog(BOOL open, const char* defExt, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : m_bOpen(open), m_strDefExt(defExt), m_strFilter(filter) {
  if (fileName) lstrcpynA(m_szFile, fileName, sizeof(m_szFile));
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.hwndOwner = parent ? parent->m_hWnd : nullptr;
  m_ofn.hInstance = AfxGetResourceHandle();
  // The structure points into this object's own members, so the object must stay in place until
  // DoModal has returned.
  m_ofn.lpstrFile = m_szFile;
  m_ofn.nMaxFile = sizeof(m_szFile);
  m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
  if (defExt) m_ofn.lpstrDefExt = m_strDefExt;
  if (filter) {
    // "a|b|c|d||" becomes "a\0b\0c\0d\0\0".
    char* p = m_strFilter.GetBuffer(m_strFilter.GetLength() + 1);
    for (; *p; ++p)
      if (*p == '|') *p = 0;
    m_ofn.lpstrFilter = m_strFilter;
  }
}

INT_PTR CFileDialog::DoModal() {
  // Looks up the main window at this late point, so the dialog object may be constructed before
  // that window exists.
  if (!m_ofn.hwndOwner && AfxGetMainWnd()) m_ofn.hwndOwner = AfxGetMainWnd()->m_hWnd;
  BOOL ok = m_bOpen ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
  return ok ? IDOK : IDCANCEL;
}

CFontDialog::CFontDialog(const LOGFONTA* initial, DWORD flags, CWnd* parent) {
  if (initial) m_lf = *initial;
  m_cf.lStructSize = sizeof(m_cf);
  m_cf.hwndOwner = parent ? parent->m_hWnd : nullptr;
  m_cf.lpLogFont = &m_lf;
  // Without this flag the dialog ignores the font in m_lf when it opens.
  m_cf.Flags = flags | (initial ? CF_INITTOLOGFONTSTRUCT : 0);
}

INT_PTR CFontDialog::DoModal() { return ::ChooseFontA(&m_cf) ? IDOK : IDCANCEL; }

int AfxMessageBox(const char* text, UINT type) {
  CWnd* main = AfxGetMainWnd();
  return ::MessageBoxA(main ? main->m_hWnd : nullptr, text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT textId, UINT type) {
  CString text;
  text.LoadString(textId);
  return AfxMessageBox(text, type);
}
