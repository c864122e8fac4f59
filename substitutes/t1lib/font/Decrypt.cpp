/*
 * Decrypts byte by byte with a running key fed by the cipher bytes, so skipped ones still advance
 * it.
 */
#include "Decrypt.h"

namespace t1 {

Bytes Decrypt(const uint8_t* data, size_t size, uint16_t key, size_t skip) {
  Bytes plain;
  if (size > skip) plain.reserve(size - skip);
  uint16_t r = key;
  for (size_t i = 0; i < size; ++i) {
    uint8_t c = data[i];
    if (i >= skip) plain.push_back(static_cast<uint8_t>(c ^ (r >> 8)));
    r = static_cast<uint16_t>((c + r) * 52845u + 22719u);
  }
  return plain;
}

}  // namespace t1
