// Boxes, brackets, radical signs, the symbol glyph, ellipses and the page
// frame.
#include "DrawTools.h"
#include "Drawing.h"

using draw::Coord;

namespace {

// Outline with a solid 2-pixel pen of the drawing colour; page units.
void OutlineBox(HDC dc, const CWitsS72& page, int32_t l, int32_t t, int32_t r, int32_t b) {
  RECT m = draw::MapRect(page, l, t, r, b);
  // The pen has to stay selected while Polyline runs, so it is a local that lives to the end of
  // the function.
  draw::ScopedPen pen(dc, page, PS_SOLID, 2);
  // Polyline does not close a figure, so the first corner is given again as the fifth point.
  POINT p[5] = {
      {m.left, m.top}, {m.right, m.top}, {m.right, m.bottom}, {m.left, m.bottom}, {m.left, m.top}};
  draw::Polyline(dc, p, 5);
}

}  // namespace

// The size comes first (w1, w2), then the top left corner (w3, w4). Each word goes through Coord
// before the sums: 200, 100, 742, 742 gives the corners 742,742 and 942,842.
void PageDrawing::DrawBox(HDC dc, uint16_t, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4,
                          uint16_t, uint16_t) {
  OutlineBox(dc, page_, Coord(w3), Coord(w4), Coord(w3) + Coord(w1), Coord(w4) + Coord(w2));
}

void PageDrawing::DrawFrame(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4,
                            uint16_t w5, uint16_t w6) {
  // The qualified name calls this class's DrawBox even where a derived class overrides it.
  PageDrawing::DrawBox(dc, w0, w1, w2, w3, w4, w5, w6);
}

// Here the place comes first (w1, w2) and the size second, the reverse of DrawBox.
void PageDrawing::DrawSbBox(HDC dc, uint16_t, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4) {
  OutlineBox(dc, page_, Coord(w1), Coord(w2), Coord(w1) + Coord(w3), Coord(w2) + Coord(w4));
}

void PageDrawing::DrawTypesetBox(HDC, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) {}

// The operands are two opposite corners, so nothing is added. The result is a word count and is 5
// even when fewer words are available, in which case nothing is drawn or read.
int PageDrawing::DrawCornerBox(HDC dc, const uint16_t* w, int available) {
  if (available < 5) return 5;
  OutlineBox(dc, page_, Coord(w[1]), Coord(w[2]), Coord(w[3]), Coord(w[4]));
  // w[5] is read only when it is loaded; a value from 0xFF00 up makes the count 7.
  return available > 5 && w[5] >= 0xFF00 ? 7 : 5;
}

// The words are the two ends of the stroke. The hooks are fixed offsets in device pixels added
// after mapping, so they keep their size at any resolution. The caller's pen is used.
void PageDrawing::DrawBracket(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3,
                              uint16_t w4) {
  RECT r = draw::MapRect(page_, Coord(w1), Coord(w2), Coord(w3), Coord(w4));
  // M is the middle row, where the upright braces of kinds 3 and 7 have their point: rows 20 and
  // 80 give 50.
  const int L = r.left, T = r.top, R = r.right, B = r.bottom, M = (T + B) / 2;
  bool first = page_.GetDocType() == 0 || page_.GetDocType() == 1;
  int kind = w0;
  // Document types 0 and 1 draw kind 1 with the six points of kind 0; the same flag picks the
  // six-point form of kind 5 below.
  if (first && kind == 1) kind = 0;
  switch (kind) {
    case 0: {
      POINT p[] = {{L + 3, T - 3}, {L + 1, T - 2}, {L, T}, {R, B}, {L + 1, B + 2}, {L + 4, B + 4}};
      draw::Polyline(dc, p, 6);
      break;
    }
    case 1: {
      POINT p[] = {{L + 3, T - 3}, {L, T}, {R, B}, {L + 4, B + 4}};
      draw::Polyline(dc, p, 4);
      break;
    }
    case 2: {
      POINT p[] = {{L + 3, T}, {L, T}, {R, B}, {R + 3, B}};
      draw::Polyline(dc, p, 4);
      break;
    }
    case 3:
      // Compared after mapping, so equal device rows select the lying form, which has bent ends
      // and no middle point.
      if (B == T) {
        POINT p[] = {{L - 4, T + 4}, {L, T}, {R, T}, {R + 4, T + 4}};
        draw::Polyline(dc, p, 4);
      } else {
        POINT p[] = {{L + 3, T - 3}, {L + 1, T - 2}, {L, T},         {L, M - 3},
                     {L - 1, M - 1}, {L - 2, M},     {L - 1, M + 1}, {L, M + 3},
                     {L, B},         {L + 1, B + 2}, {L + 4, B + 4}};
        draw::Polyline(dc, p, 11);
      }
      break;
    case 4: {
      POINT p[] = {{L - 3, T - 3}, {L - 1, T - 2}, {L, T}, {R, B}, {R - 1, B + 2}, {R - 4, B + 4}};
      draw::Polyline(dc, p, 6);
      break;
    }
    case 5:
      if (first) {
        // Both hooks take x from L, also when the stroke slopes: with L 10 and R 12 the last
        // points lie at x 9 and 6.
        POINT p[] = {{L - 3, T - 3}, {L - 1, T - 2}, {L, T},
                     {R, B},         {L - 1, B + 2}, {L - 4, B + 4}};
        draw::Polyline(dc, p, 6);
      } else {
        POINT p[] = {{L - 3, T - 3}, {L, T}, {R, B}, {L - 4, B + 4}};
        draw::Polyline(dc, p, 4);
      }
      break;
    case 6: {
      POINT p[] = {{L - 3, T}, {L, T}, {R, B}, {R - 3, B}};
      draw::Polyline(dc, p, 4);
      break;
    }
    case 7:
      if (B == T) {
        POINT p[] = {{L - 4, T - 4}, {L, T}, {R, T}, {R + 4, T - 4}};
        draw::Polyline(dc, p, 4);
      } else {
        POINT p[] = {{L - 3, T - 3}, {L - 1, T - 2}, {L, T},         {L, M - 3},
                     {L + 1, M - 1}, {L + 2, M},     {L + 1, M + 1}, {L, M + 3},
                     {L, B},         {L - 1, B + 2}, {L - 4, B + 4}};
        draw::Polyline(dc, p, 11);
      }
      break;
    default:
      break;
  }
}

void PageDrawing::DrawRadical(HDC dc, uint16_t, uint16_t w1, uint16_t w2, uint16_t w3,
                              uint16_t w4) {
  RECT r = draw::MapRect(page_, Coord(w1), Coord(w2), Coord(w1) + Coord(w3), Coord(w2) + Coord(w4));
  // Copies, because ScaleFontSize changes its arguments in place and the page's own font size must
  // stay unscaled.
  int16_t hs = page_.State().font.width, vs = page_.State().font.height;
  page_.ScaleFontSize(&hs, &vs);
  int16_t s = static_cast<int16_t>(hs / 3);
  // The sign starts s pixels left of the box. Since s is added back at the upright's top, that
  // point stays at r.left + h for any font: a box from 100, 100 high, puts it at 120.
  int left = r.left - s, h = (r.bottom - r.top) / 5;
  POINT p[] = {{left, r.bottom},
               {left, r.bottom - h},
               {left + h, r.bottom},
               {left + h + s, r.top},
               {r.right, r.top}};
  draw::Polyline(dc, p, 5);
}

void PageDrawing::DrawRadicalHook(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2) {
  // The size is a length: scaled to device pixels, not mapped as a place.
  int s = static_cast<int>(static_cast<int64_t>(Coord(w0)) * draw::Resolution(page_) / 742);
  POINT at = draw::MapPoint(page_, Coord(w1), Coord(w2));
  POINT p[] = {{at.x, at.y + 4 * s / 5}, {at.x + s / 5, at.y + s}, {at.x + s / 3, at.y}};
  draw::Polyline(dc, p, 3);
}

// Draws the letter Q at 9/10 of the scaled font size, with the height doubled first. The face
// number 15 stays in the page's font state afterwards.
void PageDrawing::DrawSymbolGlyph(HDC dc, uint16_t, uint16_t w1, uint16_t w2) {
  POINT at = draw::MapPoint(page_, Coord(w1), Coord(w2));
  wqb::FontState& font = page_.State().font;
  int16_t hs = font.width, vs = static_cast<int16_t>(2 * font.height);
  page_.ScaleFontSize(&hs, &vs);
  font.symbolFace = 15;
  page_.SelectSymbolFont(dc, font.fontNumber, hs * 9 / 10, vs * 9 / 10);
  TextOutA(dc, at.x, at.y, "Q", 1);
}

// w3, w4 is the centre and w1, w2 the half axes. The words are used whole, without Coord, so
// 0x4000 stays 16384; the subtraction is done in int and may go below zero.
void PageDrawing::DrawEllipse(HDC dc, uint16_t, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4,
                              uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) {
  RECT r = draw::MapRect(page_, w3 - w1, w4 - w2, w3 + w1, w4 + w2);
  Ellipse(dc, r.left, r.top, r.right, r.bottom);
}

void PageDrawing::DrawPageFrame(HDC dc) {
  const wqb::TypesetState& s = page_.State();
  SIZE size = page_.GetPageSize();
  // These are already device pixels, so nothing is mapped. With origin 5,7 and size 100 by 50 the
  // outline ends at row 54, the bottom band covers 54 to 56 and the right band 105 to 107.
  int l = s.devLeft, t = s.devTop, cx = size.cx, cy = size.cy;
  POINT outline[] = {{l, t}, {l + cx, t}, {l + cx, t + cy - 3}, {l, t + cy - 3}, {l, t}};
  POINT bottom[] = {{l, t + cy - 3},
                    {l + cx, t + cy - 3},
                    {l + cx, t + cy - 1},
                    {l, t + cy - 1},
                    {l, t + cy - 3}};
  POINT right[] = {
      {l + cx, t}, {l + cx + 2, t}, {l + cx + 2, t + cy - 1}, {l + cx, t + cy - 1}, {l + cx, t}};
  draw::Polyline(dc, outline, 5);
  draw::Polyline(dc, bottom, 5);
  draw::Polyline(dc, right, 5);
}
