/*
 * Spreads packed rows to one byte per pixel and lays out the ring of recent lines in a single
 * buffer.
 */
#include "Plane.h"

#include <cstring>

namespace jbig {

namespace {

// Each byte's eight pixels, one byte each, most significant bit first.
struct UnpackTable {
  uint64_t pixels[256];
  // Filled through memcpy, so the pixels lie in memory order on any byte order.
  UnpackTable() {
    for (int byte = 0; byte < 256; ++byte) {
      uint8_t p[8];
      for (int i = 0; i < 8; ++i) p[i] = (byte >> (7 - i)) & 1;
      std::memcpy(&pixels[byte], p, 8);
    }
  }
};

}  // namespace

void Unpack(const uint8_t* row, int count, uint8_t* pixels) {
  static const UnpackTable table;
  // For 13 pixels the table copies 0..7 and the loop below takes 8..12, so nothing is written past
  // `count`.
  const int whole = count >> 3;
  for (int i = 0; i < whole; ++i) std::memcpy(pixels + i * 8, &table.pixels[row[i]], 8);
  for (int x = whole * 8; x < count; ++x) {
    pixels[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
  }
}

LineRing::LineRing(int count, size_t length)
    : storage_(static_cast<size_t>(count) * (length + 2 * kMargin), 0),
      lines_(count),
      stride_(length + 2 * kMargin) {
  // Each pointer skips its left margin, which keeps index -2 inside the storage.
  for (int k = 0; k < count; ++k) lines_[k] = storage_.data() + k * stride_ + kMargin;
}

void LineRing::Clear(int k) { std::memset(Line(k) - kMargin, 0, stride_); }

void LineRing::Copy(int to, int from) {
  std::memcpy(Line(to) - kMargin, Line(from) - kMargin, stride_);
}

}  // namespace jbig
