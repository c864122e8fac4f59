#include "Plane.h"

#include <cstring>

namespace jbig {

void Unpack(const uint8_t* row, int count, uint8_t* pixels) {
  const int whole = count >> 3;
  for (int i = 0; i < whole; ++i) {
    const unsigned byte = row[i];
    uint8_t* p = pixels + i * 8;
    p[0] = (byte >> 7) & 1;
    p[1] = (byte >> 6) & 1;
    p[2] = (byte >> 5) & 1;
    p[3] = (byte >> 4) & 1;
    p[4] = (byte >> 3) & 1;
    p[5] = (byte >> 2) & 1;
    p[6] = (byte >> 1) & 1;
    p[7] = byte & 1;
  }
  for (int x = whole * 8; x < count; ++x) {
    pixels[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
  }
}

LineRing::LineRing(int count, size_t length)
    : storage_(static_cast<size_t>(count) * (length + 2 * kMargin), 0),
      lines_(count),
      stride_(length + 2 * kMargin) {
  for (int k = 0; k < count; ++k) lines_[k] = storage_.data() + k * stride_ + kMargin;
}

void LineRing::Clear(int k) { std::memset(Line(k) - kMargin, 0, stride_); }

void LineRing::Copy(int to, int from) {
  std::memcpy(Line(to) - kMargin, Line(from) - kMargin, stride_);
}

}  // namespace jbig
