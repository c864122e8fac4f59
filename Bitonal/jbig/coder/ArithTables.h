// Probability estimation of the adaptive arithmetic coder: 113 states.
#pragma once

#include <cstdint>

namespace jbig {

constexpr int kStateCount = 113;

struct ProbabilityState {
  uint16_t lsz;   // LPS interval size
  uint8_t nmps;   // next state after an MPS
  uint8_t nlps;   // next state after an LPS
  uint8_t swtch;  // 1: an LPS exchanges the MPS value
};

extern const ProbabilityState kStates[kStateCount];

}  // namespace jbig
