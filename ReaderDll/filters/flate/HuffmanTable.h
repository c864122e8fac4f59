// Canonical Huffman code of a deflate block (codes of at most 15 bits),
// decoded by table lookup from a bit buffer filled least significant bit
// first: a first-level table indexed by the next kRootBits bits, and
// sub-tables for the longer codes.
#pragma once

#include <stddef.h>
#include <stdint.h>

class HuffmanTable {
 public:
  static const int kMaxBits = 15;
  static const int kRootBits = 10;

  // What a code stands for.
  enum Kind {
    kValue = 0,  // a literal byte, or a code-length symbol
    kBase = 1,   // a length or distance: base value plus extra bits
    kEndBlock = 2,
    kInvalid = 3,   // no code, or a symbol that is not allowed
    kSubTable = 4,  // first-level entry only: longer codes follow
  };

  // An entry: code length in bits 0-3, extra bits in 4-7, kind in 8-10,
  // value in 16-31.
  static uint32_t Entry(int kind, int value, int extra = 0) {
    return static_cast<uint32_t>(value) << 16 | static_cast<uint32_t>(kind) << 8 |
           static_cast<uint32_t>(extra) << 4;
  }
  static int Length(uint32_t e) { return e & 15; }
  static int Extra(uint32_t e) { return (e >> 4) & 15; }
  static int KindOf(uint32_t e) { return (e >> 8) & 7; }
  static int Value(uint32_t e) { return e >> 16; }

  // symbolEntries gives each symbol's entry without its length (nullptr:
  // kValue with the symbol itself). False for an over-subscribed set of
  // lengths (0 = symbol unused); an incomplete set leaves kInvalid holes.
  bool Build(const unsigned char* lengths, int symbols, const uint32_t* symbolEntries = nullptr);

  // The entry of the code at the low end of bits (at least kMaxBits bits
  // wide, zero past the data).
  uint32_t Lookup(size_t bits) const {
    uint32_t e = table_[bits & ((1u << kRootBits) - 1)];
    if (KindOf(e) != kSubTable) return e;
    return table_[Value(e) + ((bits >> kRootBits) & ((1u << Extra(e)) - 1))];
  }

 private:
  static const int kMaxSymbols = 288;
  // Every sub-table is 2^(longest length - kRootBits) entries, one per
  // first-level prefix of a longer code, at most one per symbol.
  static const int kSize = (1 << kRootBits) + kMaxSymbols * (1 << (kMaxBits - kRootBits));
  uint32_t table_[kSize];
};
