/*
 * Loads a TIFF file into a movable packed DIB, paints it and saves it as BMP. Read fetches the
 * whole file into memory and lets the tiff functions check and convert it; the later steps use
 * only hDib, which stays NULL after any failure. GetTifHeadInfo goes back to the file through the
 * kept name instead.
 */
#include "HiTiff.h"

#include <string.h>

#include <exception>
#include <vector>

#include "DibLayout.h"
#include "DibUtil.h"
#include "TiffParse.h"

namespace {

// The whole file, or nothing when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const char* name) {
  std::vector<uint8_t> data;
  if (name == NULL) return data;
  HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return data;
  DWORD high = 0;
  DWORD length = GetFileSize(file, &high);
  if (length != INVALID_FILE_SIZE && high == 0 && length < 0x7FFFFFFF) {
    // Allocation failure is caught here so that control still reaches CloseHandle.
    try {
      data.resize(length);
      if (length > 0 && !bitonal::ReadChunked(file, data.data(), length)) data.clear();
    } catch (const std::exception&) {
      data.clear();
    }
  }
  CloseHandle(file);
  return data;
}

}  // namespace

HiTiff::HiTiff() : fileName(NULL), hDib(NULL) {}

HiTiff::~HiTiff() {
  delete[] fileName;
  if (hDib != NULL) GlobalFree(hDib);
}

HiTiff& HiTiff::operator=(const HiTiff& source) {
  fileName = source.fileName;
  hDib = source.hDib;
  return *this;
}

void HiTiff::Read(const char* name) {
  delete[] fileName;
  fileName = NULL;
  if (hDib != NULL) GlobalFree(hDib);
  hDib = NULL;
  if (name == NULL) return;
  fileName = new char[strlen(name) + 1];
  strcpy(fileName, name);
  // The name is kept even if the picture is refused, so GetTifHeadInfo can still report the tags.
  std::vector<uint8_t> data = ReadWholeFile(fileName);
  std::vector<uint8_t> packed;
  try {
    if (data.empty() || !tiff::BuildDib(data.data(), data.size(), &packed)) return;
  } catch (const std::exception&) {
    return;
  }
  hDib = GlobalAlloc(GMEM_MOVEABLE, packed.size());
  if (hDib == NULL) return;
  memcpy(GlobalLock(hDib), packed.data(), packed.size());
  GlobalUnlock(hDib);
}

TIFFInfo HiTiff::GetTifHeadInfo() {
  TIFFInfo info = {};
  std::vector<uint8_t> data = ReadWholeFile(fileName);
  // ParseInfo clears the result before it checks the size, so an empty buffer gives all zeros.
  tiff::ParseInfo(data.data(), data.size(), &info);
  return info;
}

void HiTiff::Show(HDC dc, RECT rect) {
  if (hDib == NULL) return;
  void* dib = GlobalLock(hDib);
  RECT source = {0, 0, LONG(bitonal::DibWidthOf(dib)), LONG(bitonal::DibHeightOf(dib))};
  GlobalUnlock(hDib);
  bitonal::PaintDib(dc, &rect, hDib, &source);
}

void HiTiff::SaveAsBmp(const char* path) {
  if (path == NULL || hDib == NULL) return;
  BITMAPINFOHEADER* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDib));
  // 1, 4 and 8 bits give 2, 16 and 256 colours; 24-bit pictures have no table.
  DWORD entries = header->biBitCount == 24 ? 0 : 1u << header->biBitCount;
  // Computed because BuildDib leaves the header's image size at 0.
  DWORD size =
      40 + 4 * entries + DWORD(dib::Stride(header->biWidth, header->biBitCount)) * header->biHeight;
  // Pixels start after the 14-byte file header, the 40-byte info header and the colour table: 62
  // for a bilevel picture.
  BITMAPFILEHEADER fileHeader = {dib::kBmType, size + 14, 0, 0, 4 * entries + 54};
  HANDLE file =
      CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    if (WriteFile(file, &fileHeader, sizeof fileHeader, &written, NULL))
      WriteFile(file, header, size, &written, NULL);
    CloseHandle(file);
  }
  GlobalUnlock(hDib);
}
