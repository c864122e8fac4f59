/*
 * Turns the bytes of a TIFF file into a packed DIB. ParseInfo walks the first directory and
 * collects the main tags; BuildDib calls it, checks that the rows lie inside the data, then writes
 * header, colour table and flipped rows. Both read through Bytes, which handles the byte order but
 * leaves range checks to its callers.
 */
#include "TiffParse.h"

#include <cstring>
#include <utility>

#include "DibLayout.h"

namespace tiff {
namespace {

// A view that does not own the data. U16, U32 and at do no checking, so Has must have covered the
// range first.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size, bool bigEndian)
      : data_(data), size_(size), big_(bigEndian) {}
  bool Has(uint64_t offset, uint64_t count) const {
    // Subtracting instead of adding offset and count keeps huge values from wrapping past the
    // test.
    return offset <= size_ && count <= size_ - offset;
  }
  uint16_t U16(uint64_t at) const {
    const uint8_t* p = data_ + at;
    return big_ ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[1] << 8 | p[0]);
  }
  uint32_t U32(uint64_t at) const {
    return big_ ? uint32_t(U16(at)) << 16 | U16(at + 2) : uint32_t(U16(at + 2)) << 16 | U16(at);
  }
  bool big() const { return big_; }
  const uint8_t* at(uint64_t offset) const { return data_ + offset; }

 private:
  const uint8_t* data_;
  size_t size_;
  bool big_;
};

int TypeSize(uint16_t type) {
  switch (type) {
    case 1:
    case 2:
      return 1;
    case 3:
      return 2;
    case 4:
      return 4;
    case 5:
      return 8;
    default:
      return 0;
  }
}

// A RATIONAL as an integer; 0 when it lies outside the data or its
// denominator is 0.
uint16_t Rational(const Bytes& b, uint32_t offset) {
  if (!b.Has(offset, 8)) return 0;
  uint32_t den = b.U32(offset + 4);
  // The quotient is truncated and kept in 16 bits: 300/1 gives 300, 725/10 gives 72.
  return den == 0 ? 0 : uint16_t(b.U32(offset) / den);
}

// The first strip offset, read by the entry's own type (SHORT or LONG).
bool FirstStrip(const Bytes& b, uint16_t type, uint32_t count, uint32_t value, uint64_t fieldAt,
                uint32_t* out) {
  int typeSize = TypeSize(type);
  if (typeSize == 0) return false;
  // Values of up to 4 bytes sit in the entry itself, longer lists at the offset it holds. Two
  // SHORTs (4 bytes) are read from the field, three (6 bytes) from the offset.
  uint64_t at = uint64_t(count) * typeSize > 4 ? value : fieldAt;
  if (!b.Has(at, typeSize == 2 ? 2 : 4)) return false;
  *out = typeSize == 2 ? b.U16(at) : b.U32(at);
  return true;
}

}  // namespace

bool ParseInfo(const uint8_t* data, size_t size, TIFFInfo* info) {
  std::memset(info, 0, sizeof *info);
  if (size < 8) return false;
  // Any mark other than "MM" is read as little-endian.
  Bytes b(data, size, data[0] == 'M' && data[1] == 'M');
  uint32_t dir = b.U32(4);
  if (!b.Has(dir, 2)) return false;
  uint16_t entries = b.U16(dir);
  // One check covers all 12-byte entries, so the loop below can read their fields without further
  // tests.
  if (!b.Has(uint64_t(dir) + 2, uint64_t(entries) * 12)) return false;
  for (uint16_t i = 0; i < entries; ++i) {
    uint64_t e = uint64_t(dir) + 2 + uint64_t(i) * 12;
    uint16_t tag = b.U16(e), type = b.U16(e + 2);
    uint32_t count = b.U32(e + 4), value = b.U32(e + 8);
    // A single SHORT sits in the first two bytes of the field.
    if (b.big() && type == 3 && count == 1) value >>= 16;
    uint16_t low = uint16_t(value);
    switch (tag) {
      case 256:
        info->ImageWidth = low;
        break;
      case 257:
        info->ImageLength = low;
        break;
      case 258:
        info->BitsPerSample = low;
        break;
      case 259:
        info->Compression = low;
        break;
      case 262:
        info->PhotometricInterpretation = low;
        break;
      case 278:
        info->RowsPerStrip = low;
        break;
      case 296:
        info->ResolutionUnit = low;
        break;
      case 273:
        // Passes the field's position as well as its value, because an inline offset is read again
        // from the file in its own type.
        if (!FirstStrip(b, type, count, value, e + 8, &info->StripOffsets)) return false;
        break;
      case 279:
        info->StripByteCounts = value;
        break;
      case 282:
        // A RATIONAL takes 8 bytes and cannot fit in the entry, so value is its file offset.
        info->XResolution = Rational(b, value);
        break;
      case 283:
        info->YResolution = Rational(b, value);
        break;
      case 320:
        info->ColorMap = value;
        break;
      default:
        break;
    }
  }
  return true;
}

namespace {

int32_t PelsPerMeter(uint16_t resolution, uint16_t unit) {
  // Unit 2 is the inch: 300 dots per inch become 300 * 10000 / 254 = 11811 per metre. Other units
  // count as centimetres. The largest product, 65535 * 10000, still fits in 32 bits.
  return unit == 2 ? int32_t(resolution) * 10000 / 254 : int32_t(resolution) * 100;
}

void WriteGrey(uint8_t* entry, int grey) {
  entry[0] = entry[1] = entry[2] = uint8_t(grey);
  entry[3] = 0;
}

// Colour table of a 1, 4 or 8-bit picture; false when the colour map lies
// outside the data.
bool FillPalette(const Bytes& b, const TIFFInfo& info, int bits, uint8_t* pal) {
  int colors = 1 << bits;
  int photometric = info.PhotometricInterpretation;
  if (bits == 1) {
    // Photometric 0 means that a 0 bit is white, so the table's two entries swap and the pixel
    // bits stay untouched.
    bool whiteIsZero = photometric == 0;
    WriteGrey(pal, whiteIsZero ? 255 : 0);
    WriteGrey(pal + 4, whiteIsZero ? 0 : 255);
    return true;
  }
  if (info.ColorMap != 0) {
    // The map holds three 16-bit values per colour: 96 bytes for 16 colours, 1536 for 256.
    if (!b.Has(info.ColorMap, uint64_t(colors) * 6)) return false;
    // Each component is the high-order byte of its 16-bit value.
    int high = b.big() ? 0 : 1;
    const uint8_t* map = b.at(info.ColorMap);
    for (int i = 0; i < colors; ++i) {
      // The map stores all reds, then all greens, then all blues, while a DIB entry runs blue,
      // green, red. With 16 colours in little-endian data, entry 3 takes red from byte 7, green
      // from 39 and blue from 71.
      pal[i * 4 + 2] = map[i * 2 + high];
      pal[i * 4 + 1] = map[(colors + i) * 2 + high];
      pal[i * 4 + 0] = map[(2 * colors + i) * 2 + high];
      pal[i * 4 + 3] = 0;
    }
    return true;
  }
  int step = 256 / colors;
  for (int i = 0; i < colors; ++i) {
    // White-is-zero greys start at 256, which would become 0 in a byte; hence the cap at 255
    // below.
    int grey = photometric == 0 ? 256 - step * i : step * i;
    WriteGrey(pal + i * 4, grey > 255 ? 255 : grey);
  }
  return true;
}

}  // namespace

bool BuildDib(const uint8_t* data, size_t size, std::vector<uint8_t>* dib) {
  dib->clear();
  TIFFInfo info;
  if (!ParseInfo(data, size, &info)) return false;
  Bytes b(data, size, data[0] == 'M' && data[1] == 'M');
  bool rgb = info.PhotometricInterpretation == 2;
  // An RGB picture has three BitsPerSample values, too long for the entry, so the parsed field is
  // not a depth and 24 is assumed.
  int bits = rgb ? 24 : info.BitsPerSample;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  int64_t width = info.ImageWidth, height = info.ImageLength;
  if (width == 0 || height == 0) return false;
  int colors = rgb ? 0 : 1 << bits;
  int64_t stride = dib::Stride(width, bits);
  // File rows are padded to whole bytes only, DIB rows to 4 bytes: 100 bilevel pixels take 13
  // bytes in the file and 16 in the DIB.
  int64_t rowBytes = (width * bits + 7) / 8;
  // Every row must lie inside the file; this also bounds the allocation.
  if (!b.Has(info.StripOffsets, uint64_t(rowBytes * height))) return false;

  dib::InfoHeader header = dib::MakeInfo(int32_t(width), int32_t(height), bits);
  header.sizeImage = 0;
  header.xPelsPerMeter = PelsPerMeter(info.XResolution, info.ResolutionUnit);
  header.yPelsPerMeter = PelsPerMeter(info.YResolution, info.ResolutionUnit);
  // The vector starts zeroed, so the padding at each row's end stays 0.
  std::vector<uint8_t> out(dib::kInfoSize + 4 * colors + stride * height);
  dib::WriteInfo(out.data(), header);
  uint8_t* pal = out.data() + dib::kInfoSize;
  if (colors != 0 && !FillPalette(b, info, bits, pal)) return false;

  uint8_t* rows = pal + 4 * colors;
  for (int64_t row = 0; row < height; ++row) {
    uint8_t* dst = rows + row * stride;
    // File rows run top-down and DIB rows bottom-up: with height 3, output row 0 comes from file
    // row 2.
    std::memcpy(dst, b.at(info.StripOffsets + (height - 1 - row) * rowBytes), size_t(rowBytes));
    if (rgb) {
      // The file has red first, a DIB blue first.
      for (int64_t x = 0; x < width; ++x) std::swap(dst[x * 3], dst[x * 3 + 2]);
    }
  }
  // The result is handed over only here, so every earlier return leaves *dib empty.
  dib->swap(out);
  return true;
}

}  // namespace tiff
