// Region records cut into rectangles and looked up by point. Plain page
// units throughout; every count of a record is checked before use.
#pragma once

#include <stdint.h>

#include "TypesetTypes.h"

namespace wqb {

// Gap in page units under which a column value does not cut a rectangle.
const int kColumnTolerance = 108;

// True when the record's point and column counts are within its tables
// and it has at least one point.
bool IsRegionValid(const RegionRecord& region);

// Area enclosed by the stepped outline (page units squared); 0 for an
// invalid record.
int64_t RegionArea(const RegionRecord& region);

// True when (x, y) lies inside the stepped outline (even crossing count
// of a ray to the right: outside).
bool RegionContains(const RegionRecord& region, int x, int y);

// Cuts the outline into rectangles, strips split at the column values;
// writes at most `capacity` of them, left to right, top to bottom, and
// returns how many were written.
int NormalizeRegion(const RegionRecord& region, PageRect* out, int capacity);

// Orders the records by first point (top, then left), equal ones by area,
// smaller first; empty or invalid records go last.
void SortRegions(RegionRecord* regions, int count);

// Index of the first record that contains (x, y), -1 for none.
int FindRegionAt(const RegionRecord* regions, int count, int x, int y);

// Bounding rectangle of the outline; empty for an invalid record.
PageRect RegionBounds(const RegionRecord& region);

}  // namespace wqb
