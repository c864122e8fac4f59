// Little-endian words read from a byte buffer at an offset, never beyond its
// end: a word that does not fit wholly inside the buffer reads as 0, so a
// caller tells "too short" from "zero" with Has or Remaining. The reader does
// not own the bytes. No Windows types: the parser cores build natively too.
#pragma once

#include <stddef.h>
#include <stdint.h>

class ByteReader {
 public:
  ByteReader(const void* data, size_t size)
      : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0) {}

  size_t Size() const { return size_; }
  // Bytes from offset to the end; 0 at or past the end.
  size_t Remaining(size_t offset) const { return offset < size_ ? size_ - offset : 0; }
  // Whether count bytes from offset lie inside the buffer.
  bool Has(size_t offset, size_t count) const { return count <= Remaining(offset); }

  uint8_t U8(size_t offset) const { return Has(offset, 1) ? data_[offset] : 0; }
  uint16_t U16(size_t offset) const {
    if (!Has(offset, 2)) return 0;
    const uint8_t* p = data_ + offset;
    return static_cast<uint16_t>(p[0] | p[1] << 8);
  }
  uint32_t U32(size_t offset) const {
    if (!Has(offset, 4)) return 0;
    const uint8_t* p = data_ + offset;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
  }
  // The 32 bits as two's complement.
  int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }

 private:
  const uint8_t* data_;
  size_t size_;
};
