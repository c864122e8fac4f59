// The lowest resolution layer: three-line template, one typical-line flag
// per line coded as the line's own status.
#pragma once

#include "Coder.h"
#include "Plane.h"

namespace jbig {

constexpr int kTypicalLineContext = 668;
// Lines longer than this are refused by the encoder; the decoder counts
// line lengths in 16 bits.
constexpr int kMaxLineLength = 65535;

// Codes every line of the plane into the running encoder; false (and the
// run marked failed) when the plane is refused or the output is full.
bool EncodeLowest(CoderState& s, const Plane& plane);

// Codes the pixels of one unpacked line; `cx` is the context of pixel -1.
void EncodeLine(CoderState& s, int cx, const uint8_t* above, const uint8_t* twoAbove,
                const uint8_t* current, int width);

// Decodes lines first..last-1 (last limited to the height) into a target
// whose earlier lines are already decoded; black pixels are OR-ed in.
void DecodeLowest(CoderState& s, const Plane& target, int first, int last);

}  // namespace jbig
