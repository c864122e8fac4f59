// Depth, resolution and layout conversions; the pixel work is in
// DibConvert, these replace the image's block with the result.
#include <string.h>

#include <exception>

#include "DibConvert.h"
#include "DibLayout.h"
#include "Image.h"

namespace {

// The view borrows the locked block; it must not be used after ReplaceBlock has freed that block.
dib::View ViewOf(const CImage& image) {
  return {reinterpret_cast<const uint8_t*>(image.bih), image.bits, image.width, image.height,
          image.bytesPerLine};
}

// An image without a DIB counts as depth 0, which fails the depth tests below.
int BitCountOf(const CImage& image) { return image.bih ? image.bih->biBitCount : 0; }

DWORD RowBytes(const dib::Image& image) { return DWORD(image.block.size() - image.bitsOffset); }

void SetFileHeader(BITMAPFILEHEADER* header, DWORD size, DWORD rowOffset) {
  header->bfType = dib::kBmType;
  header->bfSize = size;
  header->bfReserved1 = header->bfReserved2 = 0;
  header->bfOffBits = rowOffset;
}

// Runs a conversion core; false when it declines or its block cannot be
// allocated (no exception leaves the library).
template <class Build>
bool Convert(Build build, dib::Image* out) {
  try {
    return build(out);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// The copy is made before the old block is released, so a failed allocation leaves the image
// unchanged.
void CImage::Adopt(const dib::Image& image) {
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, image.block.size());
  if (copy == NULL) return;
  memcpy(GlobalLock(copy), image.block.data(), image.block.size());
  GlobalUnlock(copy);
  ReplaceBlock(copy);
  // ReplaceBlock has placed bits behind the colour table; the converted image states its own row
  // offset, which takes precedence.
  bits = reinterpret_cast<BYTE*>(bih) + image.bitsOffset;
  width = image.width;
  height = image.height;
  bytesPerLine = image.bytesPerLine;
  dataSize = RowBytes(image);
}

void CImage::Despeckle() {
  if (BitCountOf(*this) != 1) return;
  try {
    dib::Despeckle(bits, width, height, bytesPerLine);
  } catch (const std::exception&) {
  }
}

// The return value tells whether the image was 8-bit. The new pixels are built in a separate
// block, so the old rows stay readable until Adopt.
int CImage::Change256GTo4Bit(dib::GreyLevels levels) {
  if (BitCountOf(*this) != 8) return 0;
  dib::Image out;
  if (Convert(
          [&](dib::Image* o) {
            *o = dib::GreyTo4Bit(ViewOf(*this), levels);
            return true;
          },
          &out)) {
    Adopt(out);
    // 118 is 14 + 40 + 64 bytes: file header, info header and 16 colours.
    SetFileHeader(&fileHeader, RowBytes(out) + 118, 118);
  }
  return 1;
}

int CImage::Change256GTo8G() { return Change256GTo4Bit(dib::GreyLevels::k8); }

int CImage::Change256GTo16G() { return Change256GTo4Bit(dib::GreyLevels::k16); }

int CImage::Change256GTo4G() { return Change256GTo4Bit(dib::GreyLevels::k4); }

int CImage::ChangeBiTo256G() {
  if (BitCountOf(*this) != 1) return 0;
  dib::Image out;
  if (Convert(
          [&](dib::Image* o) {
            *o = dib::BilevelTo256Grey(ViewOf(*this));
            return true;
          },
          &out)) {
    Adopt(out);
    // 1078 is 14 + 40 + 1024 bytes: both headers and a table of 256 colours.
    SetFileHeader(&fileHeader, RowBytes(out) + 1078, 1078);
  }
  return 1;
}

// Leaves fileHeader as it was, unlike the grey conversions above.
int CImage::Change16GToStream() {
  if (BitCountOf(*this) != 4) return 0;
  dib::Image out;
  if (Convert(
          [&](dib::Image* o) {
            *o = dib::Nibbles16ToPlanes(ViewOf(*this));
            return true;
          },
          &out))
    Adopt(out);
  return 1;
}

// The image stays as it is when its depth differs, when the core declines or when memory runs out.
void CImage::ReduceBiResTo(int dpi) {
  dib::Image out;
  if (BitCountOf(*this) != 1 ||
      !Convert([&](dib::Image* o) { return dib::ReduceBilevel(ViewOf(*this), dpi, o); }, &out))
    return;
  Adopt(out);
  // The type and row offset are kept; 14 is the length of the file header, which the block does
  // not contain.
  fileHeader.bfSize = DWORD(out.block.size() + 14);
}

void CImage::Reduc256GResTo(int dpi) {
  dib::Image out;
  if (BitCountOf(*this) != 8 ||
      !Convert([&](dib::Image* o) { return dib::ReduceGrey(ViewOf(*this), dpi, o); }, &out))
    return;
  Adopt(out);
  fileHeader.bfSize = DWORD(out.block.size() + 14);
}

void CImage::ReducRGBResTo(int resolution) {
  dib::Image out;
  if (BitCountOf(*this) != 24 ||
      !Convert([&](dib::Image* o) { return dib::ReduceRgb(ViewOf(*this), resolution, o); }, &out))
    return;
  Adopt(out);
  fileHeader.bfSize = DWORD(out.block.size() + 14);
}

// No bit count is tested here; the core decides which depths it takes.
void CImage::DIBtoRGB() {
  dib::Image out;
  if (bih == NULL ||
      !Convert([&](dib::Image* o) { return dib::ToRgbRows(ViewOf(*this), o); }, &out))
    return;
  Adopt(out);
}

void CImage::RGBtoDIB(unsigned char* rows, int w, int h) {
  dib::Image out;
  if (rows == NULL || w <= 0 || h <= 0 ||
      !Convert(
          [&](dib::Image* o) {
            *o = dib::FromRgbRows(rows, w, h);
            return true;
          },
          &out))
    return;
  Adopt(out);
  hPalette = NULL;
  // With the name gone, a later Load returns 0 and does not bring the old picture back.
  delete[] fileName;
  fileName = NULL;
  // No colour table is counted, so the rows start at 14 + 40 = 54.
  SetFileHeader(&fileHeader, RowBytes(out) + 54, 54);
}
