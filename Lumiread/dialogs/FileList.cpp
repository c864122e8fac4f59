/*
 * Fills a three-column list with the name and version of each record in the application's file
 * version table when the dialog opens.
 */
#include "FileList.h"

#include "LumireadApp.h"
#include "resource.h"

CFileList::CFileList(CWnd* parent) : CDialog(IDD_FILELIST, parent) {}

void CFileList::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_FILE_LIST, m_list); }

BOOL CFileList::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_list to its control, so it must come
  // before the first use of m_list.
  CDialog::OnInitDialog();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_TRACKSELECT |
                          LVS_EX_FULLROWSELECT | LVS_EX_TWOCLICKACTIVATE | LVS_EX_UNDERLINECOLD);
  CString heading;
  heading.LoadString(IDS_COLUMN_NAME);
  m_list.InsertColumn(0, heading, LVCFMT_LEFT, 85);
  heading.LoadString(IDS_COLUMN_VERSION);
  m_list.InsertColumn(1, heading, LVCFMT_LEFT, 110);
  heading.LoadString(IDS_COLUMN_DESCRIPTION);
  m_list.InsertColumn(2, heading, LVCFMT_LEFT, 120);
  m_list.SetBkColor(RGB(255, 255, 204));
  m_list.SetTextBkColor(RGB(255, 255, 204));
  int count = 0;
  const FileVersionRecord* table =
      static_cast<CLumireadApp*>(AfxGetApp())->GetFileVersionTable(&count);
  // A null table leaves the list empty.
  for (int i = 0; table && i < count; ++i) {
    const FileVersionRecord& r = table[i];
    m_list.InsertItem(i, r.fileName);
    CString version;
    // The numbers 2, 1, 0 and 35 show as "2.1.0 Build 35".
    version.Format("%d.%d.%d Build %d", r.fileVersion[0], r.fileVersion[1], r.fileVersion[2],
                   r.fileVersion[3]);
    m_list.SetItemText(i, 1, version);
  }
  return TRUE;
}
