/*
 * Treats a region record as a closed stepped outline and answers geometric questions from its
 * vertical edges. The record's counts are checked first, because the other steps use them to index
 * the point and column tables. A point is tested by counting the edges to its right. Rectangles
 * come from slicing the outline into strips between its y values, pairing the edges that cross
 * each strip, cutting at the columns and joining pieces that stack. Lookup returns the first
 * match, so the sort order decides between overlapping regions.
 */
#include "NormalRegion.h"

#include <algorithm>
#include <vector>

namespace wqb {

namespace {

// PubLayout.cpp holds the same two limits for the records it loads; change them together.
const int kMaxPoints = 20;
const int kMaxColumns = 10;

// The closed outline runs from point i-1 across to x[i], then down to
// y[i]; its vertical edges are those at x[i] from y[i-1] to y[i].
struct VerticalEdge {
  int x, top, bottom;
};

std::vector<VerticalEdge> EdgesOf(const RegionRecord& r) {
  std::vector<VerticalEdge> edges;
  int n = r.count;
  for (int i = 0; i < n; ++i) {
    // Point 0 is paired with the last point, which closes the outline; adding n keeps the index
    // from going negative.
    int from = r.y[(i + n - 1) % n], to = r.y[i];
    // A level step has no vertical edge, so top is less than bottom in each edge kept.
    if (from != to) edges.push_back({r.x[i], std::min(from, to), std::max(from, to)});
  }
  return edges;
}

// Inside intervals of the horizontal line at y, left to right.
std::vector<int> CrossingsAt(const std::vector<VerticalEdge>& edges, int y) {
  std::vector<int> xs;
  for (const VerticalEdge& e : edges) {
    // The bottom is left out, so where one edge ends and the next begins at the same y only one of
    // them counts.
    if (e.top <= y && y < e.bottom) xs.push_back(e.x);
  }
  std::sort(xs.begin(), xs.end());
  return xs;
}

void CutAtColumns(const RegionRecord& r, PageRect rect, std::vector<PageRect>* out) {
  std::vector<int> cuts;
  for (int i = 0; i < r.columnCount; ++i) {
    int c = r.columns[i];
    // In a rectangle from 0 to 1000, columns at 109 and 891 cut, while 108 and 892 are too near a
    // side.
    if (c - rect.left > kColumnTolerance && rect.right - c > kColumnTolerance) cuts.push_back(c);
  }
  std::sort(cuts.begin(), cuts.end());
  // A repeated column would otherwise give a piece of zero width.
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  for (int c : cuts) {
    out->push_back({rect.left, rect.top, c, rect.bottom});
    rect.left = c;
  }
  out->push_back(rect);
}

// A strict order: equal records, and two invalid ones, compare false both ways.
bool Before(const RegionRecord& a, const RegionRecord& b) {
  bool va = IsRegionValid(a), vb = IsRegionValid(b);
  if (va != vb) return va;
  if (!va) return false;
  if (a.y[0] != b.y[0]) return a.y[0] < b.y[0];
  if (a.x[0] != b.x[0]) return a.x[0] < b.x[0];
  return RegionArea(a) < RegionArea(b);
}

}  // namespace

bool IsRegionValid(const RegionRecord& region) {
  return region.count > 0 && region.count <= kMaxPoints && region.columnCount >= 0 &&
         region.columnCount <= kMaxColumns;
}

int64_t RegionArea(const RegionRecord& region) {
  if (!IsRegionValid(region)) return 0;
  // Each term is x times the signed height of the edge at that point. The outline (0,0), (10,0),
  // (10,5), (0,5) sums to 50, its full area, so nothing is halved; the direction of the outline
  // only sets the sign.
  int64_t twice = 0;
  int n = region.count;
  for (int i = 0; i < n; ++i)
    twice += int64_t(region.x[i]) * (region.y[i] - region.y[(i + n - 1) % n]);
  return twice < 0 ? -twice : twice;
}

bool RegionContains(const RegionRecord& region, int x, int y) {
  if (!IsRegionValid(region)) return false;
  int crossings = 0;
  for (const VerticalEdge& e : EdgesOf(region)) {
    // For an outline from x 0 to 10, x = 0 counts one edge and is inside, x = 10 counts none and
    // is outside. Neighbours that share a side therefore do not both claim a point on it.
    if (e.x > x && e.top <= y && y < e.bottom) ++crossings;
  }
  return crossings % 2 == 1;
}

int NormalizeRegion(const RegionRecord& region, PageRect* out, int capacity) {
  if (!out || capacity <= 0 || !IsRegionValid(region)) return 0;
  std::vector<VerticalEdge> edges = EdgesOf(region);
  std::vector<int> ys(region.y, region.y + region.count);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  // Horizontal strips between the outline's y values, each cut into its
  // inside intervals and at the columns.
  std::vector<PageRect> pieces;
  for (size_t s = 0; s + 1 < ys.size(); ++s) {
    // No corner lies between two neighbouring y values, so the crossings at the strip's top hold
    // for its whole height.
    std::vector<int> xs = CrossingsAt(edges, ys[s]);
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      if (xs[i] < xs[i + 1]) CutAtColumns(region, {xs[i], ys[s], xs[i + 1], ys[s + 1]}, &pieces);
    }
  }
  // Pieces of equal width that touch vertically become one rectangle.
  std::vector<PageRect> merged;
  for (const PageRect& p : pieces) {
    auto above = std::find_if(merged.begin(), merged.end(), [&](const PageRect& m) {
      return m.left == p.left && m.right == p.right && m.bottom == p.top;
    });
    if (above != merged.end()) {
      // Strips arrive from top to bottom, so the extended rectangle can take in the next strip as
      // well.
      above->bottom = p.bottom;
    } else {
      merged.push_back(p);
    }
  }
  std::stable_sort(merged.begin(), merged.end(), [](const PageRect& a, const PageRect& b) {
    return a.left != b.left ? a.left < b.left : a.top < b.top;
  });
  // Cut after sorting, so a small capacity keeps the leftmost rectangles.
  int n = std::min(capacity, static_cast<int>(merged.size()));
  std::copy(merged.begin(), merged.begin() + n, out);
  return n;
}

void SortRegions(RegionRecord* regions, int count) {
  if (!regions) return;
  for (int end = count - 1; end > 0; --end) {
    bool swapped = false;
    for (int i = 0; i < end; ++i) {
      // Only a strictly smaller neighbour moves forward, so equal records keep their order.
      if (Before(regions[i + 1], regions[i])) {
        std::swap(regions[i], regions[i + 1]);
        swapped = true;
      }
    }
    if (!swapped) break;
  }
}

int FindRegionAt(const RegionRecord* regions, int count, int x, int y) {
  for (int i = 0; regions && i < count; ++i) {
    if (RegionContains(regions[i], x, y)) return i;
  }
  return -1;
}

PageRect RegionBounds(const RegionRecord& region) {
  if (!IsRegionValid(region)) return PageRect{0, 0, 0, 0};
  PageRect r = {region.x[0], region.y[0], region.x[0], region.y[0]};
  for (int i = 1; i < region.count; ++i) {
    r.left = std::min<int>(r.left, region.x[i]);
    r.right = std::max<int>(r.right, region.x[i]);
    r.top = std::min<int>(r.top, region.y[i]);
    r.bottom = std::max<int>(r.bottom, region.y[i]);
  }
  return r;
}

}  // namespace wqb
