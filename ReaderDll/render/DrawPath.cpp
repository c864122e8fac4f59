// Path commands as GDI paths. Points come through the whole matrix; paths
// are never closed explicitly, and clipping is not applied.
#include <math.h>

#include "CPDFReader.h"
#include "GdiScopes.h"

void CPDFReader::DrawPath(HDC dc, int top) {
  const PathRecord& r = Path();
  auto x = [](float v) { return ToLogical(v); };
  auto y = [top](float v) { return ToLogical(top - v); };
  auto open = [&] {
    if (!pathOpen_) BeginPath(dc);
    pathOpen_ = true;
  };
  auto close = [&] {
    if (pathOpen_) EndPath(dc);
    pathOpen_ = false;
  };
  // The line width scaled by the matrix's mean scale (the square root of
  // its area factor), so that turned or flipped pages keep their widths.
  auto penWidth = [&] {
    const Matrix& m = Ctm();
    int width = ToLogical(sqrtf(fabsf(m.a * m.d - m.b * m.c)) * fabsf(r.lineWidth));
    return width ? width : 20;
  };
  auto paint = [&](bool fill, bool stroke, int fillMode) {
    close();
    gdi::Owned<HBRUSH> brush(fill ? CreateSolidBrush(FillColor()) : nullptr);
    gdi::Owned<HPEN> pen(stroke ? CreatePen(PS_SOLID, penWidth(), StrokeColor()) : nullptr);
    gdi::Selected brushIn(dc, brush);
    gdi::Selected penIn(dc, pen);
    SetPolyFillMode(dc, fillMode);
    if (fill && stroke)
      StrokeAndFillPath(dc);
    else if (fill)
      FillPath(dc);
    else
      StrokePath(dc);
  };
  switch (r.op) {
    case PathOp::kMove:
      open();
      MoveToEx(dc, x(r.x[0]), y(r.y[0]), nullptr);
      break;
    case PathOp::kLine:
      LineTo(dc, x(r.x[0]), y(r.y[0]));
      break;
    case PathOp::kCurve: {
      POINT points[3];
      for (int i = 0; i < 3; ++i) points[i] = {x(r.x[i]), y(r.y[i])};
      PolyBezierTo(dc, points, 3);
      break;
    }
    case PathOp::kRectangle: {
      // The corner, along the width, across, back along the height.
      const float cx[4] = {r.x[0], r.x[0] + r.x[1], r.x[0] + r.x[1] + r.x[2], r.x[0] + r.x[2]};
      const float cy[4] = {r.y[0], r.y[0] + r.y[1], r.y[0] + r.y[1] + r.y[2], r.y[0] + r.y[2]};
      open();
      MoveToEx(dc, x(cx[0]), y(cy[0]), nullptr);
      for (int i = 1; i <= 4; ++i) LineTo(dc, x(cx[i % 4]), y(cy[i % 4]));
      break;
    }
    case PathOp::kFill:
      paint(true, false, WINDING);
      break;
    case PathOp::kFillEvenOdd:
      paint(true, false, ALTERNATE);
      break;
    case PathOp::kClip:
    case PathOp::kClipEvenOdd:
      close();  // the next "n" discards the path
      break;
    case PathOp::kCloseFillStroke:
    case PathOp::kFillStroke:
      paint(true, true, WINDING);
      break;
    case PathOp::kCloseFillStrokeEvenOdd:
    case PathOp::kFillStrokeEvenOdd:
      paint(true, true, ALTERNATE);
      break;
    case PathOp::kStroke:
    case PathOp::kCloseStroke:
      paint(false, true, WINDING);
      break;
    case PathOp::kEndPath:
      close();
      AbortPath(dc);
      break;
    default:  // v and y curves, line joins and caps
      break;
  }
}
