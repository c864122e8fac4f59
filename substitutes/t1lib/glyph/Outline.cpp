/*
 * Maps a glyph outline to device space and cuts it into the straight edges that the rasteriser
 * scans. FlattenOutline transforms the points before any curve is divided, so the tolerance is
 * measured in pixels whatever the glyph's scale. One Flattener carries the current point from
 * segment to segment and appends to the caller's vector until kMaxEdges stops it.
 */
#include "Outline.h"

#include <algorithm>
#include <cmath>

namespace t1 {
namespace {

const double kTolerance = 0.1;  // pixels
const int kMaxCurvePieces = 256;

double Length(double x, double y) { return std::sqrt(x * x + y * y); }

// Pieces that keep a cubic within kTolerance of its chords: the distance is
// at most 3/4 of the largest second difference of the control points over
// the square of the piece count.
int CurvePieces(Point p0, Point p1, Point p2, Point p3) {
  double dd = std::max(Length(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                       Length(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
  // A second difference of 10 pixels gives sqrt(0.75 * 10 / 0.1) = 8.66, so 9 pieces.
  double pieces = std::ceil(std::sqrt(0.75 * dd / kTolerance));
  // Written negated so that NaN, as well as the 0 of an evenly spaced straight cubic, gives one
  // piece.
  if (!(pieces >= 1)) return 1;
  return pieces > kMaxCurvePieces ? kMaxCurvePieces : static_cast<int>(pieces);
}

class Flattener {
 public:
  explicit Flattener(std::vector<Edge>* edges) : edges_(edges) {}

  bool LineTo(Point p) {
    if (edges_->size() >= kMaxEdges) return false;
    edges_->push_back({current_, p});
    current_ = p;
    return true;
  }

  bool CurveTo(Point c1, Point c2, Point end) {
    Point p0 = current_;
    int pieces = CurvePieces(p0, c1, c2, end);
    // Stops before the last piece: LineTo(end) below uses the exact end point, so no rounding gap
    // opens before the next segment.
    for (int i = 1; i < pieces; ++i) {
      double t = static_cast<double>(i) / pieces, s = 1 - t;
      double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
      if (!LineTo({a * p0.x + b * c1.x + c * c2.x + d * end.x,
                   a * p0.y + b * c1.y + c * c2.y + d * end.y})) {
        return false;
      }
    }
    return LineTo(end);
  }

  void MoveTo(Point p) { current_ = p; }

 private:
  std::vector<Edge>* edges_;
  Point current_;
};

}  // namespace

Affine Affine::After(const Affine& o) const {
  Affine r;
  r.xx = xx * o.xx + xy * o.yx;
  r.xy = xx * o.xy + xy * o.yy;
  r.yx = yx * o.xx + yy * o.yx;
  r.yy = yx * o.xy + yy * o.yy;
  r.tx = xx * o.tx + xy * o.ty + tx;
  r.ty = yx * o.tx + yy * o.ty + ty;
  return r;
}

bool FlattenOutline(const Outline& outline, const Affine& m, std::vector<Edge>* edges) {
  Flattener flat(edges);
  for (const Contour& contour : outline) {
    Point start = m.Apply(contour.start);
    flat.MoveTo(start);
    for (const Segment& s : contour.segments) {
      bool ok = s.curve ? flat.CurveTo(m.Apply(s.c1), m.Apply(s.c2), m.Apply(s.end))
                        : flat.LineTo(m.Apply(s.end));
      if (!ok) return false;
    }
    // Scan lines need closed contours for their winding number to return to zero; a contour
    // already back at its start just gains an edge of no length.
    if (!flat.LineTo(start)) return false;
  }
  return true;
}

}  // namespace t1
