// Path commands as GDI paths. Points carry the matrix's linear part only;
// paths are never closed explicitly, and clipping is not applied.
#include <math.h>

#include "CPDFReader.h"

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
  auto penWidth = [&] {
    const Matrix& m = Ctm();
    int width = ToLogical(fabsf((m.a + m.b) * r.lineWidth));
    return width ? width : 20;
  };
  auto paint = [&](bool fill, bool stroke, int fillMode) {
    close();
    HBRUSH brush = fill ? CreateSolidBrush(FillColor()) : nullptr;
    HPEN pen = stroke ? CreatePen(PS_SOLID, penWidth(), StrokeColor()) : nullptr;
    HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : nullptr;
    HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : nullptr;
    SetPolyFillMode(dc, fillMode);
    if (fill && stroke)
      StrokeAndFillPath(dc);
    else if (fill)
      FillPath(dc);
    else
      StrokePath(dc);
    if (oldBrush) SelectObject(dc, oldBrush);
    if (oldPen) SelectObject(dc, oldPen);
    if (brush) DeleteObject(brush);
    if (pen) DeleteObject(pen);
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
      int left = x(r.x[0]);
      int bottom = y(r.y[0]);
      int topEdge = bottom - ToLogical(r.y[1]);
      int right = left + ToLogical(r.x[1]);
      open();
      MoveToEx(dc, left, topEdge, nullptr);
      LineTo(dc, right, topEdge);
      LineTo(dc, right, bottom);
      LineTo(dc, left, bottom);
      LineTo(dc, left, topEdge);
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
