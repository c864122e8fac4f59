/*
 * Works out from two finished planes what the differential coder would see for one pair of high
 * lines, without running the coder. Each entry point checks its arguments, then builds a
 * PairWindow, which unpacks the lines around the pair and marks the uniform low pixels. Flags,
 * predictions, contexts and table lookups are then read from that window. The checks must come
 * first, since the window indexes the planes unchecked.
 */
#include "Prediction.h"

#include <algorithm>
#include <vector>

#include "DiffLayer.h"
#include "LowestLayer.h"

namespace jbig {

namespace {

bool Acceptable(const Plane& high, const Plane& low) {
  return high.Valid() && low.Valid() && HalfSizeOf(high, low) && high.width > 0 &&
         high.height > 0 && high.width <= kMaxLineLength;
}

// The unpacked lines around the pair of high lines 2i and 2i + 1: low
// lines i - 1, i and the one below (the last line below the last), with
// the uniform low pixels of line i, and high lines 2i - 2 to 2i + 1. Lines
// outside the images read white.
class PairWindow {
 public:
  PairWindow(const Plane& high, const Plane& low, int i)
      : i_(i), low_(3, low.width), high_(4, high.width), uniform_(low.width + 1, 0) {
    if (i > 0) Unpack(low.Line(i - 1), low.width, low_.Line(0));
    Unpack(low.Line(i), low.width, low_.Line(1));
    Unpack(low.Line(std::min(i + 1, low.height - 1)), low.width, low_.Line(2));
    FindUniform(low_.Line(0), low_.Line(1), low_.Line(2), low.width, uniform_.data());
    for (int y = 2 * i - 2; y <= 2 * i + 1; ++y) {
      if (y >= 0 && y < high.height) Unpack(high.Line(y), high.width, high_.Line(y));
    }
  }
  const uint8_t* LowAbove() { return low_.Line(0); }
  const uint8_t* LowCurrent() { return low_.Line(1); }
  const uint8_t* LowBelow() { return low_.Line(2); }
  const uint8_t* Uniform() const { return uniform_.data(); }
  // High line y, for y from 2i - 2 to 2i + 1.
  const uint8_t* High(int y) { return high_.Line(y); }
  int Flag(int lowWidth) {
    return PairTypical(uniform_.data(), lowWidth, High(2 * i_), High(2 * i_ + 1)) ? 0 : 1;
  }

 private:
  int i_;
  LineRing low_;
  LineRing high_;
  std::vector<uint8_t> uniform_;
};

int TableEntry(int phase, int index) {
  static const int kPhaseStart[4] = {0, 256, 768, 2816};
  // Phase 1, index 5 gives entry 261: byte 65, second entry from the top, so a shift of 4.
  const int e = kPhaseStart[phase] + index;
  return (kDeterministicTable[e >> 2] >> (6 - 2 * (e & 3))) & 3;
}

}  // namespace

int PairFlag(const Plane& high, const Plane& low, int pair) {
  if (!Acceptable(high, low) || pair < 0 || pair >= low.height) return -1;
  return PairWindow(high, low, pair).Flag(low.width);
}

int PairPrediction(const Plane& high, const Plane& low, int pair, uint8_t* first, uint8_t* second) {
  if (!Acceptable(high, low) || pair < 0 || pair >= low.height || !first || !second) return -1;
  PairWindow w(high, low, pair);
  const int flag = w.Flag(low.width);
  const uint8_t* uniform = w.Uniform();
  uint8_t* const out[2] = {first, second};
  for (int r = 0; r < 2 && 2 * pair + r < high.height; ++r) {
    for (int x = 0; x < high.width; ++x) {
      const int u = uniform[x >> 1];
      // Uniform values 1 and 2 become pixels 0 and 1. Under flag 1 nothing is predicted, even over
      // uniform low pixels.
      out[r][x] = (!flag && u) ? static_cast<uint8_t>(u - 1) : kNotPredicted;
    }
  }
  return flag;
}

int PairContexts(const Plane& high, const Plane& low, int pair, uint16_t* first, uint16_t* second) {
  if (!Acceptable(high, low) || pair < 0 || pair >= low.height || !first || !second) return 0;
  PairWindow w(high, low, pair);
  uint16_t* const out[2] = {first, second};
  int lines = 0;
  for (int y = 2 * pair; y < 2 * pair + 2 && y < high.height; ++y, ++lines) {
    for (int x = 0; x < high.width; ++x) {
      out[lines][x] = static_cast<uint16_t>(DiffContext(x, y & 1, w.LowCurrent(), w.LowBelow(),
                                                        w.High(y), w.High(y - 1), w.High(y - 2)));
    }
  }
  return lines;
}

bool DeterministicPrediction(const Plane& high, const Plane& low, int line, uint8_t* out) {
  if (!Acceptable(high, low) || line < 0 || line >= high.height || !out) return false;
  const int i = line >> 1;
  PairWindow w(high, low, i);
  const uint8_t* la = w.LowAbove();
  const uint8_t* lc = w.LowCurrent();
  const uint8_t* h0 = w.High(2 * i - 1);
  const uint8_t* h1 = w.High(2 * i);
  const uint8_t* h2 = w.High(2 * i + 1);
  // High pixels known before each phase's pixel, and the index bits they
  // make with the four low pixels.
  static const int kIndexBits[4] = {8, 9, 11, 12};
  for (int x = 0; x < high.width; ++x) {
    const int k = x >> 1;
    const int phase = ((line & 1) << 1) | (x & 1);
    const int c = 2 * k;
    const int index = la[k - 1] | la[k] << 1 | lc[k - 1] << 2 | lc[k] << 3 | h0[c - 1] << 4 |
                      h0[c] << 5 | h0[c + 1] << 6 | h1[c - 1] << 7 | h1[c] << 8 | h1[c + 1] << 9 |
                      h2[c - 1] << 10 | h2[c] << 11;
    out[x] = static_cast<uint8_t>(TableEntry(phase, index & ((1 << kIndexBits[phase]) - 1)));
  }
  return true;
}

}  // namespace jbig
