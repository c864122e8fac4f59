/*
 * Loads, creates, copies and saves one packed DIB in a movable global block that stays locked
 * while the object holds it, so that bih and bits work as plain pointers. The file loaders prepare
 * a block first and hand it to ReplaceBlock, which frees the old one; geometry, dataSize and the
 * file header are filled in afterwards. They finish with CalibrateColor, which needs dataSize. Row
 * counts for saving, clearing and inverting are cut to the real block size by BoundedToBlock.
 */
#include "Image.h"

#include <io.h>
#include <string.h>

#include <exception>
#include <vector>

#include "DibLayout.h"
#include "DibUtil.h"
#include "HiTiff.h"

namespace {

void SetFileHeader(BITMAPFILEHEADER* header, DWORD size, DWORD rowOffset) {
  header->bfType = dib::kBmType;
  header->bfSize = size;
  header->bfReserved1 = header->bfReserved2 = 0;
  header->bfOffBits = rowOffset;
}

BOOL WriteAll(HANDLE file, const void* data, DWORD count) {
  DWORD written = 0;
  return WriteFile(file, data, count, &written, NULL) && written == count;
}

}  // namespace

CImage::CImage()
    : bits(NULL),
      fileName(NULL),
      bih(NULL),
      hDib(NULL),
      hZoom(NULL),
      hPalette(NULL),
      dataSize(0),
      width(0),
      height(0),
      bytesPerLine(0),
      zoomRatio(0),
      fileHeader() {}

CImage::CImage(const char* name) : CImage() {
  if (name != NULL) {
    fileName = new char[strlen(name) + 1];
    strcpy(fileName, name);
  }
}

CImage::CImage(unsigned short h, unsigned short w) : CImage() {
  width = w;
  height = h;
  // Rows are padded to whole 32-bit words: width 100 gives 131 / 32 = 4 words, 16 bytes.
  bytesPerLine = (width + 31) / 32 * 4;
  dataSize = DWORD(height) * bytesPerLine;
  hDib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, dataSize + 48);
  // On failure the geometry stays set while bih and bits are NULL, so test the pointers and not
  // the size.
  if (hDib == NULL) return;
  bih = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDib));
  bitonal::InitDibHeader(bih, width, height, 1);
  bih->biSizeImage = 0;
  bih->biXPelsPerMeter = bih->biYPelsPerMeter = 300;
  RGBQUAD* table = reinterpret_cast<RGBQUAD*>(bih + 1);
  // Entry 0 is white, so the zeroed rows show as a blank white page.
  table[0].rgbBlue = table[0].rgbGreen = table[0].rgbRed = 255;
  bits = reinterpret_cast<BYTE*>(table + 2);
  SetFileHeader(&fileHeader, dataSize + 62, 62);
}

// The twin gets its own block; the file name, palette and grey reduction stay NULL.
CImage::CImage(CImage& source) : CImage() {
  fileHeader = source.fileHeader;
  width = source.width;
  height = source.height;
  bytesPerLine = source.bytesPerLine;
  dataSize = DWORD(height) * bytesPerLine;
  if (source.bih == NULL) return;
  DWORD head = sizeof(BITMAPINFOHEADER) + source.GetPalSize();
  hDib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, dataSize + head);
  if (hDib == NULL) return;
  bih = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDib));
  memcpy(bih, source.bih, head);
  bits = reinterpret_cast<BYTE*>(bih) + head;
}

CImage::~CImage() {
  if (hDib != NULL) {
    GlobalUnlock(hDib);
    GlobalFree(hDib);
  }
  if (hZoom != NULL) {
    GlobalUnlock(hZoom);
    GlobalFree(hZoom);
  }
  delete[] fileName;
  if (hPalette != NULL) DeleteObject(hPalette);
}

CImage& CImage::operator=(const CImage& source) {
  memcpy(static_cast<void*>(this), &source, sizeof *this);
  return *this;
}

// Passing NULL leaves the image without pixels. Width, height, stride and dataSize are not
// touched, so the caller must set them for the new block before the rows are used.
void CImage::ReplaceBlock(HGLOBAL block) {
  if (hDib != NULL) {
    GlobalUnlock(hDib);
    GlobalFree(hDib);
  }
  // A grey reduction of the old pixels must not be painted for the new ones.
  if (hZoom != NULL) {
    GlobalFree(hZoom);
    hZoom = NULL;
  }
  zoomRatio = 0;
  hDib = block;
  bih = block ? static_cast<BITMAPINFOHEADER*>(GlobalLock(block)) : NULL;
  bits = bih ? bitonal::DibBitsPtr(bih) : NULL;
}

// GlobalSize gives the real extent: with bits 48 bytes into a 1000-byte block, a count of 2000
// becomes 952. Without a block or rows the result is 0, so loops and writes over it do nothing.
DWORD CImage::BoundedToBlock(DWORD count) {
  if (hDib == NULL || bits == NULL) return 0;
  SIZE_T room = GlobalSize(hDib) - SIZE_T(bits - reinterpret_cast<BYTE*>(bih));
  return count < room ? count : DWORD(room);
}

int CImage::Load() {
  if (fileName == NULL) return 0;
  // The extension with its dot, when the last name part has one.
  const char* ext = strrchr(fileName, '.');
  // The last dot may sit in a folder name: in C:\scans.old\page a backslash follows it, so the
  // name has no extension and is read as TIFF.
  if (ext != NULL && strpbrk(ext, "\\/:") != NULL) ext = NULL;
  if (ext != NULL && (_stricmp(ext, ".BMP") == 0 || _stricmp(ext, ".HAI") == 0)) return LoadBMP();
  return LoadTIFF();
}

// The file is checked and converted before ReplaceBlock runs, so a failed load keeps the picture
// held before.
int CImage::LoadBMP() {
  if (fileName == NULL) return 0;
  HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return 0;
  BITMAPFILEHEADER header;
  // The block may be larger than asked for; the file length counts.
  SIZE_T size = GetFileSize(file, NULL) - sizeof header;
  HGLOBAL block = bitonal::LoadDibFromFile(file, &header);
  CloseHandle(file);
  if (block == NULL) return 0;
  const uint8_t* raw = static_cast<const uint8_t*>(GlobalLock(block));
  bool valid = dib::CheckBmpBlock(raw, size);
  std::vector<uint8_t> converted;
  try {
    if (valid && *reinterpret_cast<const DWORD*>(raw) == sizeof(BITMAPCOREHEADER))
      converted = dib::ToInfoHeaderDib(raw, size);
  } catch (const std::exception&) {
    valid = false;
  }
  GlobalUnlock(block);
  if (!valid) {
    GlobalFree(block);
    return 0;
  }
  if (!converted.empty()) {
    // Core-header files are kept with an info header like every other image.
    GlobalFree(block);
    block = GlobalAlloc(GMEM_MOVEABLE, converted.size());
    if (block == NULL) return 0;
    memcpy(GlobalLock(block), converted.data(), converted.size());
    GlobalUnlock(block);
    size = converted.size();
  }
  ReplaceBlock(block);
  fileHeader = header;
  width = bih->biWidth;
  height = bih->biHeight;
  bytesPerLine = int(dib::Stride(width, bih->biBitCount));
  // For a 100 by 100 bilevel file of 1662 bytes, size is 1648, and 1648 - 40 - 8 leaves 1600 bytes
  // of rows.
  dataSize = DWORD(size - sizeof(BITMAPINFOHEADER) - GetPalSize());
  // The header read from the file describes the core layout, so it is rebuilt for the info header
  // and its colour table.
  if (!converted.empty()) SetFileHeader(&fileHeader, DWORD(size + 14), 54 + GetPalSize());
  CalibrateColor();
  return 1;
}

int CImage::LoadTIFF() {
  if (fileName == NULL) return 0;
  HiTiff reader;
  reader.Read(fileName);
  if (reader.hDib == NULL) return 0;
  void* source = GlobalLock(reader.hDib);
  BITMAPINFOHEADER* header = static_cast<BITMAPINFOHEADER*>(source);
  int w = header->biWidth, h = header->biHeight;
  int stride = int(dib::Stride(w, header->biBitCount));
  DWORD rows = DWORD(stride) * h;
  DWORD head = sizeof(BITMAPINFOHEADER) + bitonal::DibPaletteBytes(source);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, head + rows);
  if (block != NULL) {
    memcpy(GlobalLock(block), source, head + rows);
    GlobalUnlock(block);
  }
  GlobalUnlock(reader.hDib);
  if (block == NULL) return 0;
  ReplaceBlock(block);
  width = w;
  height = h;
  bytesPerLine = stride;
  dataSize = rows;
  SetFileHeader(&fileHeader, GetPalSize() + dataSize + 54, GetPalSize() + 54);
  CalibrateColor();
  return 1;
}

int CImage::LoadFromMem(void* block) {
  if (block == NULL) return 0;
  ReplaceBlock(static_cast<HGLOBAL>(block));
  hPalette = NULL;
  // The block is owned from here on; a header that does not fit leaves the
  // image without rows.
  if (bih == NULL || !HeaderFits()) {
    // hDib stays set, so the rejected block is still freed by the destructor or the next
    // ReplaceBlock.
    bih = NULL;
    bits = NULL;
    width = height = bytesPerLine = 0;
    dataSize = 0;
    return 0;
  }
  width = bitonal::DibWidthOf(bih);
  height = bitonal::DibHeightOf(bih);
  bytesPerLine = int(dib::Stride(width, bih->biBitCount));
  dataSize = DWORD(bytesPerLine) * height;
  return 1;
}

bool CImage::HeaderFits() {
  SIZE_T size = GlobalSize(hDib);
  // The size test comes first because the other tests read the header. The colour limit keeps the
  // table within the unsigned short of GetPalSize: 256 entries are 1024 bytes, while 16384 would
  // be 65536 and wrap to 0.
  if (size < sizeof(BITMAPINFOHEADER) || bih->biSize != sizeof(BITMAPINFOHEADER) ||
      bih->biClrUsed > 256)
    return false;
  return sizeof(BITMAPINFOHEADER) + SIZE_T(GetPalSize()) <= size;
}

void CImage::Save() {}

void CImage::SaveAs(const char* path) { SaveAs(path, DWORD(height) * bytesPerLine); }

void CImage::SaveAs(const char* path, unsigned long count) {
  if (path == NULL || bih == NULL) return;
  HANDLE file =
      CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return;
  WriteAll(file, &fileHeader, sizeof fileHeader) &&
      WriteAll(file, bih, sizeof(BITMAPINFOHEADER) + GetPalSize()) &&
      WriteAll(file, bits, BoundedToBlock(count));
  CloseHandle(file);
}

// Unlike the overloads with a path, this one writes no file header: the data starts at the info
// header.
unsigned long CImage::SaveAs(int file, unsigned long count) {
  if (bih == NULL) return 0;
  unsigned head = sizeof(BITMAPINFOHEADER) + GetPalSize();
  count = BoundedToBlock(count);
  _write(file, bih, head);
  _write(file, bits, count);
  return count + head;
}

int CImage::GetWidth() { return width; }

int CImage::GetHeight() { return height; }

unsigned short CImage::GetPalSize() { return bih ? bitonal::DibPaletteBytes(bih) : 0; }

void CImage::CreatePalette() { hPalette = bitonal::DibMakePalette(hDib); }

HPALETTE CImage::GetPalette() { return hPalette; }

// Makes entry 0 the lighter colour of a bilevel image, judged by blue alone. Swapping the entries
// and inverting the bits together keeps the look: with a black-first table, 0x0F becomes 0xF0 and
// paints the same.
void CImage::CalibrateColor() {
  if (bih == NULL || bih->biBitCount != 1) return;
  RGBQUAD* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(bih) + bih->biSize);
  if (table[0].rgbBlue >= table[1].rgbBlue) return;
  RGBQUAD first = table[0];
  table[0] = table[1];
  table[1] = first;
  for (DWORD i = 0, n = BoundedToBlock(dataSize); i < n; ++i) bits[i] = BYTE(~bits[i]);
}

void CImage::ClearData() {
  if (bits != NULL) memset(bits, 0, BoundedToBlock(dataSize));
}
