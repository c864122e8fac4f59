// Images: XObject and inline images read into the image record as
// device-independent bitmaps (bilevel, 16- and 256-entry indexed or grey,
// and RGB; CMYK samples are converted to RGB). Colour spaces:
// ColorSpaces.h.
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "ColorSpaces.h"
#include "ContentDocument.h"
#include "DebugLog.h"
#include "ErrorCodes.h"
#include "ObjectText.h"
#include "PdfChars.h"
#include "PdfText.h"
#include "StreamDictionary.h"

namespace {

using pvx::ColorSpace;

// Stores the low byte first whatever the byte order of the machine: 40 becomes 28 00 00 00 in
// hexadecimal.
void PutLe32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// A palette entry is stored blue, green, red, then a zero byte, while the arguments come in red,
// green, blue order.
void PutQuad(unsigned char* p, int r, int g, int b) {
  p[0] = static_cast<unsigned char>(b);
  p[1] = static_cast<unsigned char>(g);
  p[2] = static_cast<unsigned char>(r);
  p[3] = 0;
}

// The test is written as !(v > 0) so that NaN also gives 0 and never reaches the cast. Fractions
// are cut off, not rounded: 127.9 gives 127.
int Clamp255(float v) { return !(v > 0) ? 0 : v > 255 ? 255 : static_cast<int>(v); }

// What an image's samples become.
struct ImageSource {
  int width, height, bits;
  bool imageMask;
  // Must not be NULL: BuildImage dereferences it even when the image has no Decode array, which is
  // passed as an empty vector. Both pointers are borrowed and have to outlive the call.
  const std::vector<int>* decode;
  const ColorSpace* cs;  // NULL: none given
  PdfColor fill;
  // Samples that index the colour space's lookup (a mask's never do).
  bool Indexed() const { return cs && cs->kind == ColorSpace::kIndexed && !imageMask; }
};

// The bitmap kind and the bytes of one sample row; kNone when the image is
// not drawn.
ImageKind ChooseKind(const ImageSource& s, int* rowBytes, int* components) {
  *components = 1;
  ColorSpace::Kind k = s.cs ? s.cs->kind : ColorSpace::kNone;
  if (s.imageMask && s.bits != 1) return ImageKind::kNone;
  if (s.Indexed()) {
    // The palette's first 2, 16 or 256 entries.
    switch (s.bits) {
      case 1:
        *rowBytes = (s.width + 7) / 8;
        return ImageKind::kBilevel;
      case 4:
        *rowBytes = (s.width + 1) / 2;
        return ImageKind::kIndexed16;
      case 8:
        *rowBytes = s.width;
        return ImageKind::kIndexed256;
      default:
        return ImageKind::kNone;
    }
  }
  if (s.imageMask || s.bits == 1) {
    // A row of one-bit samples fits a two-entry palette only when each pixel has a single
    // component, so RGB and CMYK are refused at this depth. A mask has no colour space of its own
    // and passes.
    if (k != ColorSpace::kNone && k != ColorSpace::kGray && !s.imageMask) return ImageKind::kNone;
    *rowBytes = (s.width + 7) / 8;
    return ImageKind::kBilevel;
  }
  if (s.bits != 8) return ImageKind::kNone;
  // What is left has 8 bits per component. Grey uses one byte per pixel; CMYK uses four, and RGB
  // or an image with no colour space three.
  if (k == ColorSpace::kGray) {
    *rowBytes = s.width;
    return ImageKind::kIndexed256;  // with a grey ramp
  }
  *components = k == ColorSpace::kCmyk ? 4 : 3;
  *rowBytes = s.width * *components;
  return ImageKind::kRgb;
}

}  // namespace

int ImageRecord::PaletteEntries() const {
  switch (kind) {
    case ImageKind::kBilevel:
      return 2;
    case ImageKind::kIndexed16:
      return 16;
    case ImageKind::kIndexed256:
      return 256;
    default:
      return 0;
  }
}

// Builds the bitmap from the samples (rows from the top, as many as there
// are); 0 when the image is not drawn.
static int BuildImage(const ImageSource& s, const unsigned char* samples, size_t count,
                      ImageRecord* image) {
  // Cleared before the first check, so a refused image does not leave the previous one looking
  // current.
  image->kind = ImageKind::kNone;
  const int kMaxSide = 1 << 24;  // samples; keeps every row size within int
  if (s.width <= 0 || s.height <= 0 || s.width > kMaxSide || s.height > kMaxSide) return 0;
  int rowBytes = 0, components = 1;
  ImageKind kind = ChooseKind(s, &rowBytes, &components);
  if (kind == ImageKind::kNone) return 0;
  // The values of ImageKind are also bits per pixel, which is why the kind is used as a number
  // here. The row is rounded up to whole 32-bit units: 10 RGB pixels are 240 bits, (240 + 31) / 32
  // = 8 units, so 32 bytes for 30 bytes of samples.
  long long stride = (static_cast<long long>(s.width) * static_cast<int>(kind) + 31) / 32 * 4;
  // Computed in 64 bits, since the product of two large sides would overflow an int. Passing this
  // check also makes the cast of bitsSize below lossless.
  if (stride * s.height > ContentDocument::kMaxImageBytes) return 0;

  // Has to be set before HeaderSize() is called, because the palette size is derived from the
  // kind.
  image->kind = kind;
  image->width = s.width;
  image->height = s.height;
  image->imageMask = s.imageMask;
  image->bitsSize = static_cast<int>(stride * s.height);
  int header = image->HeaderSize();
  std::vector<unsigned char>& dib = image->dib;
  // The zero fill matters: palette entries that are not set stay black, and rows the data does not
  // reach stay at sample 0, or black for RGB.
  dib.assign(header + static_cast<size_t>(image->bitsSize), 0);
  unsigned char* h = dib.data();
  PutLe32(h, 40);
  PutLe32(h + 4, s.width);
  PutLe32(h + 8, s.height);  // positive: rows bottom-up
  h[12] = 1;
  h[14] = static_cast<unsigned char>(kind);
  PutLe32(h + 20, image->bitsSize);
  PutLe32(h + 32, image->PaletteEntries());

  unsigned char* palette = h + 40;
  // Only the first Decode value is looked at, so [1 0] counts as inverted and an empty array as
  // the default.
  bool inverted = !s.decode->empty() && (*s.decode)[0] == 1;
  if (s.Indexed()) {
    const std::vector<unsigned char>& rgb = s.cs->lookup;
    // Bounded on both sides: a short lookup is not read past its end, and a 256-entry lookup under
    // a one-bit image gives only its first two colours.
    size_t entries = std::min(rgb.size() / 3, static_cast<size_t>(image->PaletteEntries()));
    for (size_t i = 0; i < entries; ++i)
      PutQuad(palette + 4 * i, rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  } else if (kind == ImageKind::kBilevel) {
    // In a mask the sample 0 paints by default; with Decode [1 0] the sample 1 does. The bitmap's
    // palette gives the painted sample the fill colour, and the other entry stays black.
    int painted = inverted ? 1 : 0;
    if (s.imageMask) {
      PutQuad(palette + 4 * painted, s.fill & 0xFF, s.fill >> 8 & 0xFF, s.fill >> 16 & 0xFF);
      // Copied after the header is complete, so both share the same fields and differ only in the
      // two palette entries written next.
      image->maskInfo.assign(h, h + header);
      PutQuad(image->maskInfo.data() + 40 + 4 * painted, 0, 0, 0);
      PutQuad(image->maskInfo.data() + 40 + 4 * (1 - painted), 255, 255, 255);
    } else {
      // By default sample 0 is black and 1 is white; an inverted Decode makes entry 0 the white
      // one. The other entry is already black from the zero fill.
      PutQuad(palette + 4 * (inverted ? 0 : 1), 255, 255, 255);
    }
  } else if (kind == ImageKind::kIndexed256) {
    // The grey ramp runs from the first Decode value to the second, 0 to 1 when there are none.
    // With [1 0], entry 0 becomes 255 and entry 255 becomes 0, so the samples can be copied
    // unchanged.
    float d0 = s.decode->size() >= 2 ? static_cast<float>((*s.decode)[0]) : 0;
    float d1 = s.decode->size() >= 2 ? static_cast<float>((*s.decode)[1]) : 1;
    for (int i = 0; i < 256; ++i) {
      int v = Clamp255(((d1 - d0) * i / 255 + d0) * 255);
      PutQuad(palette + 4 * i, v, v, v);
    }
  }

  unsigned char* bits = h + header;
  for (int row = 0; row < s.height; ++row) {
    size_t at = static_cast<size_t>(row) * rowBytes;
    if (at >= count) break;  // the data ran out
    // The last row may be cut short; only the bytes that exist are copied.
    size_t n = std::min(static_cast<size_t>(rowBytes), count - at);
    const unsigned char* src = samples + at;
    // The source has its top row first and the bitmap its bottom row first: with a height of 3,
    // source row 0 is written at 2 * stride.
    unsigned char* dst = bits + (s.height - 1 - row) * stride;
    if (kind != ImageKind::kRgb) {
      memcpy(dst, src, n);
      continue;
    }
    // A pixel whose components are not all present is dropped, so src is not read past n.
    for (size_t x = 0; x + components <= n; x += components, dst += 3) {
      // Bitmap pixels are stored blue, green, red, so the three components are written in reverse.
      if (components == 3) {
        dst[0] = src[x + 2];
        dst[1] = src[x + 1];
        dst[2] = src[x];
      } else {
        float v[4];
        for (int c = 0; c < 4; ++c) v[c] = (inverted ? 255 - src[x + c] : src[x + c]) / 255.0f;
        float r, g, b;
        CmykToRgb(v[0], v[1], v[2], v[3], &r, &g, &b);
        dst[0] = static_cast<unsigned char>(Clamp255(b * 255));
        dst[1] = static_cast<unsigned char>(Clamp255(g * 255));
        dst[2] = static_cast<unsigned char>(Clamp255(r * 255));
      }
    }
  }
  return 1;
}

int ContentDocument::ReadXObjectImage(const char* name) {
  const pvx::ResourceEntry* entry = nullptr;
  // Stored names are cut to 19 characters, so no more than that is compared. If two entries match,
  // the later one wins.
  for (const pvx::ResourceEntry& x : xobjects_)
    if (!strncmp(x.name, name, sizeof x.name - 1)) entry = &x;
  if (!entry) {
    SetError(pvx::kErrNoImageData);
    pvx::LogError("CPDFReader::GetImage--Image data not found(%s).", name);
    return 0;
  }
  // The data and colour space pointers in d lead into this string, so it has to stay alive and
  // unchanged until BuildImage has copied the samples.
  std::string text;
  if (!ReadObjToBufferByID(entry->object, &text)) return 0;
  const char* end = text.data() + text.size();
  const char* body = pvx::objtext::Find(text.data(), end, "obj");
  if (!body) return 0;
  StreamDictionary d;
  ReadStreamDictionary(*this, body + 3, end, &d);
  // A missing Type is accepted, but Subtype must be present and equal to Image.
  if ((!d.type.empty() && d.type != "XObject") || d.subtype != "Image") {
    // Form XObjects are not drawn.
    SetError(pvx::kErrUnsupportedType);
    pvx::LogError("CPDFReader::GetImage--Not support this type(%s).", d.subtype.c_str());
    return 0;
  }
  if (!d.data || d.unknownFilter) return 0;
  ColorSpace cs;
  if (d.colorSpace && !pvx::ReadColorSpace(*this, d.colorSpace, end, &cs)) return 0;
  std::vector<unsigned char> decoded;
  const unsigned char* samples = reinterpret_cast<const unsigned char*>(d.data);
  size_t count = static_cast<size_t>(d.dataLength);
  if (!d.filters.empty()) {
    if (!DecodeStreamData(samples, d.dataLength, d.params, d.filters, &decoded)) return 0;
    samples = decoded.data();
    count = decoded.size();
  }
  // A mask is always taken as one bit per sample, whatever its dictionary says.
  ImageSource s = {d.width,     d.height,  d.imageMask ? 1 : d.params.bitsPerComponent,
                   d.imageMask, &d.decode, d.colorSpace ? &cs : nullptr,
                   fillColor_};
  image_.isInline = false;
  return BuildImage(s, samples, count, &image_);
}

size_t ContentDocument::ReadInlineImage(const ContentStream& stream, size_t pos, bool* ready) {
  *ready = false;
  const char* base = stream.buffer.c_str();
  const char* end = base + stream.start + stream.length;
  const char* p = base + pos;
  int width = 0, height = 0, bits = 8;
  bool mask = false, unknownFilter = false;
  std::vector<int> decode, filters;
  char key[254], value[254];
  for (;;) {
    p = pvx::objtext::ReadToken(p, end, key, sizeof key);
    // The stream ended before ID. Returning its end makes the interpreter finish this stream.
    if (!key[0]) return end - base;
    if (!strcmp(key, "ID")) break;
    if (!strcmp(key, "/F")) {
      p = ReadFilterNames(p, end, &filters, &unknownFilter);
      continue;
    }
    if (!strcmp(key, "/D")) {
      // The end of the value limits the scan, so integers belonging to later keys are not taken
      // into the Decode array.
      const char* close = pvx::objtext::SkipValue(p, end);
      decode.clear();
      int v = 0;
      for (const char* q = pvx::objtext::SkipWhite(p, close);
           (q = pvx::objtext::NextInteger(q, close, &v));)
        decode.push_back(v);
      p = close;
      continue;
    }
    int* field = !strcmp(key, "/W")     ? &width
                 : !strcmp(key, "/H")   ? &height
                 : !strcmp(key, "/BPC") ? &bits
                                        : nullptr;
    if (field || !strcmp(key, "/IM")) {
      p = pvx::objtext::ReadToken(p, end, value, sizeof value);
      if (field)
        *field = atoi(value);
      else
        mask = !strcmp(value, "true");
    }
  }
  const char* data = p < end ? p + 1 : end;  // one white-space byte after ID
  if (mask) bits = 1;
  // If no closing EI is found, both stay at the end and the rest of the stream counts as image
  // data.
  const char* dataEnd = end;
  const char* next = end;
  // Unfiltered samples may contain the bytes "EI" by chance, so the length is computed instead of
  // searched for: 10 by 4 samples take 2 * 4 = 8 bytes. The EI that follows is later read as an
  // operator that does nothing.
  if (bits == 1 && filters.empty() && width > 0 && height > 0) {
    // The rows are read; the parser goes on after them.
    long long n = static_cast<long long>((width + 7) / 8) * height;
    dataEnd = n < end - data ? data + n : end;
    next = dataEnd;
  } else {
    // "EI" between white space (or at the end) closes the data.
    for (const char* q = data; (q = pvx::objtext::Find(q, end, "EI")) != nullptr; ++q) {
      if ((q == data || pvx::pdfchars::IsLineWhite(q[-1])) &&
          (q + 2 == end || pvx::pdfchars::EndsToken(q[2]))) {
        // The white space before EI is a separator and is left out of the data; q equals data only
        // when there is no data at all.
        dataEnd = q > data ? q - 1 : q;
        next = q + 2;
        break;
      }
    }
  }
  // Only bilevel inline images are drawn.
  if (bits != 1 || unknownFilter) return next - base;
  std::vector<unsigned char> decoded;
  const unsigned char* samples = reinterpret_cast<const unsigned char*>(data);
  size_t count = static_cast<size_t>(dataEnd - data);
  if (!filters.empty()) {
    // On failure the image is not ready, but the position after it is still returned, so the
    // content behind it is interpreted.
    if (!DecodeStreamData(samples, static_cast<int>(count), StreamParams(), filters, &decoded))
      return next - base;
    samples = decoded.data();
    count = decoded.size();
  }
  ImageSource s = {width, height, 1, mask, &decode, nullptr, fillColor_};
  image_.isInline = true;
  *ready = BuildImage(s, samples, count, &image_) != 0;
  return next - base;
}
