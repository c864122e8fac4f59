// Checks a packed device-independent bitmap (40-byte header, palette, bits)
// against the object that holds it, before a bitmap is made from it.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace hov {

struct DibLayout {
  uint32_t paletteCount = 0;  // 4-byte palette entries after the header
  size_t bitsOffset = 0;      // from the header's start
  size_t bitsSize = 0;
};

// True when the header is a 40-byte uncompressed one with a sane size, bit
// count and palette, and header, palette and bits all lie within size bytes.
bool CheckPackedDib(const uint8_t* data, size_t size, DibLayout* layout);

}  // namespace hov
