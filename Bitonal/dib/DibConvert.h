// Depth, resolution and layout conversions of packed DIBs held as plain
// bytes. Each function reads an image and builds a new block; the image
// object adopts it. Free of Windows types so they build natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dib {

// An image as the image object describes it: the block's info header
// (colour table behind it), its rows and the geometry members.
struct View {
  const uint8_t* header;
  const uint8_t* bits;
  int32_t width;
  int32_t height;
  int32_t bytesPerLine;
};

// A new block with the geometry the image object takes over.
struct Image {
  std::vector<uint8_t> block;
  int32_t width = 0;
  int32_t height = 0;
  int32_t bytesPerLine = 0;
  size_t bitsOffset = 0;  // where the rows start in block
};

// Bilevel pixel at (line from the top, column): 0 left or right of the
// image and above it; lines below the image read the last line.
int BitAt(const View& v, int line, int column);

// 8-bit grey reduction of a bilevel image by ratio (>= 1): each output byte
// counts the black pixels of its source box. Empty for ratio < 1.
std::vector<uint8_t> ZoomGrey(const View& v, double ratio);

// Removes isolated dots and fills pin holes of a bilevel image in place.
void Despeckle(uint8_t* bits, int32_t width, int32_t height, int32_t bytesPerLine);

enum class GreyLevels { k8, k16, k4 };
// 8-bit grey to a 4-bit image with 8, 16 or 4 grey levels.
Image GreyTo4Bit(const View& v, GreyLevels levels);
// Bilevel to 8-bit grey (pixel (y, x) from bilevel (2y, 2x)).
Image BilevelTo256Grey(const View& v);
// 4-bit image to four stacked bilevel planes, bit 3 first.
Image Nibbles16ToPlanes(const View& v);

// Resolution reductions; false when the image stays as it is.
bool ReduceBilevel(const View& v, int dpi, Image* out);
bool ReduceGrey(const View& v, int dpi, Image* out);
bool ReduceRgb(const View& v, int resolution, Image* out);

// 1, 2, 4, 8 or 24 bits to the info header followed by top-down R, G, B
// rows without padding; false for other bit counts.
bool ToRgbRows(const View& v, Image* out);
// Top-down R, G, B rows to a 24-bit bottom-up DIB at 300 dpi.
Image FromRgbRows(const uint8_t* rows, int32_t width, int32_t height);

}  // namespace dib
