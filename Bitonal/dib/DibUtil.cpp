/*
 * Connects packed DIBs in movable global memory with files and GDI: loading, painting, palettes
 * and conversion to and from device bitmaps. Layout questions go to the dib functions, and the
 * helpers here add up their answers to find the rows behind header and table. Functions that take
 * an HGLOBAL lock it themselves and unlock it before returning, except DibRowsFit, which expects
 * the caller's lock. Returned blocks, palettes and bitmaps belong to the caller.
 */
#include "DibUtil.h"

#include <cstring>
#include <vector>

#include "DibLayout.h"

namespace bitonal {

BYTE* DibBitsPtr(void* dib) {
  BYTE* start = static_cast<BYTE*>(dib);
  // The first DWORD of either header type is its own size, so adding it leads to the colour table.
  return start + *reinterpret_cast<DWORD*>(dib) + DibPaletteBytes(dib);
}

WORD DibColorCount(void* dib) { return WORD(dib::ColorCount(static_cast<const uint8_t*>(dib))); }

WORD DibPaletteBytes(void* dib) {
  return WORD(dib::PaletteBytes(static_cast<const uint8_t*>(dib)));
}

HPALETTE DibMakePalette(HGLOBAL block) {
  if (block == NULL) return NULL;
  void* dib = GlobalLock(block);
  if (dib == NULL) return NULL;
  WORD colors = DibColorCount(dib);
  HPALETTE palette = NULL;
  if (colors != 0) {
    bool core = *static_cast<DWORD*>(dib) == sizeof(BITMAPCOREHEADER);
    int entrySize = core ? 3 : 4;
    const BYTE* table = static_cast<BYTE*>(dib) + *static_cast<DWORD*>(dib);
    // LOGPALETTE already contains one entry, so the buffer has room for one more than needed.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + colors * sizeof(PALETTEENTRY));
    LOGPALETTE* log = reinterpret_cast<LOGPALETTE*>(buffer.data());
    log->palVersion = 0x300;
    log->palNumEntries = colors;
    for (WORD i = 0; i < colors; ++i) {
      const BYTE* entry = table + i * entrySize;
      // DIB tables store blue first, palette entries red first.
      log->palPalEntry[i].peRed = entry[2];
      log->palPalEntry[i].peGreen = entry[1];
      log->palPalEntry[i].peBlue = entry[0];
      // AnimatePalette changes only entries with this flag, so BrightenPalette depends on it.
      log->palPalEntry[i].peFlags = PC_RESERVED;
    }
    palette = CreatePalette(log);
  }
  GlobalUnlock(block);
  return palette;
}

DWORD DibWidthOf(void* dib) {
  if (*static_cast<DWORD*>(dib) == sizeof(BITMAPCOREHEADER))
    return static_cast<BITMAPCOREHEADER*>(dib)->bcWidth;
  return static_cast<BITMAPINFOHEADER*>(dib)->biWidth;
}

DWORD DibHeightOf(void* dib) {
  if (*static_cast<DWORD*>(dib) == sizeof(BITMAPCOREHEADER))
    return static_cast<BITMAPCOREHEADER*>(dib)->bcHeight;
  // A negative (top-down) height comes back as a large DWORD; callers that care cast it to LONG.
  return static_cast<BITMAPINFOHEADER*>(dib)->biHeight;
}

DWORD InitDibHeader(BITMAPINFOHEADER* header, DWORD width, DWORD height, int bitCount) {
  dib::InfoHeader info = dib::MakeInfo(LONG(width), LONG(height), bitCount);
  // InfoHeader has the same 40-byte layout as BITMAPINFOHEADER, so a plain copy fills every field.
  std::memcpy(header, &info, sizeof info);
  return info.sizeImage;
}

BOOL ReadChunked(HANDLE file, void* buffer, DWORD count) {
  BYTE* at = static_cast<BYTE*>(buffer);
  while (count > 0) {
    // Reads at most 32767 bytes at a time, so 70000 bytes take pieces of 32767, 32767 and 4466. A
    // short piece counts as failure, and the buffer may then be partly filled.
    DWORD piece = count < 0x7FFF ? count : 0x7FFF, got = 0;
    if (!ReadFile(file, at, piece, &got, NULL) || got != piece) return FALSE;
    at += piece;
    count -= piece;
  }
  return TRUE;
}

HGLOBAL LoadDibFromFile(HANDLE file, BITMAPFILEHEADER* fileHeader) {
  DWORD high = 0;
  DWORD length = GetFileSize(file, &high);
  // Lengths that do not fit in 32 bits are refused, and so is a file too short for the file
  // header, which would make the subtraction below wrap.
  if (length == INVALID_FILE_SIZE || high != 0 || length < dib::kFileHeaderSize) return NULL;
  // Reading starts at the current file position, so the handle must stand at the beginning of the
  // file.
  if (!ReadChunked(file, fileHeader, sizeof *fileHeader) || fileHeader->bfType != dib::kBmType)
    return NULL;
  DWORD rest = length - sizeof *fileHeader;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, rest);
  if (block == NULL) return NULL;
  BOOL read = ReadChunked(file, GlobalLock(block), rest);
  GlobalUnlock(block);
  if (!read) {
    GlobalFree(block);
    return NULL;
  }
  return block;
}

bool DibRowsFit(HGLOBAL block, void* dib) {
  WORD bitCount = *static_cast<DWORD*>(dib) == sizeof(BITMAPCOREHEADER)
                      ? static_cast<BITMAPCOREHEADER*>(dib)->bcBitCount
                      : static_cast<BITMAPINFOHEADER*>(dib)->biBitCount;
  // The cast brings the sign back, so a top-down image is measured by its absolute height.
  int64_t height = LONG(DibHeightOf(dib));
  uint64_t need = uint64_t(DibBitsPtr(dib) - static_cast<BYTE*>(dib)) +
                  uint64_t(dib::Stride(LONG(DibWidthOf(dib)), bitCount)) *
                      uint64_t(height < 0 ? -height : height);
  return need <= GlobalSize(block);
}

BOOL PaintDib(HDC dc, RECT* dest, HGLOBAL block, RECT* source) {
  if (block == NULL) return FALSE;
  void* dib = GlobalLock(block);
  if (dib == NULL) return FALSE;
  // Rows converted to R, G, B or a coded stream are no picture to paint.
  if (!DibRowsFit(block, dib)) {
    GlobalUnlock(block);
    return FALSE;
  }
  BITMAPINFO* info = static_cast<BITMAPINFO*>(dib);
  BYTE* bits = DibBitsPtr(dib);
  int destW = dest->right - dest->left, destH = dest->bottom - dest->top;
  int srcW = source->right - source->left, srcH = source->bottom - source->top;
  SetStretchBltMode(dc, COLORONCOLOR);
  BOOL done;
  // At equal size the pixels are copied outright; only the stretched case combines them with the
  // background.
  if (destW == srcW && destH == srcH) {
    DWORD height = DibHeightOf(dib);
    // The source rectangle counts from the top, but this call wants the lower edge counted from
    // the bottom: with height 100, a bottom of 40 becomes 60.
    done =
        SetDIBitsToDevice(dc, dest->left, dest->top, destW, destH, source->left,
                          int(height) - source->bottom, 0, height, bits, info, DIB_RGB_COLORS) != 0;
  } else {
    // The picture is ANDed onto the background: white leaves it.
    done = StretchDIBits(dc, dest->left, dest->top, destW, destH, source->left, source->top, srcW,
                         srcH, bits, info, DIB_RGB_COLORS, SRCAND) != 0;
  }
  GlobalUnlock(block);
  return done;
}

HBITMAP DibToDdb(HGLOBAL block, HPALETTE palette) {
  if (block == NULL) return NULL;
  void* dib = GlobalLock(block);
  if (dib == NULL) return NULL;
  HDC screen = GetDC(NULL);
  // The palette has to be selected and realized before the bitmap is created, because the colours
  // are matched against what the DC holds then.
  HPALETTE old = palette ? SelectPalette(screen, palette, FALSE) : NULL;
  if (palette) RealizePalette(screen);
  HBITMAP bitmap = CreateDIBitmap(screen, static_cast<BITMAPINFOHEADER*>(dib), CBM_INIT,
                                  DibBitsPtr(dib), static_cast<BITMAPINFO*>(dib), DIB_RGB_COLORS);
  // The shared screen DC gets its former palette back before it is released.
  if (old) SelectPalette(screen, old, FALSE);
  ReleaseDC(NULL, screen);
  GlobalUnlock(block);
  return bitmap;
}

HGLOBAL DdbToDib(HBITMAP bitmap, int bitCount, HPALETTE palette) {
  BITMAP bm;
  if (bitmap == NULL || !GetObject(bitmap, sizeof bm, &bm)) return NULL;
  BITMAPINFOHEADER header = {};
  DWORD rows = InitDibHeader(&header, bm.bmWidth, bm.bmHeight, bitCount);
  DWORD paletteBytes = DibPaletteBytes(&header);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof header + paletteBytes + rows);
  if (block == NULL) return NULL;
  BYTE* dib = static_cast<BYTE*>(GlobalLock(block));
  // Must come before DibBitsPtr, which reads the header size and bit count from the block itself.
  std::memcpy(dib, &header, sizeof header);
  HDC screen = GetDC(NULL);
  HPALETTE old = palette ? SelectPalette(screen, palette, FALSE) : NULL;
  if (palette) RealizePalette(screen);
  int lines = GetDIBits(screen, bitmap, 0, bm.bmHeight, DibBitsPtr(dib),
                        reinterpret_cast<BITMAPINFO*>(dib), DIB_RGB_COLORS);
  if (old) SelectPalette(screen, old, FALSE);
  ReleaseDC(NULL, screen);
  GlobalUnlock(block);
  // No lines copied means the conversion failed, so the block is freed here and the caller gets
  // NULL.
  if (lines == 0) {
    GlobalFree(block);
    return NULL;
  }
  return block;
}

int PaletteEntryCount(HPALETTE palette) {
  WORD count = 0;
  // For a palette, GetObject stores just the entry count, as a WORD.
  if (palette == NULL || !GetObject(palette, sizeof count, &count)) return 0;
  return count;
}

void BrightenPalette(HPALETTE palette) {
  int count = PaletteEntryCount(palette);
  if (count == 0) return;
  std::vector<PALETTEENTRY> entries(count);
  GetPaletteEntries(palette, 0, count, entries.data());
  for (PALETTEENTRY& e : entries) {
    // Raises each channel by a thirtieth and caps it at 255: 120 becomes 124, 250 would be 258 and
    // stops at 255, and values below 30 stay the same through integer division.
    e.peRed = BYTE(e.peRed * 31 / 30 > 255 ? 255 : e.peRed * 31 / 30);
    e.peGreen = BYTE(e.peGreen * 31 / 30 > 255 ? 255 : e.peGreen * 31 / 30);
    e.peBlue = BYTE(e.peBlue * 31 / 30 > 255 ? 255 : e.peBlue * 31 / 30);
  }
  AnimatePalette(palette, 0, count, entries.data());
}

}  // namespace bitonal
