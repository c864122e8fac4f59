/*
 * Sets up a property sheet with a general and a network page, and moves their values between
 * controls and members. The pages are members of the sheet, so the pointers given to AddPage stay
 * valid as long as it does.
 */
#include "OptionS.h"

#include "resource.h"

IMPLEMENT_DYNCREATE(COptionP1, CPropertyPage)
IMPLEMENT_DYNCREATE(COptionP2, CPropertyPage)
IMPLEMENT_DYNCREATE(COptionP3, CPropertyPage)

BEGIN_MESSAGE_MAP(COptionP1, CPropertyPage)
ON_BN_CLICKED(IDC_FONT_DOUBLE_PICK, OnPickFont)
ON_BN_CLICKED(IDC_FONT_SINGLE_PICK, OnPickFont)
ON_BN_CLICKED(IDC_PAGE_CACHE, OnPageCache)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(COptionP2, CPropertyPage)
ON_BN_CLICKED(IDC_PICK_FOLDER, OnPickFolder)
END_MESSAGE_MAP()

COptionP1::COptionP1() : CPropertyPage(IDD_OPTION_GENERAL) {}

void COptionP1::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, IDC_SMOOTHING, m_bSmoothing);
  DDX_Check(dx, IDC_PAGE_CACHE, m_bUsePageCache);
  DDX_Check(dx, IDC_NO_IMAGE_CACHE, m_bNoImageCache);
}

BOOL COptionP1::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  ::SendDlgItemMessageA(m_hWnd, IDC_DEFAULT_ZOOM, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  return TRUE;
}

void COptionP1::OnPickFont() {
  // The choice is not kept.
  CFontDialog dlg(nullptr, CF_SCREENFONTS | CF_EFFECTS, this);
  dlg.DoModal();
}

void COptionP1::OnPageCache() {
  // The click has changed only the check box, so the members are refreshed first; otherwise the
  // image cache box would follow the old state.
  UpdateData(TRUE);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_NO_IMAGE_CACHE), m_bUsePageCache != 0);
}

COptionP2::COptionP2() : CPropertyPage(IDD_OPTION_NETWORK) {}

void COptionP2::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_DOWNLOAD_FOLDER, m_strDownloadFolder);
  DDX_Text(dx, IDC_PORT, m_nPort);
  // The position in the list is stored, not the text, so the order of the entries matters.
  DDX_CBIndex(dx, IDC_PROTOCOL, m_nProtocol);
}

void COptionP2::OnPickFolder() {
  CString folder = BrowseForFolder();
  if (folder.IsEmpty()) return;
  // Member and box change together, so a later exchange in either direction keeps the folder.
  m_strDownloadFolder = folder;
  SetDlgItemText(IDC_DOWNLOAD_FOLDER, folder);
}

COptionP3::COptionP3() : CPropertyPage(IDD_OPTION_TUNING) {}

COptionS::COptionS(CWnd* parent) : CPropertySheet(IDS_OPTIONS_CAPTION, parent) {
  AddPage(&m_page1);
  AddPage(&m_page2);
}
