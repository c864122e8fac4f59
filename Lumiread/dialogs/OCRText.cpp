/*
 * Holds a recognised text in m_strText, which LoadText fills, the dialog shows, and CopyText and
 * SaveText hand on. LoadText has to run before the dialog opens, because the box gets its text
 * when the dialog initialises.
 */
#include "OCRText.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>

#include "resource.h"

IMPLEMENT_DYNAMIC(COCRText, CDialog)

BEGIN_MESSAGE_MAP(COCRText, CDialog)
ON_BN_CLICKED(IDC_OCR_COPY, OnCopy)
ON_BN_CLICKED(IDC_OCR_SAVE, OnSave)
END_MESSAGE_MAP()

COCRText::COCRText(CWnd* parent) : CDialog(IDD_OCRTEXT, parent) {}

void COCRText::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_OCR_TEXT, m_strText); }

void COCRText::LoadText(const char* path) {
  m_strText.Empty();
  FILE* f = fopen(path, "rb");
  if (!f) return;
  fseek(f, 0, SEEK_END);
  long length = ftell(f);
  fseek(f, 0, SEEK_SET);
  // ftell gives -1 on failure, which leaves the text empty, and the upper bound keeps the length
  // plus 128 within an int.
  if (length > 0 && length <= INT_MAX - 128) {
    char* buffer = m_strText.GetBuffer(static_cast<int>(length) + 128);
    size_t got = fread(buffer, 1, static_cast<size_t>(length), f);
    for (size_t i = 0; i < got; ++i)
      if (buffer[i] == '\0') buffer[i] = ' ';
    m_strText.ReleaseBuffer(static_cast<int>(got));
  }
  fclose(f);
}

void COCRText::CopyText() {
  if (!::OpenClipboard(m_hWnd)) return;
  ::EmptyClipboard();
  size_t length = static_cast<size_t>(m_strText.GetLength());
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, length + 8);
  if (memory) {
    char* text = static_cast<char*>(::GlobalLock(memory));
    memcpy(text, static_cast<const char*>(m_strText), length + 1);
    ::GlobalUnlock(memory);
    // After success the clipboard owns the memory, so it is freed here only when the hand-over
    // fails.
    if (!::SetClipboardData(CF_TEXT, memory)) ::GlobalFree(memory);
  }
  ::CloseClipboard();
}

BOOL COCRText::SaveText(const char* path) const {
  FILE* f = fopen(path, "wb");
  if (!f) return FALSE;
  size_t length = static_cast<size_t>(m_strText.GetLength());
  size_t written = fwrite(static_cast<const char*>(m_strText), 1, length, f);
  // fclose comes first so that the file is closed even after a short write, and its result counts
  // because buffered bytes may fail only then.
  return fclose(f) == 0 && written == length;
}

void COCRText::OnCopy() { CopyText(); }

void COCRText::OnSave() {
  CFileDialog dlg(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "文本文件(*.txt)|*.txt|", this);
  if (dlg.DoModal() == IDOK) SaveText(dlg.GetPathName());
}
