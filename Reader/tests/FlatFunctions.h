// Reader.dll loaded as the viewer loads it: the 16 flat functions found
// by their plain names (for the tests and the benchmarks).
#pragma once

#include <windows.h>

#include <string>

#include "CReader.h"

struct FlatApi {
  HMODULE dll = nullptr;
  CReader*(__stdcall* Open)(const char*) = nullptr;
  void(__stdcall* Close)(CReader*) = nullptr;
  int(__stdcall* GetPage)(CReader*, unsigned int) = nullptr;
  int(__stdcall* GetPageCount)(CReader*) = nullptr;
  void(__stdcall* SetViewOffset)(CReader*, POINT*) = nullptr;
  void(__stdcall* SetScale)(CReader*, unsigned int) = nullptr;
  void(__stdcall* Draw)(CReader*, HWND, HDC, int) = nullptr;
  void(__stdcall* ReDraw)(CReader*, int) = nullptr;
  SIZE(__stdcall* GetCurPageSize)(CReader*) = nullptr;
  int(__stdcall* GetCatalogHeader)(CReader*, tagTZ_CONTENT_HEADER*) = nullptr;
  int(__stdcall* GetCatalogItem)(CReader*, int, tagTZ_CONTENT_ITEM*) = nullptr;
  void(__stdcall* SetBig5)(CReader*, int) = nullptr;
  void(__stdcall* ShowPicture)(CReader*, int) = nullptr;
  int(__stdcall* SelectText)(CReader*, RECT*, unsigned int, char*, int) = nullptr;
  tagFINDTEXT*(__stdcall* FindText)(CReader*, tagFINDTEXT*) = nullptr;
  HBITMAP(__stdcall* GetBitmapHandle)(CReader*) = nullptr;
  // What Load did not find: "Reader.dll" or the names of the functions.
  std::string missing;

  // Loads the library and finds every function; false when something is
  // missing.
  bool Load() {
    missing.clear();
    dll = LoadLibraryA("Reader.dll");
    if (!dll) {
      missing = "Reader.dll";
      return false;
    }
    Find(Open, "WQBFILE_Open");
    Find(Close, "WQBFILE_Close");
    Find(GetPage, "WQBFILE_GetPage");
    Find(GetPageCount, "WQBFILE_GetPageCount");
    Find(SetViewOffset, "WQBFILE_SetViewOffset");
    Find(SetScale, "WQBFILE_SetScale");
    Find(Draw, "WQBFILE_Draw");
    Find(ReDraw, "WQBFILE_ReDraw");
    Find(GetCurPageSize, "WQBFILE_GetCurPageSize");
    Find(GetCatalogHeader, "WQBFILE_GetCatalogHeader");
    Find(GetCatalogItem, "WQBFILE_GetCatalogItem");
    Find(SetBig5, "WQBFILE_SetBig5");
    Find(ShowPicture, "WQBFILE_ShowPicture");
    Find(SelectText, "WQBFILE_SelectText");
    Find(FindText, "WQBFILE_FindText");
    Find(GetBitmapHandle, "WQBFILE_GetBitmapHandle");
    return missing.empty();
  }

 private:
  template <class F>
  void Find(F& f, const char* name) {
    f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
    if (!f) missing += (missing.empty() ? "" : " ") + std::string(name);
  }
};
