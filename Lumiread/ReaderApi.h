// The flat reader interface as the viewer imports it from Reader.dll: 16
// __stdcall functions under their plain names. The handle is the reader
// object; NULL means no document.
#pragma once

#include <windows.h>

#include "CReader.h"
#include "TZContent.h"

// An alias of the object pointer, so the compiler does not tell a handle from any other CReader
// pointer.
typedef CReader* HWQBFILE;

// The names are linked without C++ mangling, so none of these functions can be overloaded. The
// macro is undefined after the list to keep it out of the files that include this one.
#define WQBFILE_API extern "C" __declspec(dllimport)

WQBFILE_API HWQBFILE __stdcall WQBFILE_Open(const char* path);
WQBFILE_API void __stdcall WQBFILE_Close(HWQBFILE file);
WQBFILE_API int __stdcall WQBFILE_GetPage(HWQBFILE file, unsigned int page);
WQBFILE_API int __stdcall WQBFILE_GetPageCount(HWQBFILE file);
WQBFILE_API void __stdcall WQBFILE_SetViewOffset(HWQBFILE file, POINT* offset);
WQBFILE_API void __stdcall WQBFILE_SetScale(HWQBFILE file, unsigned int percent);
WQBFILE_API void __stdcall WQBFILE_Draw(HWQBFILE file, HWND window, HDC dc, int bPrinting);
WQBFILE_API void __stdcall WQBFILE_ReDraw(HWQBFILE file, int bRedraw);
WQBFILE_API SIZE __stdcall WQBFILE_GetCurPageSize(HWQBFILE file);
WQBFILE_API int __stdcall WQBFILE_GetCatalogHeader(HWQBFILE file, tagTZ_CONTENT_HEADER* header);
// The caller provides the array: items must have room for count records. The document takes that
// count from the nCount that WQBFILE_GetCatalogHeader fills in, so the header has to be read
// first.
WQBFILE_API int __stdcall WQBFILE_GetCatalogItem(HWQBFILE file, int count,
                                                 tagTZ_CONTENT_ITEM* items);
WQBFILE_API void __stdcall WQBFILE_SetBig5(HWQBFILE file, int bBig5);
WQBFILE_API void __stdcall WQBFILE_ShowPicture(HWQBFILE file, int bShow);
WQBFILE_API int __stdcall WQBFILE_SelectText(HWQBFILE file, RECT* rect, unsigned int mode,
                                             char* buffer, int length);
WQBFILE_API tagFINDTEXT* __stdcall WQBFILE_FindText(HWQBFILE file, tagFINDTEXT* request);
WQBFILE_API HBITMAP __stdcall WQBFILE_GetBitmapHandle(HWQBFILE file);

#undef WQBFILE_API
