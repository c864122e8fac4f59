/*
 * Converts stored picture bytes into CImage objects and images back into JPEG streams. Both
 * decoders hand over a new image or NULL, so a caller has one check to make. The encoder changes
 * its image in place, lets JpegFile write a temporary file and reads that file back; any failure
 * yields an empty vector.
 */
#include "PictureCodec.h"

#include <stdio.h>
#include <windows.h>

#include "Image.h"
#include "JbigPicture.h"
#include "JpegFile.h"

namespace wqb {

namespace {

const LONG kPelsPerMeter300Dpi = 11811;
const int kJpegQuality = 60;

// Bilevel pictures are white on 0 and black on 1, at 300 dots per inch.
void MakeBilevelPage(CImage& image) {
  BITMAPINFOHEADER* h = image.bih;
  if (!h || h->biBitCount != 1) return;
  h->biXPelsPerMeter = h->biYPelsPerMeter = kPelsPerMeter300Dpi;
  // The two-entry colour table of a 1-bit DIB lies directly behind its header, where h + 1 points.
  RGBQUAD* colours = reinterpret_cast<RGBQUAD*>(h + 1);
  colours[0] = RGBQUAD{255, 255, 255, 0};
  colours[1] = RGBQUAD{0, 0, 0, 0};
}

// The whole file; empty when it cannot be read.
std::vector<unsigned char> ReadWhole(const char* name) {
  std::vector<unsigned char> bytes;
  FILE* f = fopen(name, "rb");
  if (!f) return bytes;
  // Stays -1 when the seek fails, so a failed seek, a failed ftell and an empty file all end in an
  // empty vector.
  long length = -1;
  if (fseek(f, 0, SEEK_END) == 0) length = ftell(f);
  if (length > 0 && fseek(f, 0, SEEK_SET) == 0) {
    bytes.resize(static_cast<size_t>(length));
    if (fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
  }
  fclose(f);
  return bytes;
}

}  // namespace

std::unique_ptr<CImage> DecodeJbigPicture(const unsigned char* data, size_t size) {
  std::unique_ptr<CImage> image(new CImage());
  if (!data || !JBIGDecodePicture(data, static_cast<unsigned long>(size), *image)) return nullptr;
  MakeBilevelPage(*image);
  return image;
}

std::unique_ptr<CImage> DecodeJpegPicture(unsigned char* data, size_t size) {
  UINT width = 0, height = 0;
  BYTE* rows = JpegFile::JpegBufferStreamToRGB(data, static_cast<UINT>(size), width, height);
  if (!rows) return nullptr;
  std::unique_ptr<CImage> image(new CImage());
  image->RGBtoDIB(rows, static_cast<int>(width), static_cast<int>(height));
  // The rows belong to JpegFile and go back to it whether or not the conversion worked, hence
  // before the test of bits.
  JpegFile::FreeBuf(rows);
  if (!image->bits) return nullptr;
  return image;
}

std::vector<unsigned char> EncodeJpegPicture(CImage& image) {
  std::vector<unsigned char> stream;
  const int bits = image.bih ? image.bih->biBitCount : 0;
  if (bits != 8 && bits != 24) return stream;
  const int width = image.GetWidth(), height = image.GetHeight();
  image.DIBtoRGB();
  char folder[MAX_PATH], name[MAX_PATH];
  DWORD n = GetTempPathA(sizeof folder, folder);
  // GetTempPathA returns the size it needs when the folder does not fit, so n >= sizeof folder
  // means no usable path. GetTempFileNameA with 0 creates the file at once, which is why it is
  // deleted below even when encoding fails.
  if (n == 0 || n >= sizeof folder || !GetTempFileNameA(folder, "wqb", 0, name)) return stream;
  if (image.bits && JpegFile::RGBToJpegFile(name, image.bits, static_cast<UINT>(width),
                                            static_cast<UINT>(height), TRUE, kJpegQuality)) {
    stream = ReadWhole(name);
  }
  DeleteFileA(name);
  return stream;
}

}  // namespace wqb
