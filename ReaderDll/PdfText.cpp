/*
 * Reads tokens, names, numbers and strings from PDF text and converts colours and lengths. Most
 * readers take a position and return the one after what they consumed, so calls can be chained; a
 * result too long for its buffer is cut. ReadArrayText and ReadStringLiteral leave the lexing to
 * pdfstrings and work up to end, while the other readers stop at the NUL.
 */
#include "PdfText.h"

#include <stdlib.h>
#include <string.h>

#include <string>

#include "PdfChars.h"
#include "PdfStrings.h"

namespace {

using pvx::pdfchars::HexValue;
using pvx::pdfstrings::ControlEscapes;

}  // namespace

int IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Tests characters only, not the form of a number: "1-2" passes, and so does an empty text.
int IsNumberText(const char* text) {
  for (; *text; ++text)
    if (!IsNumberChar(*text)) return 0;
  return 1;
}

int IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int IsDelimiter(char c) { return pvx::pdfchars::IsDelimiter(c); }

const char* SkipWhite(const char* text) {
  while (pvx::pdfchars::IsLineWhite(*text)) ++text;
  return text;
}

// Leading white space is not skipped. At a bracket the token is empty and the position does not
// move, so a caller must step over the bracket itself.
const char* ReadToken(const char* text, char* dest, int size) {
  int n = 0;
  while (*text && !pvx::pdfchars::IsLineWhite(*text) && !strchr("[]<>", *text) && n < size - 1)
    dest[n++] = *text++;
  if (size > 0) dest[n] = 0;
  return text;
}

const char* ReadName(const char* text, char* dest, int size) {
  text = SkipWhite(text);
  if (*text == '/') ++text;
  // EndsToken counts NUL as white space, which also stops this loop at the end of the text. A name
  // cut at size - 1 leaves its remaining characters unread.
  int n = 0;
  while (!pvx::pdfchars::EndsToken(*text) && n < size - 1) dest[n++] = *text++;
  if (size > 0) dest[n] = 0;
  return text;
}

const char* ReadNameUntilDelimiter(const char* text, char* dest, int size) {
  return ReadName(text, dest, size);
}

const char* ReadNameAfterSlash(const char* text, char* dest, int size) {
  const char* slash = strchr(text, '/');
  int n = 0;
  if (!slash) {
    text += strlen(text);
  } else {
    text = slash + 1;
    while (IsLetter(*text) && n < size - 1) dest[n++] = *text++;
  }
  if (size > 0) dest[n] = 0;
  return text;
}

// Three rounds pass the object number, the generation and the "R"; "12 0 R/Next" stops at "/".
const char* SkipReference(const char* text) {
  for (int i = 0; i < 3; ++i) {
    text = SkipWhite(text);
    while (*text && !pvx::pdfchars::IsLineWhite(*text) && !IsDelimiter(*text)) ++text;
  }
  return text;
}

void RemoveSpaces(const char* text, char* dest) {
  for (; *text; ++text)
    if (*text != ' ') *dest++ = *text;
  *dest = 0;
}

const char* ReadArrayText(const char* text, const char* end, char* dest, int size, int* length) {
  *length = 0;
  if (text >= end || *text != '[' || size < 2) {
    if (size > 0) dest[0] = 0;
    return text;
  }
  bool closed = false;
  const char* after = pvx::pdfstrings::SkipArray(text, end, &closed);
  const char* last = closed ? after - 1 : after;  // the closing "]" is written apart
  int n = 0;
  // Two bytes stay reserved for "]" and the terminator. With size 6, "[1 2 3]" becomes "[1 2]" and
  // *length is 4, yet the returned position is past the whole array.
  for (const char* p = text; p < last && n < size - 2; ++p) dest[n++] = *p;
  *length = n;
  if (closed) dest[n++] = ']';
  dest[n] = 0;
  return after;
}

const char* ReadStringLiteral(const char* text, const char* end, char* dest, int size,
                              int* length) {
  std::string bytes;
  const char* after = text;
  if (text < end && (*text == '(' || *text == '<'))
    after = pvx::pdfstrings::ReadString(text, end, ControlEscapes::kDrop, &bytes).next;
  int n = 0;
  // The string is lexed whole before it is cut to size, so the returned position does not depend
  // on the buffer.
  for (; n < size - 1 && static_cast<size_t>(n) < bytes.size(); ++n) dest[n] = bytes[n];
  if (size > 0) dest[n] = 0;
  *length = n;
  return after;
}

int UnescapeName(const char* text, char* dest) {
  while (*text) {
    if (*text != '#') {
      *dest++ = *text++;
      continue;
    }
    // An escape cut by the end of the text gives nothing.
    if (!text[1] || !text[2]) break;
    int hi = HexValue(text[1]);
    // "A#20B" becomes "A B"; a character that is no hexadecimal digit counts as 0, so "#4G" gives
    // 0x40.
    int lo = HexValue(text[2]);
    *dest++ = static_cast<char>(16 * (hi < 0 ? 0 : hi) + (lo < 0 ? 0 : lo));
    text += 3;
  }
  *dest = 0;
  return 1;
}

int UnescapeNameInPlace(char* text) {
  // The result is no longer than the source, so it fits back into text. If the copy fails, text
  // stays as it was and 0 is returned.
  char* copy = strdup(text);
  if (!copy) return 0;
  UnescapeName(copy, text);
  free(copy);
  return 1;
}

// Anything before the first number character is skipped: "x-1.5)" gives -1.5 with *end at ")".
// Text without a number gives 0.
double ReadNumber(const char* text, const char** end) {
  while (*text && !IsNumberChar(*text)) ++text;
  char digits[100];
  int n = 0;
  while (IsNumberChar(*text) && n < 99) digits[n++] = *text++;
  digits[n] = 0;
  if (end) *end = text;
  return strtod(digits, nullptr);
}

void CmykToRgb(float c, float m, float y, float k, float* r, float* g, float* b) {
  float* out[3] = {r, g, b};
  float in[3] = {c, m, y};
  for (int i = 0; i < 3; ++i) {
    // Black is added to the scaled ink and the sum inverted: c = 0.5 with k = 0.5 gives v = 0.75
    // and red 0.25.
    float v = (1 - k) * in[i] + k;
    if (!(v <= 1)) v = 1;  // also NaN
    if (v < 0) v = 0;      // out-of-range input must not leave 0..1
    *out[i] = 1 - v;
  }
}

unsigned int CmykToColorRef(float c, float m, float y, float k) {
  float r, g, b;
  CmykToRgb(c, m, y, k, &r, &g, &b);
  // The fraction is dropped, not rounded: 0.25 gives 63. The clamping in CmykToRgb keeps each part
  // within one byte, so the shifts below cannot overlap.
  unsigned int ir = static_cast<unsigned int>(r * 255);
  unsigned int ig = static_cast<unsigned int>(g * 255);
  unsigned int ib = static_cast<unsigned int>(b * 255);
  return ir | (ig << 8) | (ib << 16);
}

// A point is 1/72 inch: 36 points at 96 dpi give 48 pixels.
double PointsToDevice(float points, float dpi) { return static_cast<double>(points) * dpi / 72; }

DevicePair PointPairToDevice(float dpiX, float dpiY, float x, float y) {
  // The casts cut toward zero, so 10 points at 96 dpi, 13.33 pixels, become 13.
  return {static_cast<int>(PointsToDevice(x, dpiX)), static_cast<int>(PointsToDevice(y, dpiY))};
}
