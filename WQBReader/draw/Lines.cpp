// Rules, lines, arrows, polylines and line paths.
#include <math.h>

#include <vector>

#include "DrawTools.h"
#include "Drawing.h"
#include "PageCommands.h"

using draw::Coord;
using draw::Segment;

namespace {

const int kArrowLength = 5;  // device pixels
const int kArrowSpread = 3;
const uint16_t kRepeatMark = 0xBEFB;  // stands for the preceding point's word

// Document types 0 and 1 share one set of line shapes; several line kinds below are drawn
// differently for the other types.
bool FirstVariants(const CWitsS72& page) {
  return page.GetDocType() == 0 || page.GetDocType() == 1;
}

// One line and a second `d` pixels across: in x when vertical, else in y.
void Across(HDC dc, int x1, int y1, int x2, int y2, bool vertical, int d) {
  if (vertical) {
    Segment(dc, x1 + d, y1, x2 + d, y2);
  } else {
    Segment(dc, x1, y1 + d, x2, y2 + d);
  }
}

void Double(HDC dc, int x1, int y1, int x2, int y2, bool vertical, int d) {
  Segment(dc, x1, y1, x2, y2);
  Across(dc, x1, y1, x2, y2, vertical, d);
}

}  // namespace

void PageDrawing::RememberLine(uint16_t w3, uint16_t w4, int x1, int y1, int x2, int y2) {
  lastX_ = w3;
  lastY_ = w4;
  // Device y grows downward, so the difference is negated to get an angle with y up: a line from
  // (0, 10) to (0, 0) gives a quarter turn, pointing up. DrawArrowHead relies on this.
  lastDirection_ = atan2(-static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
}

void PageDrawing::DrawRule(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4,
                           uint16_t, uint16_t) {
  RECT r = draw::MapRect(page_, Coord(w1), Coord(w2), Coord(w3), Coord(w4));
  int x1 = r.left, y1 = r.top, x2 = r.right, y2 = r.bottom;
  // The integer division gives 0 at a factor of 96, which is raised to 1; a factor of 600 gives 2.
  int width = draw::Resolution(page_) / 289;
  if (width < 1) width = 1;
  draw::ScopedPen pen(dc, page_, w0 == 0xA1AD ? PS_DOT : PS_SOLID, width);
  bool vertical = x1 == x2;
  switch (w0) {
    // Drawn level at y1, with one head at the right end and one at the middle. From x 0 to 100 the
    // tips are at 100 and 50, with barbs starting at 95 and 47. Each LineTo needs the current
    // position that Segment leaves at the tip.
    case 0xA1FA: {
      int m = (x1 + x2) / 2;
      Segment(dc, x1, y1, x2, y1);
      Segment(dc, x2 - kArrowLength, y1 - kArrowSpread, x2, y1);
      LineTo(dc, x2 - kArrowLength, y1 + kArrowSpread);
      Segment(dc, m - 3, y1 - 3, m, y1);
      LineTo(dc, m - 3, y1 + 3);
      break;
    }
    case 0xA384:
    case 0xA385:
      Double(dc, x1, y1, x2, y2, vertical, 2 * width);
      break;
    case 0xA386:
    case 0xA387:
      Segment(dc, x1, y1, x2, y2);
      // The second line is thin whatever the width of the first, so the pen changes between the
      // two.
      pen.Change(PS_SOLID, 1);
      Across(dc, x1, y1, x2, y2, vertical, 2 * width);
      break;
    case 0xA388:
    case 0xA389:
      // Three lines at offsets 0, 2 and 3 pixels, whatever the pen width.
      Double(dc, x1, y1, x2, y2, vertical, 2);
      Across(dc, x1, y1, x2, y2, vertical, 3);
      break;
    default:
      Segment(dc, x1, y1, x2, y2);
      break;
  }
  RememberLine(w3, w4, x1, y1, x2, y2);
}

void PageDrawing::DrawArrowLine(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3,
                                uint16_t w4, uint16_t, uint16_t) {
  const wqb::FontState& font = page_.State().font;
  // Local copies are scaled, so the font state of the page keeps its own size.
  int16_t hs = font.width, vs = font.height;
  page_.ScaleFontSize(&hs, &vs);
  RECT r = draw::MapRect(page_, Coord(w1), Coord(w2), Coord(w3), Coord(w4));
  int x1 = r.left, y1 = r.top, x2 = r.right, y2 = r.bottom;
  bool first = FirstVariants(page_);
  bool horizontal = y1 == y2;
  switch (w0) {
    case 0x8EA3:
    case 0x8EA1: {
      // The pair lies evenly about y1: with vs 40 and y1 100 the lines are at 90 and 110. The
      // upper one points right and the lower one left. 0x8EA3 gets both barbs on each head, 0x8EA1
      // only the outer one.
      int upper = y1 - vs / 4, lower = upper + vs / 2;
      bool both = w0 == 0x8EA3;
      MoveToEx(dc, x1, upper, nullptr);
      LineTo(dc, x2, upper);
      LineTo(dc, x2 - kArrowLength, both ? upper + kArrowSpread : upper - kArrowSpread);
      if (both) Segment(dc, x2, upper, x2 - kArrowLength, upper - kArrowSpread);
      Segment(dc, x1, lower, x2, lower);
      Segment(dc, x1, lower, x1 + kArrowLength, lower + kArrowSpread);
      if (both) Segment(dc, x1, lower, x1 + kArrowLength, lower - kArrowSpread);
      // The remembered direction therefore runs from the start of the upper line to the end of the
      // lower one.
      y1 = upper;
      y2 = lower;
      break;
    }
    case 0xA381:
      Segment(dc, x1, y1, x2, y2);
      break;
    case 0xA385:
    case 0x8E9D:
      if (first) {
        Double(dc, x1, y1, x2, y2, !horizontal, 2);
      } else {
        // These document types shift the second line in y even when the line is vertical.
        Double(dc, x1, y1, x2, y2, false, 2);
      }
      break;
    case 0x8E99:
    case 0x8E9A:
    case 0x8E9B:
    case 0x8E9C:
    case 0x8E9E:
    case 0x8E9F:
    case 0x8EA0:
    case 0x8EA2:
      if (first) {
        Double(dc, x1, y1, x2, y2, !horizontal, 2);
      } else {
        Segment(dc, x1, y1, x2, y2);
      }
      break;
    default:
      // Document types 0 and 1 keep the line level at y1; the others draw it to its stored end.
      Segment(dc, x1, y1, x2, first ? y1 : y2);
      break;
  }
  RememberLine(w3, w4, x1, y1, x2, y2);
}

int PageDrawing::LineOrLineEx(HDC dc, bool ex, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3,
                              uint16_t w4, uint16_t w5) {
  RECT r = draw::MapRect(page_, Coord(w1), Coord(w2), Coord(w3), Coord(w4));
  int x1 = r.left, y1 = r.top, x2 = r.right, y2 = r.bottom;
  draw::ScopedPen pen(dc, page_, PS_SOLID, draw::Resolution(page_) / 742 + 1);
  bool first = FirstVariants(page_);
  // True for any line that is not level, so a slanted line also gets its second stroke shifted in
  // x. DrawRule uses the stricter test x1 == x2.
  bool vertical = y1 != y2;
  bool twice = false;
  switch (w0) {
    case 0x8E9C:
      twice = first;
      break;
    case 0x8E9E:
      // Always doubled for DrawLineEx; for DrawLine only outside document types 0 and 1.
      twice = ex || !first;
      break;
    case 0x8E99:
    case 0x8E9A:
    case 0x8E9B:
    case 0x8E9D:
    case 0x8E9F:
      twice = ex && first;
      break;
    default:
      break;
  }
  Segment(dc, x1, y1, x2, y2);
  if (twice) Across(dc, x1, y1, x2, y2, vertical, 2);
  if (w0 == 0xA384) Segment(dc, x1 - 2, y1, x2 - 2, y2);
  RememberLine(w3, w4, x1, y1, x2, y2);
  return w5 == 0xFFFF ? 7 : 5;
}

int PageDrawing::DrawLine(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4,
                          uint16_t w5, uint16_t) {
  return LineOrLineEx(dc, false, w0, w1, w2, w3, w4, w5);
}

int PageDrawing::DrawLineEx(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4,
                            uint16_t w5, uint16_t) {
  return LineOrLineEx(dc, true, w0, w1, w2, w3, w4, w5);
}

void PageDrawing::DrawArrowHead(HDC dc, uint16_t) {
  const double kQuarter = 1.5707963;
  // The end point is remembered as stored, so it is cut to its low 14 bits here, as Coord does.
  // Before any line is drawn all remembered values are zero, and the head points right from page
  // point (0, 0).
  POINT p = draw::MapPoint(page_, lastX_ & 0x3FFF, lastY_ & 0x3FFF);
  double t = lastDirection_, x = p.x, y = p.y;
  int tipX = static_cast<int>(x + 8 * cos(t)), tipY = static_cast<int>(y - 8 * sin(t));
  int b1x = static_cast<int>(x + 4 * cos(t + kQuarter));
  int b1y = static_cast<int>(y - 4 * sin(t + kQuarter));
  // The mirror point of b1 on the other side of the line. For direction 0 at (100, 50) the tip is
  // (108, 50) and the barbs start at (100, 46) and (100, 54).
  int b2x = static_cast<int>(x + 4 * cos(kQuarter - t));
  int b2y = static_cast<int>(y + 4 * sin(kQuarter - t));
  Segment(dc, p.x, p.y, tipX, tipY);
  Segment(dc, b1x, b1y, tipX, tipY);
  LineTo(dc, b2x, b2y);
}

void PageDrawing::DrawPolyline(HDC dc, const uint16_t* w, int count, int available) {
  // The command's words: w0, the points, the end word and the width word.
  if (count < 1 || available < 2 * count + 1) return;
  POINT first = draw::MapPoint(page_, w[1], w[2]);
  MoveToEx(dc, first.x, first.y, nullptr);
  // Only the high byte of the word holds the width: 0x0200 at a factor of 742 gives 2 + 1 = 3
  // pixels.
  int width = (w[2 * count] >> 8) * draw::Resolution(page_) / 742 + 1;
  draw::ScopedPen pen(dc, page_, PS_SOLID, width);
  for (int i = 1; i <= count - 2; ++i) {
    POINT p = draw::MapPoint(page_, w[2 * i + 1], w[2 * i + 2]);
    LineTo(dc, p.x, p.y);
  }
}

int PageDrawing::DrawLinePath(HDC dc, const uint16_t* w, int available) {
  // The first point is taken without a test for the end word, so n is at least 1.
  int n = 1;
  for (;;) {
    int at = 1 + 2 * n;  // x word of point n, or the end word
    // Without an end word nothing is drawn and all loaded words count as used.
    if (at >= available) return available > 0 ? available : 0;  // no end word loaded
    if (w[at] >= wqb::kEndWord) break;
    ++n;
  }
  uint16_t kind = w[0];
  bool marks = kind >= 0xA380 && kind < 0xA38F;
  std::vector<POINT> points(n);
  int32_t lastX = 0, lastY = 0;  // the preceding point as resolved
  for (int i = 0; i < n; ++i) {
    int32_t x = w[1 + 2 * i], y = w[2 + 2 * i];
    if (marks) {
      // One coordinate per point can be repeated; when x is a mark, y is taken as it stands. The
      // points (100, 200), (mark, 300), (150, mark) become (100, 200), (100, 300), (150, 300). A
      // mark in the first point gives 0.
      if (x == kRepeatMark) {
        x = lastX;
      } else if (y == kRepeatMark) {
        y = lastY;
      }
    }
    lastX = x;
    lastY = y;
    points[i] = draw::MapPoint(page_, x, y);
  }
  // Other kinds draw nothing but still return their length, so the caller can step over them. Two
  // points give 7: the kind, four coordinates, the end word and one word after it.
  if (kind < 0xA38F) draw::Polyline(dc, points.data(), n);
  return 2 * n + 3;
}

void PageDrawing::DrawPolygon(HDC, const uint16_t*, int) {}
