// Canonical Huffman code of a deflate block (codes of at most 15 bits),
// decoded from a bit buffer filled least significant bit first.
#pragma once

class HuffmanTable {
 public:
  static const int kMaxBits = 15;
  static const int kFastBits = 9;

  // False for an over-subscribed set of lengths (0 = symbol unused).
  bool Build(const unsigned char* lengths, int symbols);
  // Decodes from the low `available` bits of bits; returns the symbol and
  // sets *used, or -1 when no code of the available bits matches.
  int Decode(unsigned int bits, int available, int* used) const;

 private:
  unsigned short count_[kMaxBits + 1] = {};  // codes per length
  unsigned short symbol_[288] = {};          // symbols ordered by code
  // Codes of up to kFastBits bits by their reversed bits: symbol << 4 | length.
  unsigned short fast_[1 << kFastBits] = {};
};
