// The page records of page-image containers, without Windows types: a JBIG
// picture block holding a bilevel page (its half-size lowest layer, then
// the differential layer over it, in one coder run) or a grey page (the
// 4-bit plane of its 8-level image, coded whole as a picture block).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Coder.h"
#include "PictureHeader.h"
#include "Plane.h"

namespace zdy {

// Reads the picture block a record of `size` bytes holds; true for a
// bilevel or 4-bit block, false for any other.
bool ReadRecord(const uint8_t* record, size_t size, jbig::PictureLayout* layout);

// Decodes the `length` stream bytes of a bilevel record in a new run of
// `s`: the lowest layer into `half` (blank, the page's width and height
// halved, rounded up) and, unless `full` is null, the differential layer
// over it into `full` (blank, the page's size). False when `full` is
// refused (not valid, or `half` is not its half size).
bool DecodeBilevel(jbig::CoderState& s, const uint8_t* stream, uint32_t length,
                   const jbig::Plane& half, const jbig::Plane* full);

}  // namespace zdy
