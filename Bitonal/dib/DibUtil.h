// Small functions on packed DIBs in global memory blocks, shared by CImage
// and HiTiff. Not exported.
#pragma once

#include <windows.h>

namespace bitonal {

BYTE* DibBitsPtr(void* dib);
WORD DibColorCount(void* dib);
WORD DibPaletteBytes(void* dib);
// A palette from the block's colour table; NULL for no block or no colours.
HPALETTE DibMakePalette(HGLOBAL block);
DWORD DibWidthOf(void* dib);
DWORD DibHeightOf(void* dib);
// Fills a zeroed info header; returns height x stride (also stored).
DWORD InitDibHeader(BITMAPINFOHEADER* header, DWORD width, DWORD height, int bitCount);
// Reads the file header and the rest of an open file into a new movable
// block; NULL when the file is no BMP or comes short.
HGLOBAL LoadDibFromFile(HANDLE file, BITMAPFILEHEADER* fileHeader);
// True when the locked block holds all the rows its header describes.
bool DibRowsFit(HGLOBAL block, void* dib);
BOOL ReadChunked(HANDLE file, void* buffer, DWORD count);
BOOL PaintDib(HDC dc, RECT* dest, HGLOBAL block, RECT* source);

HBITMAP DibToDdb(HGLOBAL block, HPALETTE palette);
HGLOBAL DdbToDib(HBITMAP bitmap, int bitCount, HPALETTE palette);
void BrightenPalette(HPALETTE palette);
int PaletteEntryCount(HPALETTE palette);

}  // namespace bitonal
