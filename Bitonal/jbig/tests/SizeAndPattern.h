// Parameters of the round-trip suites: picture sizes crossed with every
// test pattern.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "TestPlanes.h"

namespace jbig_test {

using SizeAndPattern = std::tuple<std::pair<int, int>, Pattern>;

inline auto EveryPattern() {
  return ::testing::Values(Pattern::White, Pattern::Black, Pattern::Random, Pattern::Scanned,
                           Pattern::Checker, Pattern::Dots);
}

// "33x17Random"
inline std::string SizeAndPatternName(const ::testing::TestParamInfo<SizeAndPattern>& info) {
  const auto& size = std::get<0>(info.param);
  return std::to_string(size.first) + "x" + std::to_string(size.second) +
         PatternName(std::get<1>(info.param));
}

}  // namespace jbig_test
