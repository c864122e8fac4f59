// Standard baseline tables: quantisation bases and the typical Huffman
// tables, both as printed in the JPEG standard's examples.
#pragma once

#include <cstdint>

namespace jpeg {

// Natural (row-major) index of the k-th coefficient in zig-zag order.
extern const uint8_t kZigZag[64];

// Quantisation bases in natural order, scaled by QuantTable().
extern const uint8_t kLumaQuantBase[64];
extern const uint8_t kChromaQuantBase[64];

// A Huffman table as stored in a DHT segment: code counts per length 1..16
// and the symbols in code order.
struct HuffmanSpec {
  uint8_t counts[16];
  const uint8_t* symbols;
  int symbolCount;
};

extern const HuffmanSpec kLumaDc;
extern const HuffmanSpec kLumaAc;
extern const HuffmanSpec kChromaDc;
extern const HuffmanSpec kChromaAc;

// Scales a base table to quality 1..100 (values outside are clamped):
// 50 keeps the base, lower qualities enlarge the steps, higher ones shrink
// them. Every step lies in 1..255, as baseline requires. Natural order.
void QuantTable(const uint8_t base[64], int quality, uint8_t out[64]);

}  // namespace jpeg
