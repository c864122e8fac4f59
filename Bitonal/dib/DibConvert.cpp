/*
 * Builds converted copies of packed DIBs: other depths, lower resolutions, separate bit planes and
 * plain R, G, B rows. Most conversions take a View, let NewImage or NewReduced lay out a zeroed
 * block with an adapted source header, then fill the rows. Source and output rows are normally
 * stored bottom-up, so code that counts lines from the top flips the index, while code that maps
 * row to row keeps memory order. Despeckle is the exception that changes the caller's rows in
 * place.
 */
#include "DibConvert.h"

#include <cstring>

#include "DibLayout.h"

namespace dib {
namespace {

// The leftmost pixel is the highest bit: column 10 is in byte 1, shifted down by 5.
int BitInRow(const uint8_t* row, int column) {
  return (row[column >> 3] >> (7 - (column & 7))) & 1;
}

// Can only turn bits on, so the target row must start out zeroed, as NewImage leaves it.
void SetBitInRow(uint8_t* row, int column) { row[column >> 3] |= uint8_t(0x80 >> (column & 7)); }

// Entries are four bytes with equal blue, green and red, so their order does not matter here; the
// fourth byte is reserved and stays 0.
void WriteGreyTable(uint8_t* pal, int entries, int (*grey)(int)) {
  for (int i = 0; i < entries; ++i) {
    pal[i * 4] = pal[i * 4 + 1] = pal[i * 4 + 2] = uint8_t(grey(i));
    pal[i * 4 + 3] = 0;
  }
}

// Index 0 is white and 255 black, so a byte that grows with the amount of black shows darker.
int ReversedGrey(int i) { return 255 - i; }

// A new image of the given geometry whose block starts with a copy of the
// source header (sizes and bit count replaced) and room for paletteBytes.
Image NewImage(const View& v, int32_t width, int32_t height, int bitCount, uint32_t paletteBytes,
               int64_t stride) {
  Image out;
  out.width = width;
  out.height = height;
  out.bytesPerLine = int32_t(stride);
  out.bitsOffset = kInfoSize + paletteBytes;
  // The zero fill also covers row padding and pixels that a conversion leaves unset.
  out.block.assign(out.bitsOffset + size_t(stride) * size_t(height), 0);
  // Fields not replaced below, clrUsed among them, carry over from the source. Callers that write
  // a table of their own clear clrUsed, or the colour count would still be the old one.
  InfoHeader info = ReadInfo(v.header);
  info.width = width;
  info.height = height;
  info.bitCount = uint16_t(bitCount);
  WriteInfo(out.block.data(), info);
  return out;
}

// A reduction's image: the source's colour table copied and its resolution
// fields divided by r, the source pixels per target pixel.
Image NewReduced(const View& v, int64_t width, int64_t height, int bitCount, int64_t stride,
                 float r, int64_t xRes, int64_t yRes) {
  uint32_t pal = PaletteBytes(v.header);
  Image out = NewImage(v, int32_t(width), int32_t(height), bitCount, pal, stride);
  std::memcpy(&out.block[kInfoSize], v.header + kInfoSize, pal);
  InfoHeader info = ReadInfo(out.block.data());
  // Fewer pixels now cover the same paper size: with r = 2, a field of 11811 becomes 5905.
  info.xPelsPerMeter = int32_t(float(xRes) / r);
  info.yPelsPerMeter = int32_t(float(yRes) / r);
  WriteInfo(out.block.data(), info);
  return out;
}

// Horizontal and vertical resolution, an exact 300 read as 300 dpi.
int64_t DpiField(int32_t value) { return value == 300 ? kPelsPer300Dpi : value; }

}  // namespace

int BitAt(const View& v, int line, int column) {
  // A height of 0 has to be caught here, because the clamp below would turn the line into -1.
  if (column < 0 || column >= v.width || line < 0 || v.height <= 0) return 0;
  if (line >= v.height) line = v.height - 1;
  return BitInRow(v.bits + int64_t(v.height - 1 - line) * v.bytesPerLine, column);
}

std::vector<uint8_t> ZoomGrey(const View& v, double ratio) {
  // Written as a negation so that a NaN ratio is refused as well; the upper limit keeps the box
  // side within an int.
  if (v.width <= 0 || v.height <= 0 || !(ratio >= 1) || ratio > double(1 << 30)) return {};
  int32_t width = int32_t(v.width / ratio + 0.5);
  int32_t height = int32_t(v.height / ratio + 0.5);
  // Box side in source pixels, the ratio rounded to nearest: 2.4 gives 2 and 2.5 gives 3.
  int n = int(ratio + 0.5);
  int64_t stride = Stride(width, 8);
  size_t size = kInfoSize + 1024 + size_t(stride) * size_t(height);
  std::vector<uint8_t> block(size, 0);
  InfoHeader info = ReadInfo(v.header);
  info.width = width;
  info.height = height;
  info.bitCount = 8;
  info.sizeImage = uint32_t(size);
  info.clrUsed = 0;
  WriteInfo(block.data(), info);
  WriteGreyTable(&block[kInfoSize], 256, ReversedGrey);
  uint8_t* rows = &block[kInfoSize + 1024];
  // Share of one black pixel, rounded down so that a full box cannot overflow a byte: n = 3 gives
  // 28, and 9 * 28 = 252.
  int add = 255 / n / n;
  // Rows in memory order on both sides.
  for (int32_t j = 0; j < height; ++j) {
    // Each box start is computed from the ratio afresh, so rounding does not add up. With ratio
    // 2.5 the boxes start at 0, 3, 5 and 8, and some share a row.
    int64_t top = int64_t(ratio * j + 0.5);
    for (int32_t x = 0; x < width; ++x) {
      int64_t left = int64_t(ratio * x + 0.5);
      int sum = 0;
      // Boxes at the far edges are cut off at the image; the missing pixels count as white.
      for (int64_t row = top; row < top + n && row < v.height; ++row) {
        const uint8_t* src = v.bits + row * v.bytesPerLine;
        for (int64_t col = left; col < left + n && col < v.width; ++col)
          if (BitInRow(src, int(col))) sum += add;
      }
      rows[j * stride + x] = uint8_t(sum);
    }
  }
  return block;
}

void Despeckle(uint8_t* bits, int32_t width, int32_t height, int32_t bytesPerLine) {
  // Neighbours are read from this copy, so a pixel changed earlier in the pass does not affect the
  // decision on the next one.
  std::vector<uint8_t> before(bits, bits + size_t(bytesPerLine) * height);
  // BitAt does not use the header, so none is needed.
  View v = {nullptr, before.data(), width, height, bytesPerLine};
  for (int y = 1; y <= height - 2; ++y) {
    uint8_t* row = bits + int64_t(height - 1 - y) * bytesPerLine;
    for (int x = 1; x <= width - 3; ++x) {
      // Packs the eight neighbours into one byte, row by row from the top left (128) to the bottom
      // right (1), without the pixel itself.
      int around = BitAt(v, y - 1, x - 1) << 7 | BitAt(v, y - 1, x) << 6 |
                   BitAt(v, y - 1, x + 1) << 5 | BitAt(v, y, x - 1) << 4 | BitAt(v, y, x + 1) << 3 |
                   BitAt(v, y + 1, x - 1) << 2 | BitAt(v, y + 1, x) << 1 | BitAt(v, y + 1, x + 1);
      uint8_t mask = uint8_t(0x80 >> (x & 7));
      if (BitAt(v, y, x)) {
        // A black pixel goes when it has no black neighbour, or only the complete row below (7),
        // row above (224), column to the right (41) or column to the left (148), which makes it a
        // bump on a straight edge.
        if (around == 0 || around == 7 || around == 224 || around == 41 || around == 148)
          row[x >> 3] &= uint8_t(~mask);
      } else if (around == 255 || around == 31 || around == 248 || around == 107 || around == 214) {
        // The mirror case: a white pixel is filled when all neighbours are black (255), or all but
        // the row above (31), row below (248), left column (107) or right column (214).
        row[x >> 3] |= mask;
      }
    }
  }
}

Image GreyTo4Bit(const View& v, GreyLevels levels) {
  Image out = NewImage(v, v.width, v.height, 4, 64, Stride(v.width, 4));
  InfoHeader info = ReadInfo(out.block.data());
  // The counts came from the 8-bit source; with clrUsed at 0 the colour count follows from 4 bits
  // and is 16, matching the 64 table bytes.
  info.clrUsed = info.clrImportant = info.sizeImage = 0;
  WriteInfo(out.block.data(), info);
  uint8_t* pal = &out.block[kInfoSize];
  int (*nibble)(int);
  // Index 0 is the lightest level in each scheme, so the shifted grey is subtracted from the top
  // index. A grey of 200 becomes index 1 (shade 223) with 8 levels, index 3 (shade 207) with 16
  // and index 0 (shade 255) with 4.
  switch (levels) {
    case GreyLevels::k8:
      nibble = [](int g) { return 7 - (g >> 5); };
      WriteGreyTable(pal, 16, [](int i) { return i < 8 ? 255 - 32 * i : 0; });
      break;
    case GreyLevels::k16:
      nibble = [](int g) { return 15 - (g >> 4); };
      WriteGreyTable(pal, 16, [](int i) { return 255 - 16 * i; });
      break;
    default:
      nibble = [](int g) { return 3 - (g >> 6); };
      // Only indices 0 to 3 occur in the rows; the four shades are repeated to fill all 16
      // entries.
      WriteGreyTable(pal, 16, [](int i) {
        static const int kGrey[4] = {255, 160, 96, 32};
        return kGrey[i % 4];
      });
      break;
  }
  uint8_t* rows = &out.block[out.bitsOffset];
  for (int32_t r = 0; r < v.height; ++r) {
    const uint8_t* src = v.bits + int64_t(r) * v.bytesPerLine;
    uint8_t* dst = rows + int64_t(r) * out.bytesPerLine;
    // An odd width takes its last low nibble from the byte after the row.
    for (int32_t x = 0; x < v.width; x += 2) {
      int low = x + 1 < v.bytesPerLine ? src[x + 1] : 0;
      dst[x / 2] = uint8_t(nibble(src[x]) << 4 | nibble(low));
    }
  }
  return out;
}

Image BilevelTo256Grey(const View& v) {
  Image out = NewImage(v, v.width, v.height, 8, 1024, Stride(v.width, 8));
  InfoHeader info = ReadInfo(out.block.data());
  // Lets the colour count fall back to 256, the size of the table written next.
  info.clrUsed = info.clrImportant = 0;
  WriteInfo(out.block.data(), info);
  WriteGreyTable(&out.block[kInfoSize], 256, ReversedGrey);
  uint8_t* rows = &out.block[out.bitsOffset];
  for (int32_t y = 0; y < v.height; ++y) {
    uint8_t* dst = rows + int64_t(v.height - 1 - y) * out.bytesPerLine;
    // A set bilevel pixel becomes 255, which the reversed table shows as black.
    for (int32_t x = 0; x < v.width; ++x) dst[x] = BitAt(v, 2 * y, 2 * x) ? 255 : 0;
  }
  return out;
}

Image Nibbles16ToPlanes(const View& v) {
  uint32_t pal = PaletteBytes(v.header);
  // Each plane is a complete 1-bit image with its own DWORD-aligned rows, so four times the height
  // at this stride holds them all.
  int64_t planeStride = Stride(v.width, 1);
  Image out = NewImage(v, v.width, v.height * 4, 4, pal, planeStride);
  out.bytesPerLine = v.bytesPerLine;
  std::memcpy(&out.block[kInfoSize], v.header + kInfoSize, pal);
  uint8_t* rows = &out.block[out.bitsOffset];
  int64_t planeSize = planeStride * v.height;
  for (int plane = 0; plane < 4; ++plane) {
    int shift = 3 - plane;
    for (int32_t r = 0; r < v.height; ++r) {
      const uint8_t* src = v.bits + int64_t(r) * v.bytesPerLine;
      uint8_t* dst = rows + plane * planeSize + r * planeStride;
      for (int32_t x = 0; x < v.width; ++x) {
        // Even columns sit in the high nibble. A value of 10 (binary 1010) sets the pixel in
        // planes 0 and 2.
        int value = (x & 1) ? src[x / 2] & 15 : src[x / 2] >> 4;
        if ((value >> shift) & 1) SetBitInRow(dst, x);
      }
    }
  }
  return out;
}

bool ReduceBilevel(const View& v, int dpi, Image* out) {
  InfoHeader in = ReadInfo(v.header);
  int64_t xRes = DpiField(in.xPelsPerMeter), yRes = DpiField(in.yPelsPerMeter);
  // Dots per inch to pixels per metre: 200 dpi gives 7874.
  int64_t t = int64_t(dpi) * 10000 / 254;
  if (t <= 0 || xRes <= 0) return false;
  float r = float(xRes) / float(t);
  // The target must be coarser than the source. For 200 dpi from 11811, r is 11811 / 7874 = 1.5.
  if (!(r > 1)) return false;
  // Both sides shrink by the horizontal ratio; yRes only goes into the new header. A width of 2550
  // becomes 1700 at r = 1.5.
  int64_t width = t * v.width / xRes, height = t * v.height / xRes;
  if (width <= 0 || height <= 0) return false;
  *out = NewReduced(v, width, height, 1, Stride(width, 1), r, xRes, yRes);

  uint8_t* rows = &out->block[out->bitsOffset];
  float top = 0;
  for (int64_t i = 0; i < height; ++i, top += r) {
    // Boxes abut without overlap, and a fractional r makes their sizes alternate: at 1.5 the first
    // covers row 0 and the second rows 1 and 2.
    int64_t y0 = int64_t(top), y1 = int64_t(top + r) - 1;
    if (y1 > v.height - 1) y1 = v.height - 1;
    uint8_t* dst = rows + (height - 1 - i) * out->bytesPerLine;
    float left = 0;
    for (int64_t j = 0; j < width; ++j, left += r) {
      int64_t x0 = int64_t(left), x1 = int64_t(left + r) - 1;
      if (x1 > v.width - 1) x1 = v.width - 1;
      // Rounding can place a box beyond the last row or column; its pixel stays white.
      if (y1 < y0 || x1 < x0) continue;
      int64_t window = (y1 - y0 + 1) * (x1 - x0 + 1), black = 0;
      for (int64_t y = y0; y <= y1; ++y)
        for (int64_t x = x0; x <= x1; ++x) black += BitAt(v, int(y), int(x));
      bool set;
      // In the smallest boxes one black pixel is enough. Otherwise the number needed grows with
      // the logarithm of the box, so thin strokes survive: 6 pixels need 3 black (7 > 3), 9 also
      // need 3 (7 > 4), and 16 need 4 (15 > 8).
      if (window == 1 || window == 2 || window == 4)
        set = black >= 1;
      else  // 2^black - 1 > window / 2, without overflowing the mask
        set = black >= 62 || (int64_t(1) << black) - 1 > window / 2;
      if (set) SetBitInRow(dst, int(j));
    }
  }
  return true;
}

namespace {

// Box average shared by the grey and colour reductions: channels bytes per
// pixel, t the target and the resolution fields in one unit.
bool ReduceBoxes(const View& v, int64_t t, int64_t xRes, int64_t yRes, int channels, Image* out) {
  if (t <= 0 || xRes <= 0) return false;
  // Whole source pixels per target pixel; 0 means the source is already coarser than the target.
  int64_t c = xRes / t;
  if (c < 1) return false;
  float r = float(xRes) / float(t);
  int64_t width = t * v.width / xRes, height = t * v.height / xRes;
  if (width <= 0 || height <= 0) return false;
  int64_t stride = (width * channels + 3) / 4 * 4;
  *out = NewReduced(v, width, height, channels * 8, stride, r, xRes, yRes);

  uint8_t* rows = &out->block[out->bitsOffset];
  for (int64_t i = 0; i < height; ++i) {
    int64_t y0 = int64_t(float(i) * r);
    // The end is inclusive, so a box spans c + 1 rows and can share its edge with the next one: c
    // = 2 and r = 2 give rows 0 to 2, then 2 to 4.
    int64_t y1 = y0 + c < v.height - 1 ? y0 + c : v.height - 1;
    for (int64_t j = 0; j < width; ++j) {
      int64_t x0 = int64_t(float(j) * r);
      int64_t x1 = x0 + c < v.width - 1 ? x0 + c : v.width - 1;
      int64_t count = (y1 - y0 + 1) * (x1 - x0 + 1);
      for (int ch = 0; ch < channels; ++ch) {
        int64_t sum = 0;
        for (int64_t y = y0; y <= y1; ++y) {
          // Source and target are both walked in memory order, so no flip is needed.
          const uint8_t* src = v.bits + y * v.bytesPerLine;
          for (int64_t x = x0; x <= x1; ++x) sum += src[x * channels + ch];
        }
        // Averages the stored bytes without looking at the colour table, so 8-bit values must run
        // evenly from shade to shade. An empty box gives 0 instead of a division by zero.
        rows[i * stride + j * channels + ch] = uint8_t(count > 0 ? sum / count : 0);
      }
    }
  }
  return true;
}

}  // namespace

bool ReduceGrey(const View& v, int dpi, Image* out) {
  InfoHeader in = ReadInfo(v.header);
  // The target is converted to pixels per metre to match the header fields.
  return ReduceBoxes(v, int64_t(dpi) * 10000 / 254, DpiField(in.xPelsPerMeter),
                     DpiField(in.yPelsPerMeter), 1, out);
}

bool ReduceRgb(const View& v, int resolution, Image* out) {
  InfoHeader in = ReadInfo(v.header);
  // Here the resolution is compared with the header fields as they stand, so it must be in the
  // same unit: 150 against the 300 that FromRgbRows stores halves the image.
  return ReduceBoxes(v, resolution, in.xPelsPerMeter, in.yPelsPerMeter, 3, out);
}

bool ToRgbRows(const View& v, Image* out) {
  InfoHeader info = ReadInfo(v.header);
  int bits = info.bitCount;
  // Tested before out is touched, so a refused image leaves it as it was.
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 24) return false;
  out->width = v.width;
  out->height = v.height;
  out->bytesPerLine = v.width * 3;
  out->bitsOffset = kInfoSize;
  out->block.assign(kInfoSize + size_t(out->bytesPerLine) * v.height, 0);
  info.bitCount = 24;
  WriteInfo(out->block.data(), info);
  const uint8_t* pal = v.header + kInfoSize;
  // Entries really present in the table, which bounds the index below.
  uint32_t colors = PaletteBytes(v.header) / 4;
  for (int32_t y = 0; y < v.height; ++y) {
    const uint8_t* src = v.bits + int64_t(v.height - 1 - y) * v.bytesPerLine;
    uint8_t* dst = &out->block[kInfoSize + size_t(y) * out->bytesPerLine];
    for (int32_t x = 0; x < v.width; ++x, dst += 3) {
      if (bits == 24) {
        // DIB pixels are stored blue first, so the outer two bytes change places.
        dst[0] = src[x * 3 + 2];
        dst[1] = src[x * 3 + 1];
        dst[2] = src[x * 3];
        continue;
      }
      int64_t bit = int64_t(x) * bits;
      // Pixels are packed from the high bits down: at 4 bits, x = 3 starts at bit 12, which is the
      // low nibble of byte 1.
      uint32_t index = (src[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
      if (index >= colors) continue;  // outside the table: black
      dst[0] = pal[index * 4 + 2];
      dst[1] = pal[index * 4 + 1];
      dst[2] = pal[index * 4];
    }
  }
  return true;
}

Image FromRgbRows(const uint8_t* rows, int32_t width, int32_t height) {
  Image out;
  out.width = width;
  out.height = height;
  out.bytesPerLine = int32_t(Stride(width, 24));
  out.bitsOffset = kInfoSize;
  out.block.assign(kInfoSize + size_t(out.bytesPerLine) * height, 0);
  InfoHeader info = MakeInfo(width, height, 24);
  info.sizeImage = 0;
  // DpiField reads this exact value as 300 dpi.
  info.xPelsPerMeter = info.yPelsPerMeter = 300;
  WriteInfo(out.block.data(), info);
  for (int32_t r = 0; r < height; ++r) {
    // Source rows are packed at width * 3 bytes while the target rows are padded, so the two
    // offsets are computed separately.
    const uint8_t* src = rows + int64_t(height - 1 - r) * width * 3;
    uint8_t* dst = &out.block[kInfoSize + size_t(r) * out.bytesPerLine];
    for (int32_t x = 0; x < width; ++x) {
      dst[x * 3] = src[x * 3 + 2];
      dst[x * 3 + 1] = src[x * 3 + 1];
      dst[x * 3 + 2] = src[x * 3];
    }
  }
  return out;
}

}  // namespace dib
