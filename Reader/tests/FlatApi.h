// Reader.dll loaded as the viewer loads it: the 16 flat functions found
// by their plain names.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "CReader.h"

struct FlatApi {
  HMODULE dll = nullptr;
  CReader*(__stdcall* Open)(const char*);
  void(__stdcall* Close)(CReader*);
  int(__stdcall* GetPage)(CReader*, unsigned int);
  int(__stdcall* GetPageCount)(CReader*);
  void(__stdcall* SetViewOffset)(CReader*, POINT*);
  void(__stdcall* SetScale)(CReader*, unsigned int);
  void(__stdcall* Draw)(CReader*, HWND, HDC, int);
  void(__stdcall* ReDraw)(CReader*, int);
  SIZE(__stdcall* GetCurPageSize)(CReader*);
  int(__stdcall* GetCatalogHeader)(CReader*, tagTZ_CONTENT_HEADER*);
  int(__stdcall* GetCatalogItem)(CReader*, int, tagTZ_CONTENT_ITEM*);
  void(__stdcall* SetBig5)(CReader*, int);
  void(__stdcall* ShowPicture)(CReader*, int);
  int(__stdcall* SelectText)(CReader*, RECT*, unsigned int, char*, int);
  tagFINDTEXT*(__stdcall* FindText)(CReader*, tagFINDTEXT*);
  HBITMAP(__stdcall* GetBitmapHandle)(CReader*);

  // Loads the library; every function must be there.
  void Load() {
    dll = LoadLibraryA("Reader.dll");
    ASSERT_NE(dll, nullptr) << GetLastError();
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
  }

 private:
  template <class F>
  void Find(F& f, const char* name) {
    f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
    ASSERT_NE(f, nullptr) << name;
  }
};

// One library for the whole test program.
inline FlatApi& Flat() {
  static FlatApi api;
  if (!api.dll) api.Load();
  return api;
}
