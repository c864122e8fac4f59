// Drawing a page: the walk over the page buffer with the family's command
// set, and the drawing operations.
#include <string.h>

#include "GdiScopes.h"
#include "SbFile.h"
#include "TypesetPages.h"

namespace wqb {

namespace {

// A black pen for one drawing call: selected on construction, deleted after.
class Pen {
 public:
  Pen(HDC dc, int style, int width)
      : pen_(CreatePen(style, width, RGB(0, 0, 0))), selected_(dc, pen_) {}

 private:
  // Declared before selected_, so the pen exists when it is selected and is destroyed after
  // selected_ is gone. Swapping the two members would break that order.
  gdi::Owned<HPEN> pen_;
  gdi::Selected selected_;
};

// Keeps the low 14 bits, so a coordinate lies between 0 and 16383; flag bits above are dropped, as
// in 0x4123 giving 0x0123.
int Coord(uint16_t w) { return w & 0x3FFF; }

// Operand i of a command with n operands; 0 past them.
uint16_t Op(const uint16_t* ops, long n, long i) { return i < n ? ops[i] : 0; }

}  // namespace

void CSbFile::Show(HDC dc, RECT page, int x, int y) {
  if (!PageWords()) return;
  resX_ = GetDeviceCaps(dc, LOGPIXELSX);
  resY_ = GetDeviceCaps(dc, LOGPIXELSY);
  // Subtracting the scroll position moves the page the other way: with left 0 and x 30 the page
  // starts 30 pixels left of the corner.
  deviceOriginX_ = page.left - x;
  deviceOriginY_ = page.top - y;
  // Commands change these fields during the walk and nothing resets them afterwards, so each
  // display has to start from the same values. The character size stays 0 until a command sets it.
  originOffsetX_ = originOffsetY_ = 0;
  charWidth_ = charHeight_ = 0;
  fontNumber_ = slant_ = 0;
  weight_ = FW_NORMAL;
  const int mode = SetBkMode(dc, TRANSPARENT);
  Walk(dc);
  SetBkMode(dc, mode);
}

// Steps through the buffer one element at a time. Commands leave their effect in the font and
// offset fields, or in penY, and later characters and shapes pick it up from there.
void CSbFile::Walk(HDC dc) {
  const uint16_t* p = PageWords();
  const uint16_t* const end = p + PageWordCount();
  int penY = 0;
  while (p < end) {
    const size_t avail = static_cast<size_t>(end - p);
    // The length counts the element's first word too, so n below is the number of operands.
    const long length = ElementWords(p, avail);
    if (length < 0) return;  // past the words read
    const uint16_t w = p[0];
    const uint16_t* ops = p + 1;
    const long n = length - 1;
    // Moving on before the dispatch lets unknown commands and the continue below go straight to
    // the next element.
    p += length;
    // A word below 0x8000 is a character's x position and the next word is its code. Its y is the
    // penY set by the last 0x8001.
    if (w < 0x8000) {
      if (length == 2) Character(dc, w, penY, ops[0]);
      continue;
    }
    switch (w) {
      case 0x8001:
        penY = Coord(Op(ops, n, 0));
        break;
      case 0x8002: {
        // One word packs three values: font number in the top six bits, then two five-bit type
        // sizes. 0x0421 gives font 1 and sizes 1 and 1, which TypeSizeToPage rewrites in place.
        uint16_t h = (Op(ops, n, 0) >> 5) & 31, v = Op(ops, n, 0) & 31;
        TypesetPages::TypeSizeToPage(&h, &v);
        fontNumber_ = Op(ops, n, 0) >> 10;
        charWidth_ = h, charHeight_ = v;
        break;
      }
      // Either of these ends the drawing, even if words follow in the buffer.
      case 0x8004:
      case 0x8005:
        return;
      case 0x8006:
      case 0x8007:
        DrawRule(dc, Op(ops, n, 0) % 10, Coord(Op(ops, n, 1)), Coord(Op(ops, n, 2)),
                 Coord(Op(ops, n, 3)), Coord(Op(ops, n, 4)));
        break;
      // Operands 3 and 4 are a width and a height, so they are added to the corner in operands 1
      // and 2.
      case 0x800A:  // a picture, drawn as its frame
        DrawRectangle(dc, Coord(Op(ops, n, 1)), Coord(Op(ops, n, 2)),
                      Coord(Op(ops, n, 1)) + Coord(Op(ops, n, 3)),
                      Coord(Op(ops, n, 2)) + Coord(Op(ops, n, 4)));
        break;
      case 0x800D:
        DrawBrace(dc, Op(ops, n, 0), Coord(Op(ops, n, 1)), Coord(Op(ops, n, 2)),
                  Coord(Op(ops, n, 3)), Coord(Op(ops, n, 4)));
        break;
      case 0x8010:  // corners
        DrawBoxOutline(dc, Coord(Op(ops, n, 1)), Coord(Op(ops, n, 2)), Coord(Op(ops, n, 3)),
                       Coord(Op(ops, n, 4)));
        break;
      case 0x8016:  // width, height, left, top
      case 0x8017: {
        // The size comes before the position: operands 0, 40, 30, 10, 20 give left 10, top 20,
        // right 50, bottom 50.
        const int left = Coord(Op(ops, n, 3)), top = Coord(Op(ops, n, 4));
        const int right = left + Coord(Op(ops, n, 1)), bottom = top + Coord(Op(ops, n, 2));
        if (w == 0x8016) {
          DrawBoxOutline(dc, left, top, right, bottom);
        } else {
          FillRectangle(dc, left, top, right, bottom);
        }
        break;
      }
      case 0x801A:
        // Offsets are signed, so 0xFFFF means -1, and they skip Coord, which would strip the sign.
        // A new pair replaces the old one instead of adding to it.
        originOffsetX_ = static_cast<int16_t>(Op(ops, n, 1));
        originOffsetY_ = static_cast<int16_t>(Op(ops, n, 2));
        break;
      case 0x801B:
        originOffsetX_ = originOffsetY_ = 0;
        break;
      case 0x801C:
        fontNumber_ = Op(ops, n, 0);
        break;
      case 0x8021:
        weight_ = Op(ops, n, 0);
        break;
      case 0x8024:
        slant_ = Op(ops, n, 0) != 0;
        break;
      case 0x8042:
        charWidth_ = Op(ops, n, 1) / 2, charHeight_ = Op(ops, n, 2) / 2;
        break;
      case 0x8070:
        charWidth_ = Op(ops, n, 0);
        break;
      case 0x8071:
        charHeight_ = Op(ops, n, 0);
        break;
      case 0x8090:
        DrawRadical(dc, Coord(Op(ops, n, 1)), Coord(Op(ops, n, 2)), Coord(Op(ops, n, 3)),
                    Coord(Op(ops, n, 4)));
        break;
      default:
        break;
    }
  }
}

void CSbFile::Character(HDC dc, int x, int y, uint16_t word) {
  unsigned char code[2] = {static_cast<unsigned char>(word >> 8),
                           static_cast<unsigned char>(word & 0xFF)};
  char text[3] = {};
  int length;
  // Must be tested before ConvertCode, which may rewrite the lead byte: a head file turns 0xAB
  // into 0xA3, and 0xABB5 would no longer be recognised as a symbol.
  if (IsSbSpecialCode(code)) {
    // Without an installed symbol face the mapped byte is drawn in the numbered face.
    if (!SelectSymbolFace(dc)) SelectFontByNumber(dc);
    text[0] = static_cast<char>(MapSbSpecialCode(code));
    length = 1;
  } else {
    ConvertCode(code);
    SelectFontByNumber(dc);
    text[0] = static_cast<char>(code[0]);
    text[1] = static_cast<char>(code[1]);
    length = 2;
  }
  DrawTextAt(dc, x, y, text, length);
}

void CSbFile::DrawTextAt(HDC dc, int x, int y, const char* text, int length) {
  POINT at = {x, y};
  PagePointToDevice(&at);
  TextOutA(dc, at.x, at.y, text, length);
}

SIZE CSbFile::TextExtent(HDC dc, const char* text, int length) {
  SIZE size = {0, 0};
  // Null or empty text measures 0 by 0 without asking GDI.
  if (text && length > 0) GetTextExtentPoint32A(dc, text, length, &size);
  return size;
}

void CSbFile::DrawBoxOutline(HDC dc, int left, int top, int right, int bottom) {
  RECT r = {left, top, right, bottom};
  PageRectToDevice(&r);
  Pen pen(dc, PS_SOLID, 1);
  // Polyline does not close a figure, so the first corner is repeated as the fifth point.
  const POINT corners[5] = {
      {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
  Polyline(dc, corners, 5);
}

void CSbFile::DrawRectangle(HDC dc, int left, int top, int right, int bottom) {
  RECT r = {left, top, right, bottom};
  PageRectToDevice(&r);
  Pen pen(dc, PS_SOLID, 1);
  // Rectangle fills its inside with the current brush; the hollow one keeps what is already drawn
  // there.
  gdi::Selected hollow(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

void CSbFile::FillRectangle(HDC dc, int left, int top, int right, int bottom) {
  RECT r = {left, top, right, bottom};
  PageRectToDevice(&r);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void CSbFile::DrawBrace(HDC dc, int kind, int x1, int y1, int x2, int y2) {
  POINT a = {x1, y1}, b = {x2, y2};
  PagePointToDevice(&a);
  PagePointToDevice(&b);
  Pen pen(dc, PS_SOLID, 1);
  // A brace opening towards the text: ends bent inwards, a point halfway.
  const int hook = (kind & 1) ? -4 : 4;
  // Compared after mapping, so ends that fall on the same device column make an upright brace.
  // With an even kind the hook is 4: the ends bend 4 pixels right and the middle point sticks out
  // 4 pixels left. The other branch draws a level brace at a.y.
  if (a.x == b.x) {
    const int mid = (a.y + b.y) / 2;
    const POINT p[5] = {
        {a.x + hook, a.y}, {a.x, a.y + 4}, {a.x - hook, mid}, {a.x, b.y - 4}, {a.x + hook, b.y}};
    Polyline(dc, p, 5);
  } else {
    const int mid = (a.x + b.x) / 2;
    const POINT p[5] = {
        {a.x, a.y + hook}, {a.x + 4, a.y}, {mid, a.y - hook}, {b.x - 4, a.y}, {b.x, a.y + hook}};
    Polyline(dc, p, 5);
  }
}

void CSbFile::DrawRadical(HDC dc, int left, int top, int width, int height) {
  RECT r = {left, top, left + width, top + height};
  PageRectToDevice(&r);
  Pen pen(dc, PS_SOLID, 1);
  const int h = r.bottom - r.top;
  // The tick lies left of the given box and scales with its height. For left 100, top 0 and height
  // 60 it runs (70,40), (80,30), (90,60), (100,0), then along the top to the right edge.
  const POINT p[5] = {{r.left - h / 2, r.top + h * 2 / 3},
                      {r.left - h / 3, r.top + h / 2},
                      {r.left - h / 6, r.bottom},
                      {r.left, r.top},
                      {r.right, r.top}};
  Polyline(dc, p, 5);
}

void CSbFile::DrawRule(HDC dc, int kind, int x1, int y1, int x2, int y2) {
  // Kinds: thin, medium and thick solid, dotted, dashed, dash-dot,
  // dash-dot-dot, double, thick dashed, thick dotted.
  static const struct {
    int style, width;
    bool twice;
  } kKinds[10] = {{PS_SOLID, 1, false},      {PS_SOLID, 2, false}, {PS_SOLID, 3, false},
                  {PS_DOT, 1, false},        {PS_DASH, 1, false},  {PS_DASHDOT, 1, false},
                  {PS_DASHDOTDOT, 1, false}, {PS_SOLID, 1, true},  {PS_DASH, 2, false},
                  {PS_DOT, 2, false}};
  // Brings any kind into 0 to 9, negative ones included: -3 % 10 is -3, plus 10 is 7. Walk already
  // reduces its operand, but the method can also be called directly.
  const auto& k = kKinds[(kind % 10 + 10) % 10];
  POINT a = {x1, y1}, b = {x2, y2};
  PagePointToDevice(&a);
  PagePointToDevice(&b);
  Pen pen(dc, k.style, k.width);
  MoveToEx(dc, a.x, a.y, nullptr);
  LineTo(dc, b.x, b.y);
  if (k.twice) {
    // The second line of a double rule lies 2 device pixels below a level rule, or 2 to the right
    // of one that is not level.
    const int dx = a.y == b.y ? 0 : 2, dy = a.y == b.y ? 2 : 0;
    MoveToEx(dc, a.x + dx, a.y + dy, nullptr);
    LineTo(dc, b.x + dx, b.y + dy);
  }
}

void CSbFile::DrawPageFrame(HDC dc) {
  const _SB_FILE_HEAD_& head = Head();
  RECT page = {head.originX, head.originY, head.originX + head.width, head.originY + head.height};
  PageRectToDevice(&page);
  HBRUSH shadow = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  // Both strips are 4 pixels thick and start 4 pixels in, so the shadow looks cast down and right.
  // The right strip runs 4 pixels past the bottom and covers the corner, so the bottom strip can
  // stop at page.right.
  const RECT right = {page.right, page.top + 4, page.right + 4, page.bottom + 4};
  const RECT bottom = {page.left + 4, page.bottom, page.right, page.bottom + 4};
  FillRect(dc, &right, shadow);
  FillRect(dc, &bottom, shadow);
  FrameRect(dc, &page, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

}  // namespace wqb
