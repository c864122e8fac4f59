// Reader of simple uncompressed TIFF pictures into a packed DIB: bilevel,
// 4- or 8-bit grey or palette, or 24-bit RGB, rows one after another from
// the first strip. Plain class, 2-byte packing.
#pragma once

#include <windows.h>

#include "BitonalApi.h"
#include "TiffInfo.h"

#pragma pack(push, 2)
class BITONAL_API HiTiff {
 public:
  HiTiff();
  ~HiTiff();
  // Shallow copy: both objects then share the name and the block.
  HiTiff& operator=(const HiTiff& source);

  // Reads the picture; hDib stays NULL when the file cannot be read or is
  // not a picture this reader handles.
  void Read(const char* name);
  // Main tags of the stored file's first directory (all 0 when unreadable).
  TIFFInfo GetTifHeadInfo();
  void Show(HDC dc, RECT rect);
  void SaveAsBmp(const char* path);

  char* fileName;  // owned copy
  HGLOBAL hDib;    // packed DIB; owned
};
#pragma pack(pop)

#if defined(__i386__)
static_assert(sizeof(HiTiff) == 8, "HiTiff layout");
#endif
