// 2:1 resolution reduction of a bilevel plane through a 4096-entry table,
// rows taken in memory order (bottom row first).
#pragma once

#include "DiffLayer.h"
#include "Plane.h"

namespace jbig {

// Fills a blank low plane of half size (see HalfSizeOf) from the high
// plane; false when the planes are refused.
bool Reduce(const Plane& high, const Plane& low);

}  // namespace jbig
