// The flat reader interface: 16 __stdcall functions exported by their plain
// names. The handle is the reader object; NULL means no document.
#pragma once

#include "CReader.h"

typedef CReader* HWQBFILE;

extern "C" {
// The caller owns the returned object until WQBFILE_Close. The tests expect NULL for an unknown
// extension, a refused or faulting open, and an exception while the reader is created.
HWQBFILE __stdcall WQBFILE_Open(const char* path);
void __stdcall WQBFILE_Close(HWQBFILE file);
int __stdcall WQBFILE_GetPage(HWQBFILE file, unsigned int page);
// Gives -1 for a NULL handle, where the other int functions give 0.
int __stdcall WQBFILE_GetPageCount(HWQBFILE file);
void __stdcall WQBFILE_SetViewOffset(HWQBFILE file, POINT* offset);
void __stdcall WQBFILE_SetScale(HWQBFILE file, unsigned int percent);
void __stdcall WQBFILE_Draw(HWQBFILE file, HWND window, HDC dc, int bPrinting);
void __stdcall WQBFILE_ReDraw(HWQBFILE file, int bRedraw);
// In points and unscaled: a width of 612 is 612 * 96 / 72 = 816 pixels at 96 dpi.
SIZE __stdcall WQBFILE_GetCurPageSize(HWQBFILE file);
int __stdcall WQBFILE_GetCatalogHeader(HWQBFILE file, tagTZ_CONTENT_HEADER* header);
int __stdcall WQBFILE_GetCatalogItem(HWQBFILE file, int count, tagTZ_CONTENT_ITEM* items);
void __stdcall WQBFILE_SetBig5(HWQBFILE file, int bBig5);
void __stdcall WQBFILE_ShowPicture(HWQBFILE file, int bShow);
// A result n stays below length; if nonzero, buffer[n] is the terminating zero.
int __stdcall WQBFILE_SelectText(HWQBFILE file, RECT* rect, unsigned int mode, char* buffer,
                                 int length);
tagFINDTEXT* __stdcall WQBFILE_FindText(HWQBFILE file, tagFINDTEXT* request);
HBITMAP __stdcall WQBFILE_GetBitmapHandle(HWQBFILE file);
}
