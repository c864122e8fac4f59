// A bilevel plane as the coder sees it: packed rows stored bottom-up, line 0
// is the top line (the last row in memory), pixel x under mask 0x80 >> (x % 8)
// of byte x / 8. The rows belong to the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jbig {

struct Plane {
  uint8_t* rows;
  int width;         // pixels per line
  int height;        // lines
  int bytesPerLine;  // row stride

  // Rows present and each row long enough for the width.
  bool Valid() const {
    return rows && width >= 0 && height >= 0 && bytesPerLine >= 0 &&
           static_cast<int64_t>(bytesPerLine) * 8 >= width;
  }
  uint8_t* Line(int y) const { return rows + static_cast<size_t>(height - 1 - y) * bytesPerLine; }
};

// Writes pixels 0..count-1 of a packed row as one byte (0 or 1) each.
void Unpack(const uint8_t* row, int count, uint8_t* pixels);

inline void SetPixel(uint8_t* row, int x) { row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7)); }

// A ring of unpacked lines, one byte per pixel, zero-filled: `length`
// pixels plus two margin pixels on each side, so that columns -2, -1,
// length and length + 1 read 0. Line(k) and Line(k + count) are the same
// line, so a caller keeps as many recent lines as the ring holds.
class LineRing {
 public:
  LineRing(int count, size_t length);
  uint8_t* Line(int k) {
    const int n = static_cast<int>(lines_.size());
    return lines_[((k % n) + n) % n];
  }
  void Clear(int k);
  void Copy(int to, int from);

  static constexpr int kMargin = 2;

 private:
  std::vector<uint8_t> storage_;
  std::vector<uint8_t*> lines_;
  size_t stride_;
};

}  // namespace jbig
