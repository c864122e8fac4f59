// Picture compression for programs that write WQB documents: a bilevel
// picture becomes a JBIG picture block (picture type 0), a grey or colour
// picture a JPEG stream (type 1); JBIG blocks decode back into the one
// picture the object holds.
#pragma once

#include <windows.h>

#include "WQBReaderApi.h"

class CImage;

class WQBREADER_API WQB_Image {
 public:
  WQB_Image();
  // Copies hold pictures of their own.
  WQB_Image(const WQB_Image& source);
  WQB_Image& operator=(const WQB_Image& source);
  ~WQB_Image();

  // Compresses a 1-bit picture as a JBIG picture block, an 8- or 24-bit
  // one as a JPEG stream (which leaves the image holding top-down R, G, B
  // rows instead of its bitmap). `size` gives the bytes `out` holds and
  // receives the bytes written: 0 for another depth, an image that cannot
  // be compressed, or a result larger than `out`.
  void CompressImage(CImage* image, char* out, int& size);
  // The same for an image file (BMP or TIFF by its extension); 0 when it
  // cannot be loaded.
  void CompressFileToMem(char* path, char* out, int& size);
  // Replaces the picture by the decoded JBIG picture block (none when the
  // block is refused).
  void DecompressDataToMem(char* data, int size);

  // Pixels of the picture; 0 without one.
  int GetImageWidth();
  int GetImageHeight();
  // 0 after a JBIG compression, 1 after a JPEG compression.
  int GetPictureType();
  // Draws the whole picture stretched into the rectangle.
  void Show(HDC dc, RECT rect);

 private:
  CImage* picture_;  // owned, or NULL
  int pictureType_;
};
