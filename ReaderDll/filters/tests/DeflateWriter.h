// Builds small zlib streams bit by bit for the decoder tests.
#pragma once

#include <vector>

// Fills the last byte from its low bit up, with used_ as the next free position. The caller must
// write headers, symbols and end codes in order; no checksum is appended.
class DeflateWriter {
 public:
  // 0x789C is 31 * 996, as the zlib header check requires.
  DeflateWriter() { bytes_ = {0x78, 0x9C}; }

  void Bits(unsigned value, int count) {
    for (int i = 0; i < count; ++i) {
      if (used_ == 0) bytes_.push_back(0);
      bytes_.back() |= ((value >> i) & 1u) << used_;
      used_ = (used_ + 1) & 7;
    }
  }
  // A Huffman code, most significant bit first.
  void Code(unsigned code, int length) {
    for (int i = length - 1; i >= 0; --i) Bits((code >> i) & 1u, 1);
  }
  // 'a' (97) becomes 0x91 in 8 bits, 256 becomes 0 in 7 bits, and 285 becomes 0xC5 in 8 bits.
  void FixedSymbol(int s) {
    if (s < 144)
      Code(0x30 + s, 8);
    else if (s < 256)
      Code(0x190 + s - 144, 9);
    else if (s < 280)
      Code(s - 256, 7);
    else
      Code(0xC0 + s - 280, 8);
  }
  void FixedDistance(int d) { Code(d, 5); }
  void BlockHeader(bool final, int type) {
    Bits(final ? 1 : 0, 1);
    Bits(type, 2);
  }
  void Stored(bool final, const std::vector<unsigned char>& data) {
    BlockHeader(final, 0);
    // Stored data starts on a byte boundary. LEN has 16 bits, so data must stay below 65536 bytes.
    used_ = 0;
    unsigned len = static_cast<unsigned>(data.size());
    bytes_.insert(bytes_.end(),
                  {static_cast<unsigned char>(len), static_cast<unsigned char>(len >> 8),
                   static_cast<unsigned char>(~len), static_cast<unsigned char>(~len >> 8)});
    bytes_.insert(bytes_.end(), data.begin(), data.end());
  }
  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
  int used_ = 0;  // bits used in the last byte
};
