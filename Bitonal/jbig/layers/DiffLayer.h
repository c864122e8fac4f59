// One differential layer of factor 2 over a half-size lowest layer, coded
// in the same run and context table. Low-resolution lines below the last
// read as the last line (as CImage::GetBit reads them); everything else
// outside an image reads white.
#pragma once

#include "Coder.h"
#include "Plane.h"

namespace jbig {

constexpr int kTypicalPairContext = 0;

// The low plane must be the half-size geometry of the high plane:
// ((width + 1) / 2) x ((height + 1) / 2).
bool HalfSizeOf(const Plane& high, const Plane& low);

// Codes high over low into the running encoder; false (run marked failed)
// when the planes are refused or the output is full.
bool EncodeDiff(CoderState& s, const Plane& high, const Plane& low);

// Decodes the layer into a blank high plane; false when the planes are
// refused (nothing decoded).
bool DecodeDiff(CoderState& s, const Plane& high, const Plane& low);

// Unpacked lines (with margins) around one high line being decoded.
struct DiffLines {
  const uint8_t* lowCurrent;  // low line of the pair
  const uint8_t* lowBelow;    // low line below it
  const uint8_t* uniform;     // FindUniform of the low line
  uint8_t* current;           // the high line, blank; receives its pixels
  const uint8_t* above;
  const uint8_t* twoAbove;
};

// Decodes `length` pixels of one high line of the given parity (line % 2)
// under the pair's flag (0: typical); black pixels are also set in `row`.
void DecodeDiffLine(CoderState& s, int flag, int parity, int length, const DiffLines& lines,
                    uint8_t* row);

// Uniform low-resolution pixels of one low line: 0 not uniform, 1 white,
// 2 black, from the unpacked lines above, at and below it (with margins).
void FindUniform(const uint8_t* above, const uint8_t* current, const uint8_t* below, int lowWidth,
                 uint8_t* uniform);

// Whether a pair of unpacked high lines matches every uniform low pixel.
bool PairTypical(const uint8_t* uniform, int lowWidth, const uint8_t* first, const uint8_t* second);

// Context of high pixel x of a line with the given parity (line % 2).
inline int DiffContext(int x, int parity, const uint8_t* lowCurrent, const uint8_t* lowBelow,
                       const uint8_t* current, const uint8_t* above, const uint8_t* twoAbove) {
  const int odd = x & 1;
  const int k = (x >> 1) + odd;
  return (parity << 11) | (odd << 10) | (lowBelow[k] << 9) | (lowBelow[k - 1] << 8) |
         (lowCurrent[k] << 7) | (lowCurrent[k - 1] << 6) | (current[x - 1] << 5) |
         (current[x - 2] << 4) | (above[x + 1] << 3) | (above[x] << 2) | (above[x - 1] << 1) |
         twoAbove[x];
}

}  // namespace jbig
