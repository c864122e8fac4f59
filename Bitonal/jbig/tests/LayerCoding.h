// Steps of the differential-layer suites: the half-size plane and a
// stream coded by a fresh coder state.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Coder.h"
#include "Reduce.h"
#include "TestPlanes.h"

namespace jbig_test {

// The plane the encoder's reduction makes of high.
inline TestPlane HalfOf(TestPlane& high) {
  TestPlane low((high.width() + 1) / 2, (high.height() + 1) / 2);
  EXPECT_TRUE(jbig::Reduce(high.View(), low.View()));
  return low;
}

// The stream that layers code into a buffer of room bytes.
inline std::vector<uint8_t> Encode(const std::function<void(jbig::CoderState&)>& layers,
                                   size_t room) {
  auto state = std::make_unique<jbig::CoderState>();
  std::vector<uint8_t> out(room);
  jbig::StartEncoder(*state, out.data(), static_cast<uint32_t>(out.size()));
  layers(*state);
  EXPECT_TRUE(jbig::FlushEncoder(*state));
  out.resize(jbig::EncodedSize(*state));
  return out;
}

}  // namespace jbig_test
