// The image object of the image library: one packed DIB (bilevel, 2-, 4-,
// 8- or 24-bit) in a movable global block. The member layout is shared with
// the libraries that read and write the members directly: plain class,
// 2-byte packing, no virtual functions.
#pragma once

#include <windows.h>

#include <cstddef>

#include "BitonalApi.h"

namespace dib {
struct Image;
enum class GreyLevels;
}  // namespace dib

#pragma pack(push, 2)
class BITONAL_API CImage {
 public:
  CImage();
  CImage(const char* name);
  CImage(unsigned short height, unsigned short width);
  // Blank twin: same header, colour table and geometry, rows zero.
  explicit CImage(CImage& source);
  ~CImage();
  // Shallow copy: both objects then share the same handles.
  CImage& operator=(const CImage& source);

  int Load();
  int LoadBMP();
  int LoadTIFF();
  int LoadFromMem(void* block);
  void Save();
  void SaveAs(const char* path);
  void SaveAs(const char* path, unsigned long count);
  unsigned long SaveAs(int file, unsigned long count);

  int GetWidth();
  int GetHeight();
  unsigned short GetPalSize();
  void CreatePalette();
  HPALETTE GetPalette();
  void CalibrateColor();
  void ClearData();

  // Bit access: lines count from the top, columns from the left.
  int GetBit(int line, int column);
  void SetBit(int line, int column);
  void ClearBit(int line, int column);
  void SetByte(int line, int byteColumn, unsigned char value);
  void SetBit(unsigned long offset, int n);
  int IsLineTypical(int line);
  void MakeTypicalLine(int line);
  void LineXor();
  int GetCX(int line, int column);

  // Conversions and display; each replaces the DIB block in place.
  void Reduction(CImage& source);
  void ReduceBiResTo(int dpi);
  void Reduc256GResTo(int dpi);
  void ReducRGBResTo(int resolution);
  void* ZoomBMP(RECT target, void* block, RECT source, double ratio);
  void Show(HDC dc, RECT rect);
  void DIBtoRGB();
  void RGBtoDIB(unsigned char* rows, int width, int height);
  void Despeckle();
  int Change256GTo8G();
  int Change256GTo16G();
  int Change256GTo4G();
  int ChangeBiTo256G();
  int Change16GToStream();

  BYTE* bits;             // rows inside the locked block
  char* fileName;         // owned copy of the name, or NULL
  BITMAPINFOHEADER* bih;  // locked start of hDib
  HGLOBAL hDib;           // packed DIB; owned
  HGLOBAL hZoom;          // cached 8-bit grey reduction made by Show; owned
  HPALETTE hPalette;      // owned, or NULL
  DWORD dataSize;         // meaningful bytes at bits
  int width;              // pixels
  int height;             // lines
  int bytesPerLine;       // row stride in bytes
  double zoomRatio;       // ratio hZoom was made for; 0 after an unreduced paint
  BITMAPFILEHEADER fileHeader;

 private:
  // Unlocks and frees hDib and any grey reduction, then adopts and locks the
  // given block; bits points behind its colour table.
  void ReplaceBlock(HGLOBAL block);
  // True when hDib holds a 40-byte info header (at most 256 colours) and
  // its colour table.
  bool HeaderFits();
  // count limited to the bytes from bits to the end of the block.
  DWORD BoundedToBlock(DWORD count);
  // Takes over a converted image: a copy of its block and its geometry.
  void Adopt(const dib::Image& image);
  // 8-bit grey to 4 bits per pixel with the given grey levels.
  int Change256GTo4Bit(dib::GreyLevels levels);
};
#pragma pack(pop)

#if defined(__i386__)
static_assert(offsetof(CImage, bits) == 0, "CImage layout");
static_assert(offsetof(CImage, fileName) == 4, "CImage layout");
static_assert(offsetof(CImage, bih) == 8, "CImage layout");
static_assert(offsetof(CImage, hDib) == 12, "CImage layout");
static_assert(offsetof(CImage, hZoom) == 16, "CImage layout");
static_assert(offsetof(CImage, hPalette) == 20, "CImage layout");
static_assert(offsetof(CImage, dataSize) == 24, "CImage layout");
static_assert(offsetof(CImage, width) == 28, "CImage layout");
static_assert(offsetof(CImage, height) == 32, "CImage layout");
static_assert(offsetof(CImage, bytesPerLine) == 36, "CImage layout");
static_assert(offsetof(CImage, zoomRatio) == 40, "CImage layout");
static_assert(offsetof(CImage, fileHeader) == 48, "CImage layout");
static_assert(sizeof(CImage) == 62, "CImage layout");
#endif
