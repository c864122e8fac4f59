// Glyph outlines: contours of lines and cubic curves, mapped to device
// space and cut into straight edges.
#pragma once

#include <cstddef>
#include <vector>

namespace t1 {

struct Point {
  double x = 0;
  double y = 0;
};

struct Segment {
  bool curve = false;
  Point c1, c2;  // control points of a curve
  Point end;
};

// A closed contour: the last segment's end joins the start again.
struct Contour {
  Point start;
  std::vector<Segment> segments;
};

using Outline = std::vector<Contour>;

// x' = xx x + xy y + tx, y' = yx x + yy y + ty.
struct Affine {
  double xx = 1, xy = 0, yx = 0, yy = 1, tx = 0, ty = 0;

  Point Apply(Point p) const { return {xx * p.x + xy * p.y + tx, yx * p.x + yy * p.y + ty}; }
  // This map after other: p -> this(other(p)).
  Affine After(const Affine& other) const;
};

struct Edge {
  Point from, to;
};

// Most edges one outline may give.
const size_t kMaxEdges = 1 << 18;

// The outline mapped by m, each curve cut into lines that stay within a
// tenth of a pixel of it; every contour closed. False when there would be
// more than kMaxEdges edges.
bool FlattenOutline(const Outline& outline, const Affine& m, std::vector<Edge>* edges);

}  // namespace t1
