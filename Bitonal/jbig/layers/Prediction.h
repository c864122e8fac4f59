// Predictions of the differential layer, one pair of high lines or one
// line at a time, for inspecting a stream's coding. Typical prediction is
// the one the encoder uses; deterministic prediction (the standard's, over
// lines counted from the top) is not used by the encoder.
#pragma once

#include <cstdint>

#include "Plane.h"

namespace jbig {

// A prediction value of a pixel that is coded, not predicted.
constexpr uint8_t kNotPredicted = 2;

// The standard's default deterministic-prediction table: 6912 entries of
// 2 bits (0 or 1 predicted, 2 not), four to a byte from the high bits, the
// four phases' tables one after another (256, 512, 2048 and 4096 entries).
extern const uint8_t kDeterministicTable[1728];

// The typical-prediction flag the encoder codes for high lines 2 * pair and
// 2 * pair + 1: 0 when the pair is typical, 1 when not; -1 when the planes
// are refused (low not the half-size of high) or the pair is outside.
int PairFlag(const Plane& high, const Plane& low, int pair);

// The same flag, and the prediction of each pixel of the pair's lines:
// its colour when typical prediction gives it, kNotPredicted when the
// encoder codes it. `first` and `second` hold high.width bytes; `second`
// is left alone when the pair has one line (odd height).
int PairPrediction(const Plane& high, const Plane& low, int pair, uint8_t* first, uint8_t* second);

// The encoder's context of every pixel of the pair's lines (coded or not);
// returns the number of lines filled (1 or 2), 0 when refused.
int PairContexts(const Plane& high, const Plane& low, int pair, uint16_t* first, uint16_t* second);

// Deterministic prediction of high line `line` (from the top) from the low
// lines at and above its pair and the high pixels before it: `out` (high.width
// bytes) receives 0 or 1 for a predicted pixel, kNotPredicted otherwise.
// Correct when low is the standard's (top-down) reduction of high. False
// when refused.
bool DeterministicPrediction(const Plane& high, const Plane& low, int line, uint8_t* out);

}  // namespace jbig
