// The recognition hand-off: the selected picture goes to the outside
// recognition program as a 1-bit "Image.bmp" in the "OCR" folder beside
// the viewer; the text it writes to "Image.txt" is shown in the result
// dialog. The viewer waits for the program and does not respond meanwhile.
#include <stdio.h>
#include <string.h>

#include <cstdint>
#include <vector>

#include "LumireadApp.h"
#include "LumireadView.h"
#include "MonoBitmap.h"
#include "OCRText.h"
#include "resource.h"

namespace {

// Pictures beyond this many pixels are not written (no selection of a
// page comes near it).
const unsigned long long kMaxPixels = 64ull << 20;

// Runs the program until it ends; false when it cannot be started.
bool RunAndWait(const CString& program, const CString& commandLine, const CString& folder,
                DWORD* exitCode) {
  std::vector<char> line(commandLine.GetLength() + 1);
  memcpy(line.data(), static_cast<const char*>(commandLine), line.size());
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!::CreateProcessA(program, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        folder, &startup, &process))
    return false;
  ::WaitForSingleObject(process.hProcess, INFINITE);
  if (!::GetExitCodeProcess(process.hProcess, exitCode)) *exitCode = 1;
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return true;
}

}  // namespace

void CLumireadView::OnUpdateRecognize(CCmdUI* ui) {
  ui->Enable(!m_rcSelect.IsRectEmpty() && m_nTool == kImage);
}

void CLumireadView::OnRecognize() {
  const CString& appDir = static_cast<CLumireadApp*>(AfxGetApp())->m_strAppDir;
  CString folder = appDir + "OCR";
  CString image = appDir + "OCR\\Image.bmp", text = appDir + "OCR\\Image.txt";
  CString program = appDir + "OCR\\OCR.EXE";
  // Started by its full path, which the command line also quotes.
  CString commandLine = "\"" + program + "\" Image.bmp Image.txt";

  UINT error = 0;
  HBITMAP bitmap = GetSelectionBitmap();
  if (!bitmap || !SaveBitmapFile(bitmap, image)) error = IDS_SAVE_IMAGE_ERROR;
  if (bitmap) ::DeleteObject(bitmap);
  // An old result is never shown.
  if (!error && !::DeleteFileA(text) && ::GetFileAttributesA(text) != INVALID_FILE_ATTRIBUTES)
    error = IDS_SAVE_IMAGE_ERROR;
  DWORD exitCode = 0;
  if (!error && !RunAndWait(program, commandLine, folder, &exitCode)) error = IDS_SAVE_IMAGE_ERROR;
  if (!error && exitCode != 0) error = IDS_RECOGNITION_ERROR;
  if (error) {
    CString message;
    message.LoadString(error);
    MessageBox(message, nullptr, MB_OK | MB_ICONERROR);
    return;
  }
  COCRText dlg(this);
  dlg.LoadText(text);
  dlg.DoModal();
}

// The pixels come from the system's conversion of the bitmap through the
// window's device context; our own rule makes them black and white.
BOOL CLumireadView::SaveBitmapFile(HBITMAP bitmap, const char* path) {
  BITMAP info = {};
  if (!::GetObjectA(bitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
    return FALSE;
  BITMAPINFO request = {};
  request.bmiHeader.biSize = sizeof(request.bmiHeader);
  request.bmiHeader.biWidth = info.bmWidth;
  request.bmiHeader.biHeight = -info.bmHeight;  // top row first
  request.bmiHeader.biPlanes = 1;
  request.bmiHeader.biBitCount = 32;
  request.bmiHeader.biCompression = BI_RGB;
  unsigned long long count = static_cast<unsigned long long>(info.bmWidth) *
                             static_cast<unsigned long long>(info.bmHeight);
  if (count > kMaxPixels) return FALSE;
  std::vector<uint32_t> pixels(static_cast<size_t>(count));
  CClientDC dc(this);
  if (!dc.m_hDC || ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(),
                               &request, DIB_RGB_COLORS) != info.bmHeight)
    return FALSE;
  std::vector<uint8_t> file = monobitmap::Encode(pixels.data(), info.bmWidth, info.bmHeight);
  if (file.empty()) return FALSE;
  FILE* f = fopen(path, "wb");
  if (!f) return FALSE;
  bool written = fwrite(file.data(), file.size(), 1, f) == 1;
  return fclose(f) == 0 && written;
}
