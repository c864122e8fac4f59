/*
 * Codes and decodes the lowest layer line by line, keeping the current line and the two above it
 * unpacked in a ring of three. Each line starts with a flag; a line equal to the one above ends
 * there, any other goes on pixel by pixel under a 10-bit context. Both directions must form the
 * same context before each pixel, or the adaptive states drift apart.
 */
#include "LowestLayer.h"

#include <algorithm>
#include <cstring>

namespace jbig {

namespace {

size_t BufferLength(const Plane& p) { return (static_cast<size_t>(p.bytesPerLine) + 1) * 8; }

}  // namespace

void EncodeLine(CoderState& s, int cx, const uint8_t* above, const uint8_t* twoAbove,
                const uint8_t* current, int width) {
  if (width <= 0) return;
  ArithEncoder enc(s);
  cx &= 0x3FF;
  cx = ((cx >> 1) & ~0x84) | (twoAbove[1] << 2) | (above[2] << 7);
  enc.Code(cx, current[0]);
  for (int x = 1; x < width; ++x) {
    // The shift ages every neighbour by one pixel. Mask 0x84 clears bits 7 and 2, where pixels
    // leaving the current line and the line above would land, for above[x + 2] and twoAbove[x +
    // 1].
    cx = ((cx >> 1) & ~0x84) | (twoAbove[x + 1] << 2) | (above[x + 2] << 7) | (current[x - 1] << 9);
    enc.Code(cx, current[x]);
  }
}

bool EncodeLowest(CoderState& s, const Plane& p) {
  if (!p.Valid() || p.width > kMaxLineLength) FailEncoder(s);
  if (s.failed) return false;
  LineRing ring(3, BufferLength(p));
  for (int y = 0; y < p.height && !s.failed; ++y) {
    uint8_t* current = ring.Line(y);
    const uint8_t* above = ring.Line(y - 1);
    const uint8_t* twoAbove = ring.Line(y - 2);
    Unpack(p.Line(y), p.width, current);
    const int typical = y >= 1 && std::memcmp(p.Line(y), p.Line(y - 1), p.bytesPerLine) == 0;
    {
      ArithEncoder enc(s);
      enc.Code(kTypicalLineContext, typical);
    }
    // The line is already unpacked in the ring, so the next line's contexts stay right.
    if (typical) continue;
    const int cx = (above[1] << 7) | (above[0] << 6) | (twoAbove[0] << 2);
    EncodeLine(s, cx, above, twoAbove, current, p.width);
  }
  return !s.failed;
}

void DecodeLowest(CoderState& s, const Plane& p, int first, int last) {
  if (!p.Valid()) return;
  first = std::max(first, 0);
  last = std::min(last, p.height);
  const int length = static_cast<uint16_t>(p.width);
  LineRing ring(3, BufferLength(p));
  // Decoding can start mid-image: the two lines before `first` are its context.
  for (int y = std::max(first - 2, 0); y < std::min(first, p.height); ++y) {
    Unpack(p.Line(y), length, ring.Line(y));
  }
  ArithDecoder dec(s);
  for (int y = first; y < last; ++y) {
    uint8_t* current = ring.Line(y);
    const uint8_t* above = ring.Line(y - 1);
    const uint8_t* twoAbove = ring.Line(y - 2);
    uint8_t* row = p.Line(y);
    if (dec.Decode(kTypicalLineContext)) {
      if (y >= 1) std::memcpy(row, p.Line(y - 1), p.bytesPerLine);
      ring.Copy(y, y - 1);
      continue;
    }
    int cx = (above[2] << 7) | (above[1] << 6) | (above[0] << 5) | (twoAbove[1] << 2) |
             (twoAbove[0] << 1);
    // Every pixel of the line buffer is written; the row gets its black
    // pixels a byte at a time.
    unsigned bits = 0;
    for (int x = 0; x < length; ++x) {
      const int pixel = dec.Decode(cx);
      current[x] = static_cast<uint8_t>(pixel);
      bits = bits << 1 | pixel;
      if ((x & 7) == 7) row[x >> 3] |= static_cast<uint8_t>(bits);
      cx = ((cx >> 1) & ~0x84) | (pixel << 9) | (twoAbove[x + 2] << 2) | (above[x + 3] << 7);
    }
    // A length of 13 leaves 5 pixels, shifted left by 3 into row[1]; the cast drops older bits.
    if (length & 7) row[length >> 3] |= static_cast<uint8_t>(bits << (8 - (length & 7)));
  }
}

}  // namespace jbig
