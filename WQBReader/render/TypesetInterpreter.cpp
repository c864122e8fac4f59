/*
 * Interprets the word stream of a typeset page and draws it in one pass. Run takes a word below
 * 0x8000 as the pen's x, which a character word may follow, and sends other words through a table
 * indexed by PageOp to a handler. Some handlers only change font, pen, offset or colour state,
 * which later characters then use; others pass their operands on to the page's drawing operations.
 * Handlers never move the stream: ElementLength decides how far Run steps. Finish closes the walk
 * however the loop ended.
 */
#include "TypesetInterpreter.h"

#include <string.h>

#include "../draw/Drawing.h"

namespace wqb {

namespace {

// Glyph classes of the font state.
const int16_t kChinese = 0;
const int16_t kWestern = 2;
const int16_t kSpecial = 3;
const int16_t kSymbol = 4;

// Handler slots, indexed by PageOp.
const int kOpSlots = 64;
// The check names a single op, so an op placed after kArrowHead must take its place here, or its
// value could index past the slots.
static_assert(static_cast<int>(PageOp::kArrowHead) < kOpSlots, "every PageOp has a slot");

// Copies the operand words byte for byte, so the command must carry at least sizeof(PictureRecord)
// bytes of operands.
PictureRecord RecordOf(const uint16_t* ops) {
  PictureRecord r;
  memcpy(&r, ops, sizeof r);
  return r;
}

}  // namespace

using T = TypesetInterpreter;

const T::Entry T::kHandlers[] = {
    {PageOp::kSetY, &T::SetY},
    {PageOp::kFontCode, &T::FontCode},
    {PageOp::kEndPage, &T::End},
    {PageOp::kEndDocument, &T::End},
    {PageOp::kRule, &T::Rule},
    {PageOp::kPicture, &T::Picture},
    {PageOp::kPictureLong, &T::PictureLong},
    {PageOp::kPictureNamed, &T::PictureNamed},
    {PageOp::kEllipse, &T::Ellipse},
    {PageOp::kBracket, &T::Bracket},
    {PageOp::kCornerBox, &T::CornerBox},
    {PageOp::kLinePath, &T::LinePath},
    {PageOp::kFrame, &T::Frame},
    {PageOp::kBox, &T::Box},
    {PageOp::kVerticalOn, &T::VerticalOn},
    {PageOp::kVerticalOff, &T::VerticalOff},
    {PageOp::kPushOffset, &T::PushOffset},
    {PageOp::kPopOffset, &T::PopOffset},
    {PageOp::kFontNumber, &T::FontNumber},
    {PageOp::kSecondFont, &T::SecondFont},
    {PageOp::kPolyline, &T::Polyline},
    {PageOp::kTypesetBox, &T::TypesetBox},
    {PageOp::kWeight, &T::Weight},
    {PageOp::kSlant, &T::Slant},
    {PageOp::kRotation, &T::Rotation},
    {PageOp::kArrowLine, &T::ArrowLine},
    {PageOp::kLine, &T::Line},
    {PageOp::kLineEx, &T::LineEx},
    {PageOp::kPolygon, &T::Polygon},
    {PageOp::kTypeSizeHalf, &T::TypeSizeHalf},
    {PageOp::kRadicalHook, &T::RadicalHook},
    {PageOp::kSymbolGlyph, &T::SymbolGlyph},
    {PageOp::kEmphasis, &T::Emphasis},
    {PageOp::kYAdjust, &T::YAdjust},
    {PageOp::kWidth, &T::Width},
    {PageOp::kHeight, &T::Height},
    {PageOp::kRadical, &T::Radical},
    {PageOp::kColour, &T::Colour},
    {PageOp::kArrowHead, &T::ArrowHead},
};

// Spreads kHandlers into an array on the first call, so later lookups are a single index. An op
// without an entry keeps a null slot, which Run tests for; of two entries for one op the later
// would win.
T::Handler T::HandlerFor(PageOp op) {
  struct Slots {
    Handler fn[kOpSlots] = {};
    Slots() {
      for (const Entry& e : kHandlers) fn[static_cast<int>(e.op)] = e.handler;
    }
  };
  static const Slots slots;
  return slots.fn[static_cast<int>(op)];
}

void T::Run() {
  int variant = page_.GetDocType();
  const uint16_t* p = begin_;
  while (!done_ && p < end_) {
    size_t avail = static_cast<size_t>(end_ - p);
    uint16_t w = p[0];
    if (w < 0x8000) {
      state_.penX = w;
      // A following word that is no character code is left for the next round. Two positions in a
      // row are thus both taken, and the second one stands.
      if (avail > 1 && IsCharacterCode(p[1])) {
        Character(p[1]);
        p += 2;
      } else {
        ++p;  // a position only
      }
      continue;
    }
    long length = ElementLength(p, avail, variant);
    if (length < 0) break;  // operands run past the words loaded
    Handler h = HandlerFor(FindPageCommand(w).op);
    // A command without a handler is still stepped over by its full length, which keeps the walk
    // in step with the stream.
    if (h) (this->*h)(p + 1, length - 1);
    p += length;
  }
  Finish();
}

void T::Character(uint16_t word) {
  char code[3] = {static_cast<char>(word >> 8), static_cast<char>(word & 0xFF), 0};
  if (CWitsS72::IsUserDefinedChar(code)) {
    AddSupplementary(word);
    page_.DrawGlyphChar(dc_, state_.penX, state_.penY, code);
    return;
  }
  if (page_.IsSpecialCode(code)) {
    page_.MapSpecialCode(code);
    font_.glyphClass = kSpecial;
    // Copies are scaled, so font_ keeps its own size. A scaled height of 40 gives a shift of 10.
    int16_t w = font_.width, h = font_.height;
    page_.ScaleFontSize(&w, &h);
    font_.xShift = static_cast<int16_t>(h / 4);
  } else {
    AddContext(code);
    // Unsigned copies are needed: where char is signed, 0xB0 would be negative and each first byte
    // would compare as below 0xB0.
    uint8_t first = code[0], second = code[1];
    // The bytes choose the class: A3 C1 is a symbol, B0 A1 is Chinese and B0 41 is western.
    if (first < 0xB0) {
      font_.glyphClass = kSymbol;
    } else if (second >= 0xA0) {
      font_.glyphClass = kChinese;
    } else {
      font_.glyphClass = kWestern;
      // The change lasts: later characters also use font 0 until a font command sets another
      // number.
      font_.fontNumber = 0;
    }
  }
  page_.DrawCharacter(dc_, state_.penX, state_.penY, code, 0);
}

// Only the low 14 bits are the position: 0x4123 sets y to 0x0123.
void T::SetY(const uint16_t* ops, long) { state_.penY = ops[0] & 0x3FFF; }

void T::FontCode(const uint16_t* ops, long) {
  // One word packs three fields: six bits of font number, then five bits each for the horizontal
  // and vertical size codes. 0x0C62 gives font 3 with codes 3 and 2, which TypeSizeToPage turns
  // into page units in place.
  uint16_t h = (ops[0] >> 5) & 31, v = ops[0] & 31;
  CWitsS72::TypeSizeToPage(&h, &v);
  font_.fontNumber = static_cast<int16_t>(ops[0] >> 10);
  font_.width = static_cast<int16_t>(h);
  font_.height = static_cast<int16_t>(v);
}

void T::End(const uint16_t*, long) {
  // Drawn before Run reaches Finish, so the marks come out on top of the outlines. A stream that
  // stops without an end command gets no outlines.
  page_.DrawRegionOutlines(dc_);
  done_ = true;
}

void T::Rule(const uint16_t* ops, long n) {
  // Op puts 0 in place of operands the command does not carry, so a short form can be passed on
  // the same way.
  draw_.DrawRule(dc_, Op(ops, n, 0), Op(ops, n, 1), Op(ops, n, 2), Op(ops, n, 3), Op(ops, n, 4),
                 Op(ops, n, 5), Op(ops, n, 6));
}

void T::Picture(const uint16_t* ops, long) { StorePicture(RecordOf(ops)); }

void T::PictureLong(const uint16_t* ops, long) {
  PictureRecord r = {ops[0], ops[1], ops[2], ops[3], ops[4], {}};
  // The name starts at operand 9; operands 5 to 8 are not copied into the record.
  memcpy(r.name, ops + 9, sizeof r.name);
  StorePicture(r);
}

void T::PictureNamed(const uint16_t* ops, long n) {
  PictureRecord r = {ops[0], ops[1], ops[2], ops[3], ops[4], {}};
  // The name's bytes follow w6, within the command's own words.
  const uint8_t* name = reinterpret_cast<const uint8_t*>(ops + 7);
  size_t length = ops[6];
  // n counts words, seven of them before the name, and must be at least 7 here. With n = 10 there
  // are 6 bytes of room, so a stated length of 20 is cut to 6.
  size_t room = static_cast<size_t>(n - 7) * 2;
  if (length > room) length = room;
  length = strnlen(reinterpret_cast<const char*>(name), length);
  size_t start = 0;
  for (size_t i = 0; i < length; ++i) {
    // Ends up just past the last backslash, so the folders of a path are dropped; without a
    // backslash the name starts at 0.
    if (name[i] == '\\') start = i + 1;
  }
  // One byte goes into each slot, seven at most: from D\PICTURE12 the record keeps PICTURE. Slots
  // not reached stay 0 from the initialiser.
  for (size_t i = 0; i < 7 && start + i < length; ++i) r.name[i] = name[start + i];
  StorePicture(r);
}

void T::Ellipse(const uint16_t* ops, long) {
  draw_.DrawEllipse(dc_, ops[0], ops[1], ops[2], ops[3], ops[4], ops[5], ops[6], ops[7], ops[8],
                    ops[9], ops[10]);
}

void T::Bracket(const uint16_t* ops, long) {
  draw_.DrawBracket(dc_, ops[0], ops[1], ops[2], ops[3], ops[4]);
}

void T::CornerBox(const uint16_t* ops, long n) {
  // The operands go on unsplit together with their count, which is the only bound the drawing call
  // gets.
  draw_.DrawCornerBox(dc_, ops, static_cast<int>(n));
}

void T::LinePath(const uint16_t* ops, long n) { draw_.DrawLinePath(dc_, ops, static_cast<int>(n)); }

void T::Frame(const uint16_t* ops, long n) {
  draw_.DrawFrame(dc_, Op(ops, n, 0), Op(ops, n, 1), Op(ops, n, 2), Op(ops, n, 3), Op(ops, n, 4),
                  Op(ops, n, 5), Op(ops, n, 6));
}

void T::Box(const uint16_t* ops, long n) {
  draw_.DrawBox(dc_, Op(ops, n, 0), Op(ops, n, 1), Op(ops, n, 2), Op(ops, n, 3), Op(ops, n, 4),
                Op(ops, n, 5), Op(ops, n, 6));
}

void T::VerticalOn(const uint16_t*, long) { font_.vertical = 1; }

void T::VerticalOff(const uint16_t*, long) { font_.vertical = 0; }

void T::PushOffset(const uint16_t* ops, long) {
  int16_t dx = static_cast<int16_t>(ops[1]), dy = static_cast<int16_t>(ops[2]);
  // Tested before the sums change, because an offset that is not on the stack could not be taken
  // back by PopOffset.
  if (state_.offsetDepth >= kOffsetStackDepth) return;  // a push past the stack is ignored
  state_.offsetX += dx;
  state_.offsetY += dy;
  // The step itself is stored and not the sum, so a pop can subtract it: pushes of 100 and 50 make
  // 150, and one pop returns to 100.
  state_.offsetStack[state_.offsetDepth][0] = dx;
  state_.offsetStack[state_.offsetDepth][1] = dy;
  ++state_.offsetDepth;
}

void T::PopOffset(const uint16_t*, long) {
  // A pop without a matching push leaves the offset alone.
  if (state_.offsetDepth <= 0) return;
  --state_.offsetDepth;
  state_.offsetX -= state_.offsetStack[state_.offsetDepth][0];
  state_.offsetY -= state_.offsetStack[state_.offsetDepth][1];
  // At the bottom of the stack the offset is set to zero outright, so no remainder can stay
  // behind.
  if (state_.offsetDepth == 0) state_.offsetX = state_.offsetY = 0;
}

void T::FontNumber(const uint16_t* ops, long) { font_.fontNumber = static_cast<int16_t>(ops[0]); }

void T::SecondFont(const uint16_t* ops, long) { font_.secondFont = static_cast<int16_t>(ops[0]); }

void T::Polyline(const uint16_t* ops, long n) {
  int count = PointListLength(ops, static_cast<size_t>(n));
  draw_.DrawPolyline(dc_, ops, count, static_cast<int>(n));
}

void T::TypesetBox(const uint16_t* ops, long) {
  draw_.DrawTypesetBox(dc_, ops[0], ops[1], ops[2], ops[3], ops[4]);
}

void T::Weight(const uint16_t* ops, long) {
  int v = ops[0] & 0xF;
  // Only the low four bits count. 8 gives 400 and 11 gives 700; from 12 on the value falls again,
  // with 300 for 12 and 0 for 15.
  int weight = v == 0 ? 0 : v <= 11 ? (v - 4) * 100 : (15 - v) * 100;
  font_.weight = static_cast<int16_t>(weight);
}

void T::Slant(const uint16_t* ops, long) {
  int v = ops[0] & 0xFF;
  // Values above 15 stand for the other direction: 10 is stored as 100, 16 as -10 and 20 as -50.
  if (v > 15) v = -(v - 15);
  font_.slant = static_cast<int16_t>(v * 10);
}

void T::Rotation(const uint16_t* ops, long) {
  // The low nine bits, negated and multiplied by ten: 90 is stored as -900. The largest, 511,
  // gives -5110 and still fits.
  font_.rotation = static_cast<int16_t>(-(ops[0] & 0x1FF) * 10);
}

void T::ArrowLine(const uint16_t* ops, long n) {
  draw_.DrawArrowLine(dc_, Op(ops, n, 0), Op(ops, n, 1), Op(ops, n, 2), Op(ops, n, 3),
                      Op(ops, n, 4), Op(ops, n, 5), Op(ops, n, 6));
}

void T::Line(const uint16_t* ops, long n) {
  draw_.DrawLine(dc_, Op(ops, n, 0), Op(ops, n, 1), Op(ops, n, 2), Op(ops, n, 3), Op(ops, n, 4),
                 Op(ops, n, 5), Op(ops, n, 6));
}

void T::LineEx(const uint16_t* ops, long n) {
  draw_.DrawLineEx(dc_, Op(ops, n, 0), Op(ops, n, 1), Op(ops, n, 2), Op(ops, n, 3), Op(ops, n, 4),
                   Op(ops, n, 5), Op(ops, n, 6));
}

void T::Polygon(const uint16_t* ops, long n) { draw_.DrawPolygon(dc_, ops, static_cast<int>(n)); }

void T::TypeSizeHalf(const uint16_t* ops, long) {
  // Operand 0 is not used. Halving drops the remainder, so 101 becomes 50, and brings each 16-bit
  // operand into the range of int16_t.
  font_.width = static_cast<int16_t>(ops[1] / 2);
  font_.height = static_cast<int16_t>(ops[2] / 2);
}

void T::RadicalHook(const uint16_t* ops, long) {
  draw_.DrawRadicalHook(dc_, ops[0], ops[1], ops[2]);
}

void T::SymbolGlyph(const uint16_t* ops, long) {
  draw_.DrawSymbolGlyph(dc_, ops[0], ops[1], ops[2]);
}

void T::Emphasis(const uint16_t* ops, long) { font_.emphasis = static_cast<int16_t>(ops[0]); }

// Read as signed, so 0xFFF6 is an adjustment of -10.
void T::YAdjust(const uint16_t* ops, long) { state_.yAdjust = static_cast<int16_t>(ops[0]); }

// Sets one dimension in page units and keeps the other, where FontCode replaces both.
void T::Width(const uint16_t* ops, long) { font_.width = static_cast<int16_t>(ops[0]); }

void T::Height(const uint16_t* ops, long) { font_.height = static_cast<int16_t>(ops[0]); }

void T::Radical(const uint16_t* ops, long) {
  draw_.DrawRadical(dc_, ops[0], ops[1], ops[2], ops[3], ops[4]);
}

// The word is stored as it comes and holds until the next colour command or the reset at the start
// of a walk.
void T::Colour(const uint16_t* ops, long) { state_.colour = ops[0]; }

void T::ArrowHead(const uint16_t* ops, long) { draw_.DrawArrowHead(dc_, ops[0]); }

}  // namespace wqb
