#include "Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace t1 {
namespace {

// An edge seen from one scan direction: u along the scan lines, v across.
struct ScanEdge {
  double u0, v0;    // end with the smaller v
  double slope;     // du / dv
  int dir;          // +1 when v grows from the edge's start to its end
  int first, last;  // scan lines k whose centre v = k + 0.5 it crosses
};

struct Crossing {
  double u;
  int dir;
  bool operator<(const Crossing& o) const { return u < o.u; }
};

// Calls span(k, ua, ub) for every interval of scan line k (0 <= k < lines)
// where the winding number is not zero. swap: scan along v = x instead of
// v = y.
template <typename SpanFn>
void ScanSpans(const std::vector<Edge>& edges, bool swap, int lines, SpanFn span) {
  std::vector<ScanEdge> scan;
  for (const Edge& e : edges) {
    double u0 = swap ? e.from.y : e.from.x, v0 = swap ? e.from.x : e.from.y;
    double u1 = swap ? e.to.y : e.to.x, v1 = swap ? e.to.x : e.to.y;
    if (v0 == v1) continue;
    int dir = v1 > v0 ? 1 : -1;
    if (v1 < v0) {
      std::swap(u0, u1);
      std::swap(v0, v1);
    }
    ScanEdge s{u0, v0, (u1 - u0) / (v1 - v0), dir, 0, 0};
    s.first = std::max(0, static_cast<int>(std::ceil(v0 - 0.5)));
    s.last = std::min(lines - 1, static_cast<int>(std::ceil(v1 - 0.5)) - 1);
    if (s.first <= s.last) scan.push_back(s);
  }
  std::sort(scan.begin(), scan.end(),
            [](const ScanEdge& a, const ScanEdge& b) { return a.first < b.first; });
  std::vector<const ScanEdge*> active;
  std::vector<Crossing> crossings;
  size_t next = 0;
  for (int k = 0; k < lines; ++k) {
    active.erase(std::remove_if(active.begin(), active.end(),
                                [k](const ScanEdge* s) { return s->last < k; }),
                 active.end());
    while (next < scan.size() && scan[next].first == k) active.push_back(&scan[next++]);
    if (active.empty()) {
      if (next < scan.size()) k = scan[next].first - 1;
      continue;
    }
    double v = k + 0.5;
    crossings.clear();
    for (const ScanEdge* s : active) crossings.push_back({s->u0 + (v - s->v0) * s->slope, s->dir});
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    double start = 0;
    for (const Crossing& c : crossings) {
      if (winding == 0) start = c.u;
      winding += c.dir;
      if (winding == 0) span(k, start, c.u);
    }
  }
}

// The pixel grid of one glyph, rows top first.
class Grid {
 public:
  Grid(int width, int height)
      : width_(width),
        height_(height),
        stride_((width + 7) / 8),
        bits_(static_cast<size_t>(stride_) * height, 0) {}

  // Pixels i0..i1 (inclusive) of row j (counted from the bottom).
  void SetRun(int j, int i0, int i1) {
    uint8_t* row = &bits_[static_cast<size_t>(height_ - 1 - j) * stride_];
    int b0 = i0 / 8, b1 = i1 / 8;
    uint8_t first = static_cast<uint8_t>(0xFF << (i0 % 8));
    uint8_t last = static_cast<uint8_t>(0xFF >> (7 - i1 % 8));
    if (b0 == b1) {
      row[b0] |= first & last;
      return;
    }
    row[b0] |= first;
    if (b1 > b0 + 1) memset(row + b0 + 1, 0xFF, static_cast<size_t>(b1 - b0 - 1));
    row[b1] |= last;
  }

  void Set(int i, int j) { SetRun(j, i, i); }

  // The inked part into *out (its left and bottom relative to the grid's);
  // false when nothing is inked.
  bool Crop(Bitmap* out) const {
    int top = -1, bottom = -1, left = width_, right = -1;
    for (int r = 0; r < height_; ++r) {
      const uint8_t* row = &bits_[static_cast<size_t>(r) * stride_];
      for (int b = 0; b < stride_; ++b) {
        if (!row[b]) continue;
        for (int bit = 0; bit < 8; ++bit) {
          if (row[b] >> bit & 1) {
            left = std::min(left, b * 8 + bit);
            right = std::max(right, b * 8 + bit);
          }
        }
        if (top < 0) top = r;
        bottom = r;
      }
    }
    if (top < 0) return false;
    out->left = left;
    out->bottom = height_ - 1 - bottom;
    out->width = right - left + 1;
    out->height = bottom - top + 1;
    int stride = (out->width + 7) / 8;
    out->rows.assign(static_cast<size_t>(stride) * out->height, 0);
    for (int r = 0; r < out->height; ++r) {
      const uint8_t* src = &bits_[static_cast<size_t>(top + r) * stride_];
      uint8_t* dst = &out->rows[static_cast<size_t>(r) * stride];
      for (int i = 0; i < out->width; ++i) {
        int from = left + i;
        if (src[from / 8] >> (from % 8) & 1) dst[i / 8] |= static_cast<uint8_t>(1 << (i % 8));
      }
    }
    return true;
  }

 private:
  int width_, height_, stride_;
  std::vector<uint8_t> bits_;
};

// The first and last pixel whose centre lies in [a, b), or the pixel
// holding its middle when no centre does (a dropout).
void PixelsOf(double a, double b, int count, int* first, int* last) {
  *first = static_cast<int>(std::ceil(a - 0.5));
  *last = static_cast<int>(std::ceil(b - 0.5)) - 1;
  if (*first > *last) *first = *last = static_cast<int>(std::floor((a + b) / 2));
  *first = std::max(*first, 0);
  *last = std::min(*last, count - 1);
}

}  // namespace

RenderResult RenderOutline(const Outline& outline, const Affine& m, Bitmap* bitmap) {
  // The curves lie within their control points: bound those first.
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  bool finite = true;
  auto extend = [&](Point p) {
    Point d = m.Apply(p);
    finite = finite && std::isfinite(d.x) && std::isfinite(d.y);
    minX = std::min(minX, d.x), maxX = std::max(maxX, d.x);
    minY = std::min(minY, d.y), maxY = std::max(maxY, d.y);
  };
  bool any = false;
  for (const Contour& c : outline) {
    extend(c.start);
    for (const Segment& s : c.segments) {
      any = true;
      extend(s.end);
      if (s.curve) extend(s.c1), extend(s.c2);
    }
  }
  if (!any) return RenderResult::kBlank;
  const double kFar = 1e9;  // pixels; also keeps the sizes below within int
  if (!finite || !(minX >= -kFar && maxX <= kFar && minY >= -kFar && maxY <= kFar)) {
    return RenderResult::kTooLarge;
  }
  // Grid of whole pixels with its lower-left corner at (x0, y0).
  double x0 = std::floor(minX), y0 = std::floor(minY);
  double spanX = std::ceil(maxX) - x0, spanY = std::ceil(maxY) - y0;
  if (spanX > kMaxGlyphPixels || spanY > kMaxGlyphPixels) return RenderResult::kTooLarge;
  int width = static_cast<int>(spanX), height = static_cast<int>(spanY);
  if (width <= 0 || height <= 0) return RenderResult::kBlank;
  Affine local = m;
  local.tx -= x0;
  local.ty -= y0;
  std::vector<Edge> edges;
  if (!FlattenOutline(outline, local, &edges)) return RenderResult::kTooLarge;

  Grid grid(width, height);
  ScanSpans(edges, false, height, [&](int j, double a, double b) {
    int first, last;
    PixelsOf(a, b, width, &first, &last);
    if (first <= last) grid.SetRun(j, first, last);
  });
  // Columns only add pixels where a stroke across them misses every centre.
  ScanSpans(edges, true, width, [&](int i, double a, double b) {
    if (std::ceil(a - 0.5) < std::ceil(b - 0.5)) return;
    int first, last;
    PixelsOf(a, b, height, &first, &last);
    if (first <= last) grid.Set(i, first);
  });
  if (!grid.Crop(bitmap)) return RenderResult::kBlank;
  bitmap->left += static_cast<int>(x0);
  bitmap->bottom += static_cast<int>(y0);
  return RenderResult::kInked;
}

}  // namespace t1
