// JPEG reading and writing for the picture code of the readers.
#pragma once

#include <windows.h>

#ifdef JPEGLIB_BUILD
#define JPEGLIB_API __declspec(dllexport)
#else
#define JPEGLIB_API __declspec(dllimport)
#endif

class JPEGLIB_API JpegFile {
 public:
  // Decodes a whole JPEG stream held in memory (`length` bytes at `buffer`).
  // Returns top-down rows of R, G, B bytes, `width` x 3 bytes each, with no
  // gaps between rows; `width` and `height` receive the size in pixels. The
  // buffer belongs to this library: give it back with FreeBuf. Returns NULL,
  // with `width` and `height` 0, for damaged, truncated or oversized input.
  static BYTE* JpegBufferStreamToRGB(BYTE* buffer, UINT length, UINT& width, UINT& height);

  // Frees a buffer returned by JpegBufferStreamToRGB; NULL is ignored.
  static void FreeBuf(BYTE* buffer);

  // Writes a baseline JPEG file named `fileName` (system code page) from
  // `height` top-down rows of `width` pixels without gaps: R, G, B bytes per
  // pixel when `color` is nonzero, one grey byte per pixel when it is 0.
  // `quality` 1..100 (values outside are clamped); 75 is a usual choice.
  // Replaces an existing file. FALSE, with no file written, for missing rows,
  // a size of 0 or too large, or a file that cannot be written.
  static BOOL RGBToJpegFile(const char* fileName, BYTE* rows, UINT width, UINT height, BOOL color,
                            int quality);
};
