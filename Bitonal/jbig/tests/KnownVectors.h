// Small pictures and their lowest-layer streams; jbig-kit's arithmetic
// coder gives the same bytes for the same contexts.
#pragma once

#include <cstdint>
#include <vector>

namespace jbig_test {

struct KnownVector {
  const char* name;
  int width;
  int height;
  std::vector<std::pair<int, int>> black;  // (line, column) of black pixels
  std::vector<uint8_t> stream;
};

inline std::vector<KnownVector> KnownVectors() {
  std::vector<std::pair<int, int>> checker;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if ((x + y) & 1) checker.push_back({y, x});
  return {
      {"white 16x4", 16, 4, {}, {0x58, 0x00}},
      {"one dot 8x3", 8, 3, {{1, 3}}, {0x5C, 0x2E, 0x00}},
      {"checkerboard 8x8", 8, 8, checker, {0xA2, 0x31, 0xB2, 0x28, 0x80}},
  };
}

}  // namespace jbig_test
