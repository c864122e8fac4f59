/*
 * Checks the segment structure of a JPEG stream without decoding samples. ReadLayout steps from
 * marker to marker, passes the frame header to ReadFrame and has SkipCodedData find the end of
 * each scan, because coded data carries no length. The result is collected in a local and copied
 * out only once the end marker, a frame and a scan have been seen.
 */
#include "JpegLayout.h"

namespace jpeg {
namespace {

// 0xC4, 0xC8 and 0xCC lie in the same range but do not start a frame: Huffman tables, a reserved
// code and arithmetic conditioning.
bool IsFrameMarker(uint8_t m) {
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Skips the coded data of a scan: *pos ends on the 0xFF of the marker that
// follows it. False when the data runs out first.
bool SkipCodedData(const uint8_t* data, size_t size, size_t* pos) {
  for (size_t i = *pos; i + 1 < size; ++i) {
    if (data[i] != 0xFF) continue;
    uint8_t next = data[i + 1];
    // A stuffed 0 and the restart markers belong to the scan, so both bytes are passed over.
    if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
      ++i;
      continue;
    }
    if (next == 0xFF) continue;  // fill byte ahead of a marker
    *pos = i;
    return true;
  }
  return false;
}

bool ReadFrame(const uint8_t* seg, size_t length, uint8_t marker, Layout* layout) {
  // Huffman coding only: baseline, extended sequential, progressive.
  if (marker != 0xC0 && marker != 0xC1 && marker != 0xC2) return false;
  if (length < 8 || seg[0] != 8) return false;
  const uint32_t height = (seg[1] << 8) | seg[2];
  const uint32_t width = (seg[3] << 8) | seg[4];
  const int comps = seg[5];
  if (width == 0 || height == 0 || comps < 1 || comps > 4) return false;
  // Six fixed bytes and three per component: a colour frame has 15.
  if (length != 6 + 3u * comps) return false;
  layout->width = width;
  layout->height = height;
  layout->components = comps;
  layout->progressive = marker == 0xC2;
  return true;
}

}  // namespace

bool ReadLayout(const uint8_t* data, size_t size, Layout* layout) {
  if (!data || !layout || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  Layout found;
  bool frame = false;
  int scans = 0;
  size_t pos = 2;
  for (;;) {
    if (pos >= size || data[pos] != 0xFF) return false;
    while (pos < size && data[pos] == 0xFF) ++pos;  // fill bytes
    if (pos >= size) return false;
    const uint8_t marker = data[pos++];
    // Bytes after the end marker are not looked at.
    if (marker == 0xD9) break;
    if (marker == 0xD8 || marker == 0x00) return false;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no segment
    if (size - pos < 2) return false;
    const size_t length = (data[pos] << 8) | data[pos + 1];
    // The length counts its own two bytes, so less than 2 is malformed; comparing with size - pos
    // cannot overflow.
    if (length < 2 || length > size - pos) return false;
    const uint8_t* seg = data + pos + 2;
    const size_t segLength = length - 2;
    // After a scan header this is the first byte of coded data, where SkipCodedData starts.
    pos += length;
    if (IsFrameMarker(marker)) {
      if (frame || !ReadFrame(seg, segLength, marker, &found)) return false;
      frame = true;
    } else if (marker == 0xDA) {
      // A component count, two bytes per component and three closing bytes: three components give
      // 10.
      if (!frame || segLength < 1 || segLength != 4 + 2u * seg[0] || seg[0] < 1 || seg[0] > 4)
        return false;
      if (!SkipCodedData(data, size, &pos)) return false;
      ++scans;
    }
  }
  if (!frame || scans == 0) return false;
  *layout = found;
  return true;
}

}  // namespace jpeg
