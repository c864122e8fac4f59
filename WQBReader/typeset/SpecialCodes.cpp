// Special codes: two-byte codes with a first byte from 0x8E to 0xAF,
// drawn as one-byte glyphs of the symbol faces and read as plain GB text.
#include <string.h>

#include "TypesetPages.h"

namespace {

// Works as a marker because the faces in the maps are all 0 or above.
const int kKeep = -1;  // the symbol face number keeps its value

// Tells where the glyph byte comes from: the row's value alone, s plus that value, or b itself.
enum class GlyphFrom : uint8_t { kFixed, kSecondByte, kFirstByte };
// What a row does to the font state besides choosing the face. kAdjust also lets the current
// second font change the glyph and face just chosen.
enum class Follow : uint8_t { kNone, kAdjust, kSecondFont, kRotateOnce };

// One row of a drawing map: codes b in [b0, b1] with s in [s0, s1].
struct DrawRow {
  // Both ranges include their ends. Where rows overlap, the earlier one wins.
  uint8_t b0, b1, s0, s1;
  GlyphFrom from;
  // Needs 16 bits with a sign, as the maps hold both negative offsets and fixed glyphs up to 0xE1.
  int16_t value;  // the fixed glyph, or added to s (modulo 256)
  int8_t face;
  Follow follow;
  // Stored into the font state under those two; the 0 in other rows is not read.
  int8_t secondFont;  // for kSecondFont and kRotateOnce
};

using G = GlyphFrom;
using F = Follow;

// Every variant but 0; indexed by b and s as they come.
const DrawRow kGeneralMap[] = {
    {0x8E, 0x8E, 0x80, 0x8F, G::kSecondByte, -0x20, 6, F::kNone, 0},
    {0x8E, 0x8E, 0x90, 0xFF, G::kSecondByte, -0x6F, 14, F::kNone, 0},
    {0x8F, 0x8F, 0x80, 0x8E, G::kSecondByte, -0x5F, 0, F::kNone, 0},
    {0x8F, 0x8F, 0x8F, 0xFF, G::kSecondByte, -0x55, 0, F::kNone, 0},
    {0x90, 0x90, 0x00, 0x7F, G::kSecondByte, 0, 0, F::kNone, 0},
    {0x90, 0x90, 0x80, 0xBF, G::kSecondByte, 0, 1, F::kNone, 0},
    {0x90, 0x90, 0xC0, 0xFF, G::kSecondByte, -0x40, 14, F::kNone, 0},
    {0x91, 0x91, 0x94, 0xB3, G::kFixed, 0x20, 1, F::kNone, 0},
    {0x91, 0x91, 0x00, 0xFF, G::kSecondByte, 0, 1, F::kNone, 0},
    {0x92, 0x94, 0x00, 0xFF, G::kFirstByte, 0, kKeep, F::kNone, 0},
    {0x95, 0x95, 0x00, 0x9F, G::kSecondByte, 0, 7, F::kNone, 0},
    {0x95, 0x95, 0xA0, 0xFF, G::kFixed, 0xA1, kKeep, F::kNone, 0},
    {0x96, 0x9F, 0x00, 0xFF, G::kFirstByte, 0, kKeep, F::kNone, 0},
    {0xA0, 0xA0, 0x00, 0x7F, G::kSecondByte, 0, 6, F::kNone, 0},
    {0xA0, 0xA0, 0x80, 0x9F, G::kSecondByte, 0, 9, F::kNone, 0},
    {0xA0, 0xA0, 0xA0, 0xDE, G::kSecondByte, -0x80, kKeep, F::kAdjust, 0},
    {0xA0, 0xA0, 0xDF, 0xFF, G::kSecondByte, 0, 15, F::kNone, 0},
    {0xA1, 0xA2, 0x00, 0x9F, G::kSecondByte, 0, 6, F::kNone, 0},
    {0xA1, 0xA2, 0xA0, 0xDF, G::kSecondByte, 0, 11, F::kNone, 0},
    {0xA1, 0xA2, 0xE0, 0xFF, G::kSecondByte, 0, 15, F::kNone, 0},
    {0xA3, 0xA3, 0x00, 0x9F, G::kSecondByte, 0, 6, F::kNone, 0},
    {0xA3, 0xA3, 0xA0, 0xA0, G::kSecondByte, 0, 12, F::kNone, 0},
    {0xA3, 0xA3, 0xA4, 0xA4, G::kFixed, 0xE1, 0, F::kNone, 0},
    {0xA3, 0xA3, 0xA1, 0xFF, G::kSecondByte, -0x80, 0, F::kAdjust, 0},
    {0xA4, 0xA4, 0x00, 0x9F, G::kSecondByte, 0, 6, F::kNone, 0},
    {0xA4, 0xA4, 0xA0, 0xDF, G::kSecondByte, 0, 12, F::kNone, 0},
    {0xA4, 0xA4, 0xE0, 0xFF, G::kSecondByte, 0, 16, F::kNone, 0},
    {0xA5, 0xA5, 0x00, 0x9F, G::kSecondByte, 0, 6, F::kNone, 0},
    {0xA5, 0xA5, 0xA0, 0xFF, G::kSecondByte, 0, 16, F::kNone, 0},
    {0xA6, 0xA6, 0x00, 0x9F, G::kSecondByte, 0, 7, F::kNone, 0},
    {0xA6, 0xA6, 0xA0, 0xCF, G::kSecondByte, 0, 17, F::kNone, 0},
    {0xA6, 0xA6, 0xD0, 0xFF, G::kSecondByte, 0, 19, F::kNone, 0},
    {0xA7, 0xA7, 0x00, 0x9F, G::kSecondByte, 0, 7, F::kNone, 0},
    {0xA7, 0xA7, 0xA0, 0xFF, G::kSecondByte, 0, 17, F::kNone, 0},
    {0xA8, 0xA9, 0x00, 0x9F, G::kSecondByte, -0x1F, 7, F::kNone, 0},
    {0xA8, 0xA9, 0xA0, 0xFF, G::kSecondByte, -0x20, 18, F::kNone, 0},
    {0xAA, 0xAB, 0x00, 0xFF, G::kSecondByte, 0, 8, F::kNone, 0},
    {0xAC, 0xAC, 0x00, 0x9F, G::kSecondByte, 0, 7, F::kNone, 0},
    {0xAC, 0xAC, 0xA0, 0xFF, G::kSecondByte, 0, 9, F::kNone, 0},
    {0xAD, 0xAD, 0x00, 0x7F, G::kSecondByte, 0, kKeep, F::kNone, 0},
    {0xAD, 0xAD, 0x80, 0x9F, G::kSecondByte, 0, 9, F::kNone, 0},
    {0xAD, 0xAD, 0xA0, 0xFF, G::kSecondByte, 0, 15, F::kNone, 0},
    {0xAE, 0xAF, 0x00, 0x9F, G::kSecondByte, 0, kKeep, F::kNone, 0},
    {0xAE, 0xAF, 0xA0, 0xCF, G::kSecondByte, 0, 6, F::kNone, 0},
    {0xAE, 0xAF, 0xD0, 0xFF, G::kSecondByte, 0, 11, F::kNone, 0},
};

// Variant 0; indexed by b and s with s below 0x80 raised by 0x80.
const DrawRow kHeaderlessMap[] = {
    {0x8E, 0x8E, 0x80, 0xFF, G::kSecondByte, -0x5F, 3, F::kNone, 0},
    {0x8F, 0x8F, 0x80, 0x8E, G::kSecondByte, -0x5F, 0, F::kSecondFont, 0},
    {0x8F, 0x8F, 0x8F, 0xD3, G::kSecondByte, 0x0B, 0, F::kSecondFont, 0},
    {0x8F, 0x8F, 0xD4, 0xE2, G::kSecondByte, 0x4D, 20, F::kSecondFont, 3},
    {0x8F, 0x8F, 0xE3, 0xFF, G::kSecondByte, 0x57, 21, F::kSecondFont, 7},
    {0x90, 0x90, 0x80, 0xFF, G::kSecondByte, 0, 1, F::kNone, 0},
    {0x91, 0x91, 0x80, 0xFF, G::kSecondByte, 0, 4, F::kNone, 0},
    {0x92, 0x94, 0x80, 0xFF, G::kSecondByte, 0, 5, F::kNone, 0},
    {0x95, 0x95, 0x80, 0xFF, G::kSecondByte, 0, 7, F::kNone, 0},
    {0x96, 0x96, 0x80, 0xFF, G::kSecondByte, 0, 8, F::kNone, 0},
    {0x97, 0x97, 0x80, 0xFF, G::kSecondByte, 0, 9, F::kNone, 0},
    {0x98, 0x98, 0x80, 0xFF, G::kSecondByte, 0, 10, F::kNone, 0},
    {0x99, 0x99, 0x80, 0x99, G::kSecondByte, 0x21, 0, F::kRotateOnce, 0},
    {0x99, 0x99, 0x9A, 0xFF, G::kSecondByte, 0, 11, F::kNone, 0},
    {0x9A, 0x9F, 0x80, 0xFF, G::kSecondByte, 0, 12, F::kNone, 0},
    {0xA0, 0xA0, 0x80, 0xFF, G::kSecondByte, 0, 13, F::kNone, 0},
    {0xA1, 0xA1, 0x80, 0x89, G::kSecondByte, -0x50, 3, F::kNone, 0},
    {0xA1, 0xA1, 0x8A, 0xFF, G::kSecondByte, 0, 14, F::kNone, 0},
    {0xA2, 0xA2, 0x80, 0xFF, G::kSecondByte, 0, 15, F::kNone, 0},
    {0xA3, 0xA3, 0x80, 0xFF, G::kSecondByte, -0x80, 3, F::kNone, 0},
    {0xA4, 0xA4, 0x80, 0xFF, G::kSecondByte, 0, 16, F::kNone, 0},
    {0xA5, 0xA8, 0x80, 0xFF, G::kSecondByte, 0, 17, F::kNone, 0},
    {0xA9, 0xA9, 0x80, 0xFF, G::kSecondByte, 0, 6, F::kNone, 0},
    {0xAA, 0xAB, 0x80, 0xFF, G::kSecondByte, 0, 18, F::kNone, 0},
    {0xAC, 0xAD, 0x80, 0xFF, G::kSecondByte, 0, 20, F::kNone, 0},
    {0xAE, 0xAF, 0x80, 0xFF, G::kSecondByte, 0, 21, F::kNone, 0},
};

// How a code turns into text: kept as b and s, one fixed byte, one byte computed from s, a
// two-byte code, or a character picked from a string.
enum class TextFrom : uint8_t { kUnchanged, kOne, kOneFromSecond, kTwo, kPunctuation };

// One row of a text map; kTwo gives `value` then s + `add`.
struct TextRow {
  uint8_t b0, b1, s0, s1;
  TextFrom from;
  int16_t value;
  // Added to s modulo 256 under kOneFromSecond and kTwo; the other kinds do not read it.
  int16_t add;
  // Must hold one character for each s from s0 to s1, since it is indexed without a further check.
  const char* punctuation;  // by s - s0, for kPunctuation
};

using T = TextFrom;

// Variant 0, after s below 0x80 has been raised by 0x80.
const TextRow kHeaderlessText[] = {
    {0x8E, 0x8E, 0x80, 0xFF, T::kOneFromSecond, 0, -0x5F, nullptr},
    {0x8F, 0x8F, 0x80, 0x8E, T::kOneFromSecond, 0, -0x5F, nullptr},
    {0x8F, 0x8F, 0x8F, 0xD3, T::kOneFromSecond, 0, -0x55, nullptr},
    {0x8F, 0x8F, 0xD4, 0xE2, T::kOneFromSecond, 0, 0x4D, nullptr},
    {0x8F, 0x8F, 0xE3, 0xFF, T::kOneFromSecond, 0, 0x57, nullptr},
    {0x90, 0x90, 0x80, 0xA7, T::kOneFromSecond, 0, -0x29, nullptr},
    {0x90, 0x90, 0xC2, 0xC7, T::kOne, 0x2F, 0, nullptr},
    {0x90, 0x90, 0xA8, 0xE1, T::kOneFromSecond, 0, -0x67, nullptr},
    {0x90, 0x90, 0xE2, 0xFF, T::kOne, 0x2F, 0, nullptr},
    {0x91, 0x91, 0x80, 0x87, T::kOneFromSecond, 0, -0x50, nullptr},
    {0x91, 0x91, 0x88, 0x93, T::kOneFromSecond, 0, -0x4B, nullptr},
    {0x91, 0x91, 0xB4, 0xBA, T::kOneFromSecond, 0, -0x73, nullptr},
    {0x91, 0x91, 0xE0, 0xE8, T::kOneFromSecond, 0, 0x51, nullptr},
    {0x91, 0x96, 0x80, 0xFF, T::kOne, 0x20, 0, nullptr},
    {0x99, 0x9F, 0x80, 0xFF, T::kOne, 0x20, 0, nullptr},
    {0xA0, 0xA0, 0x80, 0xFF, T::kTwo, 0xA3, 0, nullptr},
    {0xA1, 0xA1, 0x80, 0x89, T::kOneFromSecond, 0, -0x50, nullptr},
    {0xA2, 0xA2, 0xC2, 0xC7, T::kPunctuation, 0, 0, ",.;?!:"},
    {0xA1, 0xA2, 0x80, 0xFF, T::kUnchanged, 0, 0, nullptr},
    {0xA3, 0xA3, 0xA1, 0xFF, T::kOneFromSecond, 0, -0x80, nullptr},
    {0xA3, 0xA3, 0x80, 0xA0, T::kOne, 0x20, 0, nullptr},
    {0xA5, 0xA8, 0xA0, 0xFF, T::kUnchanged, 0, 0, nullptr},
    {0xA5, 0xA8, 0x80, 0x9F, T::kOne, 0x20, 0, nullptr},
    {0xA9, 0xA9, 0x80, 0xFF, T::kUnchanged, 0, 0, nullptr},
    {0xAA, 0xAA, 0xAE, 0xB4, T::kPunctuation, 0, 0, "!?,.-*!"},
    {0xAA, 0xAF, 0x80, 0xFF, T::kOne, 0x20, 0, nullptr},
};

// Variants 1 and 2, by b and s as they come.
const TextRow kFirstFamilyText[] = {
    {0x8E, 0x8E, 0x00, 0xFF, T::kOne, 0x20, 0, nullptr},
    {0x8F, 0x8F, 0x80, 0x8E, T::kOneFromSecond, 0, -0x5F, nullptr},
    {0x8F, 0x8F, 0x8F, 0xD3, T::kOneFromSecond, 0, -0x55, nullptr},
    {0x8F, 0x8F, 0xD4, 0xE2, T::kOneFromSecond, 0, 0x4D, nullptr},
    {0x8F, 0x8F, 0xE3, 0xFF, T::kOneFromSecond, 0, 0x57, nullptr},
    {0x90, 0x90, 0x00, 0xA7, T::kOneFromSecond, 0, -0x29, nullptr},
    {0x90, 0x90, 0xC2, 0xC7, T::kOne, 0x2F, 0, nullptr},
    {0x90, 0x90, 0xA8, 0xE1, T::kOneFromSecond, 0, -0x67, nullptr},
    {0x90, 0x90, 0xE2, 0xFF, T::kOne, 0x2F, 0, nullptr},
    {0x91, 0x91, 0x00, 0x87, T::kOneFromSecond, 0, -0x50, nullptr},
    {0x91, 0x91, 0x88, 0x93, T::kOneFromSecond, 0, -0x4B, nullptr},
    {0x91, 0x91, 0xB4, 0xBA, T::kOneFromSecond, 0, -0x73, nullptr},
    {0x91, 0x91, 0xE0, 0xE8, T::kOneFromSecond, 0, 0x51, nullptr},
    {0x91, 0x95, 0x00, 0xFF, T::kOne, 0x20, 0, nullptr},
    {0x96, 0x9F, 0x00, 0xFF, T::kUnchanged, 0, 0, nullptr},
    {0xA0, 0xA0, 0xA0, 0xFF, T::kTwo, 0xA3, 0, nullptr},
    {0xA0, 0xA0, 0x00, 0x9F, T::kOne, 0x20, 0, nullptr},
    {0xA3, 0xA3, 0xA1, 0xFF, T::kOneFromSecond, 0, -0x80, nullptr},
    {0xA3, 0xA3, 0x00, 0xA0, T::kOne, 0x20, 0, nullptr},
    {0xA6, 0xA6, 0x21, 0x9F, T::kOne, 0x20, 0, nullptr},
    {0xA6, 0xA6, 0x00, 0xFF, T::kUnchanged, 0, 0, nullptr},
    {0xA1, 0xA9, 0xA0, 0xFF, T::kUnchanged, 0, 0, nullptr},
    {0xA1, 0xA9, 0x00, 0x9F, T::kOne, 0x20, 0, nullptr},
    {0xAA, 0xAF, 0x00, 0xFF, T::kOne, 0x20, 0, nullptr},
};

// Returns the first row that covers b and s, or null. Narrow rows therefore have to stand before
// the wider rows they overlap. In kGeneralMap, 0xA3 0xA4 must meet its own row, with glyph 0xE1,
// before the row for 0xA1 to 0xFF. In kHeaderlessText, 0x90 0xC3 gives 0x2F only because that row
// precedes the one for 0xA8 to 0xE1, which would give 0x5C.
template <class Row, size_t N>
const Row* FindRow(const Row (&rows)[N], uint8_t b, uint8_t s) {
  for (const Row& r : rows) {
    if (b >= r.b0 && b <= r.b1 && s >= r.s0 && s <= r.s1) return &r;
  }
  return nullptr;
}

// Writes both bytes of code, so the buffer must hold two. A one-byte result gets a zero second
// byte and so ends as a string.
void ApplyText(const TextRow* row, uint8_t b, uint8_t s, char* code) {
  // A code that no row covers keeps its bytes.
  if (!row) return;
  switch (row->from) {
    // Still writes s, because the caller may have raised it: in variant 0, 0xA1 0x21 comes out as
    // 0xA1 0xA1.
    case T::kUnchanged:
      code[0] = static_cast<char>(b);
      code[1] = static_cast<char>(s);
      break;
    case T::kOne:
      code[0] = static_cast<char>(row->value);
      code[1] = 0;
      break;
    case T::kOneFromSecond:
      // The mask makes large offsets wrap: 0xD4 + 0x4D = 0x121 becomes 0x21, while 0x80 - 0x5F
      // gives 0x21 directly.
      code[0] = static_cast<char>((s + row->add) & 0xFF);
      code[1] = 0;
      break;
    case T::kTwo:
      code[0] = static_cast<char>(row->value);
      code[1] = static_cast<char>((s + row->add) & 0xFF);
      break;
    case T::kPunctuation:
      // For the row that starts at 0xC2, an s of 0xC4 picks index 2, the semicolon.
      code[0] = row->punctuation[s - row->s0];
      code[1] = 0;
      break;
  }
}

// Indexed by s - 0x80 in SpecialCodeToText; the 52 letters match s from 0x80 to 0xB3.
const char kLatinLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

int TypesetPages::IsUserDefinedChar(const char* code) {
  // Unsigned copies are needed here and in the methods below: where char is signed, a byte such as
  // 0xFD would compare as negative.
  uint8_t b = code[0], s = code[1];
  return (b == 0xFD || b == 0xFE) && s >= 0xA1 && s <= 0xFE;
}

int TypesetPages::IsSupplementaryChar(const char* code) {
  uint8_t b = code[0], s = code[1];
  // Besides the user-defined codes, this accepts a high first byte with a printable ASCII second
  // byte: 0xB0 0x41 qualifies, 0xB0 0xA1 does not.
  return IsUserDefinedChar(code) || (b >= 0xB0 && b <= 0xFE && s >= 0x20 && s <= 0x7E);
}

int TypesetPages::IsSpecialCode(const char* code) const {
  uint8_t b = code[0], s = code[1];
  if (docType_ == 0 || docType_ == 1) {
    // Lets both forms of a second byte be judged alike: 0x21 and 0xA1 both count as 0xA1. The test
    // for 0x8E and 0x8F uses s as it came.
    uint8_t raised = s < 0x80 ? s + 0x80 : s;
    if (b == 0x8E || b == 0x8F) return s >= 0x80;
    if (b >= 0x90 && b <= 0x96) return 1;
    // Under 0x97 and 0x98 the main block of second bytes is not special. So 0x97 0x21 gives 0,
    // while 0x97 0x80 gives 1.
    if (b == 0x97) return !(raised >= 0xA0 && raised <= 0xFC);
    if (b == 0x98) return !(raised >= 0xA0 && raised <= 0xF4);
    return b >= 0x99 && b <= 0xAF;
  }
  // In the other variants, first bytes 0x96 to 0x9F are not special at all, and 0xAE and 0xAF need
  // a high second byte.
  if (b == 0x8E || b == 0x8F || b == 0xAE || b == 0xAF) return s >= 0x80;
  return (b >= 0x90 && b <= 0x95) || (b >= 0xA0 && b <= 0xAD);
}

// Replaces the code in place with one glyph byte and a zero, and leaves the face to draw it with
// in state_.font.symbolFace. In variant 1, 0x8E 0x85 becomes glyph 0x65 of face 6. Because the
// code is overwritten and the font state changes, call it once per code, in stream order, and take
// the text from SpecialCodeToText beforehand if it is needed too.
void TypesetPages::MapSpecialCode(char* code) {
  uint8_t b = code[0], s = code[1];
  bool headerless = docType_ == 0;
  // The rows of kHeaderlessMap start at 0x80, so a low s would match none of them.
  if (headerless && s < 0x80) s += 0x80;
  const DrawRow* row = headerless ? FindRow(kHeaderlessMap, b, s) : FindRow(kGeneralMap, b, s);
  // Without a row, both the code and the font state stay as they were.
  if (!row) return;
  int glyph = row->from == G::kFixed       ? row->value
              : row->from == G::kFirstByte ? b
                                           : (s + row->value) & 0xFF;
  // With kKeep the face depends on the code mapped before this one, since symbolFace still holds
  // that code's face.
  int face = row->face == kKeep ? state_.font.symbolFace : row->face;
  switch (row->follow) {
    case F::kNone:
      break;
    case F::kAdjust:
      // The rows with kAdjust have already taken 0x80 off, so 0xA3 0xC1 arrives here as 0x41.
      // Second fonts outside these cases keep the row's glyph and face.
      switch (state_.font.secondFont) {
        case 0:
        case 8:
        case 11:
        case 20:
          // Moves the glyph into the upper half: 0x41 becomes 0xA1.
          glyph = (glyph + 0x60) & 0xFF, face = 0;
          break;
        case 3:
          // This case and case 7 switch to another face and also clear the slant; the cases that
          // move the glyph leave the slant alone.
          face = 20, state_.font.slant = 0;
          break;
        case 4:
        case 18:
          face = 0;
          break;
        case 7:
          face = 21, state_.font.slant = 0;
          break;
        case 14:
        case 16:
          glyph = (glyph + 0x60) & 0xFF, face = 20;
          break;
        default:
          break;
      }
      break;
    case F::kSecondFont:
      // Outlasts this code, so a later kAdjust row sees the new second font.
      state_.font.secondFont = row->secondFont;
      break;
    case F::kRotateOnce:
      // The rotation is written to the shared font state and is still set on return.
      state_.font.rotation = -9000;
      state_.font.secondFont = row->secondFont;
      break;
  }
  // Stored even when the face did not change; the next kKeep row reads it.
  state_.font.symbolFace = static_cast<int16_t>(face);
  code[0] = static_cast<char>(glyph);
  code[1] = 0;
}

// Rewrites the code in place as text and leaves the font state untouched, unlike MapSpecialCode.
// It must get the original code, not the glyph byte that MapSpecialCode leaves.
void TypesetPages::SpecialCodeToText(char* code) const {
  uint8_t b = code[0], s = code[1];
  switch (docType_) {
    case 0:
      if (s < 0x80) s += 0x80;
      // kHeaderlessText has no row for these three first bytes; they move whole to GB rows 0xA5
      // and 0xA4 and keep the raised s. 0x97 0x21 becomes 0xA5 0xA1.
      if (b == 0x97 || b == 0x98 || b == 0xA4) {
        code[0] = static_cast<char>(b == 0x97 ? 0xA5 : 0xA4);
        code[1] = static_cast<char>(s);
        return;
      }
      ApplyText(FindRow(kHeaderlessText, b, s), b, s, code);
      return;
    case 1:
    case 2:
      // s is not raised here; the rows of kFirstFamilyText cover low second bytes themselves.
      ApplyText(FindRow(kFirstFamilyText, b, s), b, s, code);
      return;
    case 3:
      break;
    // Any other variant, such as 4, leaves the code unchanged.
    default:
      return;
  }
  // Second family.
  uint8_t lead = 0xA3, trail = s;
  // Lead 0xA3 is the GB row of full-width ASCII. A case that changes nothing before its break
  // keeps s as the trail, so 0xA2 0xB1 becomes 0xA3 0xB1.
  switch (b) {
    case 0xA0:
      // Also keeps the index below inside the 52 letters; anything outside becomes a single space.
      if (s < 0x80 || s > 0xB3) {
        code[0] = ' ', code[1] = 0;
        return;
      }
      // Adding 0x80 to an ASCII letter gives its full-width trail byte: s = 0x80 picks A, 0x41,
      // and yields 0xA3 0xC1.
      trail = static_cast<uint8_t>(kLatinLetters[s - 0x80] + 0x80);
      break;
    case 0xA5:
      // These marks follow no common offset, so each has its own pair; 0x90, for example, becomes
      // the full-width comma, 0xA3 0xAC. Any other s leaves the code as it is.
      switch (s) {
        case 0x8F:
          lead = 0xA1, trail = 0xA2;
          break;
        case 0x91:
          lead = 0xA1, trail = 0xA3;
          break;
        case 0x90:
          lead = 0xA3, trail = 0xAC;
          break;
        case 0x95:
          lead = 0xA1, trail = 0xA7;
          break;
        case 0x80:
          lead = 0xA6, trail = 0xE0;
          break;
        case 0x87:
          lead = 0xA6, trail = 0xE1;
          break;
        default:
          return;
      }
      break;
    case 0xA9:
      if (s >= 0xA0) return;
      // 0x80 becomes 0xC1, the full-width A, and 0x99 becomes 0xDA, the full-width Z.
      trail = static_cast<uint8_t>(s + 0x41);
      break;
    case 0xA1:
      // Two runs of codes give the same full-width digits: 0x80 + 0x30 and 0x8A + 0x26 are both
      // 0xB0, the digit 0.
      if (s < 0x8A) {
        trail = static_cast<uint8_t>(s + 0x30);
      } else if (s < 0xA0) {
        trail = static_cast<uint8_t>(s + 0x26);
      } else if (state_.font.vertical && s >= 0xB3 && s <= 0xBE) {
        // In vertical text these twelve codes move to GB row 0xA6: 0xB3 becomes 0xA6 0xE3. In
        // horizontal text they stay unchanged through the branch below.
        lead = 0xA6, trail = static_cast<uint8_t>(s + 0x30);
      } else {
        return;
      }
      break;
    // Already carries the lead byte 0xA3, so there is nothing to convert.
    case 0xA3:
      return;
    default:
      break;
  }
  // Reached only by cases that left the switch with break; those that returned have already
  // settled the code.
  code[0] = static_cast<char>(lead);
  code[1] = static_cast<char>(trail);
}
