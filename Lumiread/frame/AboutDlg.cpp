/*
 * Fills the about box when it opens and paints it white. The constructor makes the brush and loads
 * the icon, OnInitDialog binds the controls and sets their texts, and the two paint handlers give
 * dialog and controls the same background.
 */
#include "AboutDlg.h"

#include "FileList.h"
#include "LumireadApp.h"
#include "resource.h"

namespace {
const char kWebAddress[] = "http://www.norvane.com/";
const char kMailAddress[] = "mailto:support@norvane.com";
}  // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_WM_CTLCOLOR()
ON_WM_ERASEBKGND()
ON_BN_CLICKED(IDC_FILE_INFO, OnFileInfo)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {
  m_brush.CreateSolidBrush(RGB(255, 255, 255));
  m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

CAboutDlg::~CAboutDlg() { m_brush.DeleteObject(); }

void CAboutDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_FILE_INFO, m_btnFileInfo);
  DDX_Control(dx, IDOK, m_btnOK);
  DDX_Control(dx, IDC_WEBLINK, m_linkWeb);
  DDX_Control(dx, IDC_MAILLINK, m_linkMail);
}

BOOL CAboutDlg::OnInitDialog() {
  // The base class runs DoDataExchange, which attaches the button and link members to their
  // controls; they can't be used before this call.
  CDialog::OnInitDialog();
  ::SetClassLongPtrA(m_hWnd, GCLP_HICON, reinterpret_cast<LONG_PTR>(m_hIcon));
  m_linkWeb.SetURL(kWebAddress);
  m_linkWeb.SetWindowText("www.norvane.com");
  m_linkMail.SetURL(kMailAddress);
  const COLORREF black = RGB(0, 0, 0);
  m_linkWeb.SetColours(black, black, black);
  m_linkMail.SetColours(black, black, black);
  // Parts that GetFileVersion doesn't write stay 0. The values 3, 1, 2, 45 show as "3.1.2 Build
  // 45".
  int version[4] = {0, 0, 0, 0};
  auto* app = static_cast<CLumireadApp*>(AfxGetApp());
  GetFileVersion(app->m_strModulePath, version);
  CString text;
  text.Format("%d.%d.%d Build %d", version[0], version[1], version[2], version[3]);
  SetDlgItemText(IDC_VERSION, text);
  SetDlgItemText(IDC_PRODUCT_ID, GetProductGUID());
  m_btnFileInfo.SetFlat(FALSE);
  m_btnOK.SetFlat(FALSE);
  return TRUE;
}

HBRUSH CAboutDlg::OnCtlColor(CDC* dc, CWnd*, UINT type) {
  // Without this, static texts would fill their background with the device context's own colour
  // over the white brush.
  if (type == CTLCOLOR_STATIC) dc->SetBkMode(TRANSPARENT);
  return m_brush;
}

BOOL CAboutDlg::OnEraseBkgnd(CDC* dc) {
  CRect r;
  GetClientRect(&r);
  dc->FillSolidRect(&r, RGB(255, 255, 255));
  return TRUE;
}

void CAboutDlg::OnFileInfo() {
  CFileList dlg(this);
  dlg.DoModal();
}
