// The recognition result: the text the recognition program wrote, with
// copy to the clipboard and save to a file.
#pragma once

#include "Framework.h"

class COCRText : public CDialog {
  DECLARE_DYNAMIC(COCRText)
 public:
  explicit COCRText(CWnd* parent = nullptr);

  CString m_strText;  // as loaded; edits in the box are not kept

  // Fills m_strText from the file, NUL bytes shown as spaces; a file that
  // does not open leaves the text empty.
  void LoadText(const char* path);
  // Puts m_strText on the clipboard as CF_TEXT.
  void CopyText();
  // Writes m_strText without a terminating NUL; FALSE when the file cannot
  // be created.
  BOOL SaveText(const char* path) const;

  void DoDataExchange(CDataExchange* dx) override;

 protected:
  void OnCopy();
  void OnSave();
  DECLARE_MESSAGE_MAP()
};
