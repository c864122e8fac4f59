// The interpreter of typeset pages of every variant but 0: one walk over
// the page stream, each command through the handler of its PageOp.
#pragma once

#include "PageCommands.h"
#include "PageWalk.h"

namespace wqb {

class TypesetInterpreter : public PageWalk {
 public:
  TypesetInterpreter(CWitsS72& page, HDC dc, const RECT& rect, int scrollX, int scrollY)
      : PageWalk(page, dc, rect, scrollX, scrollY) {}
  // Walks the page and runs the closing steps.
  void Run();

  // A command's effect; ops points at w0, n is its operand word count.
  using Handler = void (TypesetInterpreter::*)(const uint16_t* ops, long n);
  static Handler HandlerFor(PageOp op);

 protected:
  struct Entry {
    PageOp op;
    Handler handler;
  };
  static const Entry kHandlers[];

  void Character(uint16_t code);

  // Handlers; the SB renderer shares those whose effect is the same.

  void SetY(const uint16_t* ops, long n);
  void FontCode(const uint16_t* ops, long n);
  void End(const uint16_t* ops, long n);
  void Rule(const uint16_t* ops, long n);
  void Picture(const uint16_t* ops, long n);
  void PictureLong(const uint16_t* ops, long n);
  void PictureNamed(const uint16_t* ops, long n);
  void Ellipse(const uint16_t* ops, long n);
  void Bracket(const uint16_t* ops, long n);
  void CornerBox(const uint16_t* ops, long n);
  void LinePath(const uint16_t* ops, long n);
  void Frame(const uint16_t* ops, long n);
  void Box(const uint16_t* ops, long n);
  void VerticalOn(const uint16_t* ops, long n);
  void VerticalOff(const uint16_t* ops, long n);
  void PushOffset(const uint16_t* ops, long n);
  void PopOffset(const uint16_t* ops, long n);
  void FontNumber(const uint16_t* ops, long n);
  void SecondFont(const uint16_t* ops, long n);
  void Polyline(const uint16_t* ops, long n);
  void TypesetBox(const uint16_t* ops, long n);
  void Weight(const uint16_t* ops, long n);
  void Slant(const uint16_t* ops, long n);
  void Rotation(const uint16_t* ops, long n);
  void ArrowLine(const uint16_t* ops, long n);
  void Line(const uint16_t* ops, long n);
  void LineEx(const uint16_t* ops, long n);
  void Polygon(const uint16_t* ops, long n);
  void TypeSizeHalf(const uint16_t* ops, long n);
  void RadicalHook(const uint16_t* ops, long n);
  void SymbolGlyph(const uint16_t* ops, long n);
  void Emphasis(const uint16_t* ops, long n);
  void YAdjust(const uint16_t* ops, long n);
  void Width(const uint16_t* ops, long n);
  void Height(const uint16_t* ops, long n);
  void Radical(const uint16_t* ops, long n);
  void Colour(const uint16_t* ops, long n);
  void ArrowHead(const uint16_t* ops, long n);
};

}  // namespace wqb
