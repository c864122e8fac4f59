// Access to the test pictures written by make_fixtures.py; the tests run in
// the folder that holds bitonal-fixtures.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::string FixturePath(const std::string& name) { return "bitonal-fixtures/" + name; }

// The file's bytes; empty when it is missing.
inline std::vector<uint8_t> ReadFixture(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Largest difference between two byte runs of equal length; 256 when the
// lengths differ.
inline int MaxDifference(const uint8_t* a, size_t aSize, const std::vector<uint8_t>& b) {
  if (aSize != b.size()) return 256;
  int worst = 0;
  for (size_t i = 0; i < aSize; ++i) {
    int d = a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
    if (d > worst) worst = d;
  }
  return worst;
}
