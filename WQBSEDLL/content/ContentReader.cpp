/*
 * Reads operators and operands from page content through a cursor shared by all the readers.
 * Except for inline images, each reader skips to the first byte that can begin its token, so
 * separators need no handling, and then leaves the cursor behind what it consumed. A false result
 * means the content ended too early.
 */
#include "ContentReader.h"

#include <float.h>
#include <string.h>

namespace hov {

namespace {

bool IsLetter(uint8_t b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }

template <class Pred>
bool SkipTo(ContentCursor& c, Pred pred) {
  while (c.p < c.end && !pred(*c.p)) ++c.p;
  return c.p < c.end;
}

}  // namespace

bool ReadOperatorToken(ContentCursor& c, std::string* name) {
  if (!SkipTo(c, IsLetter)) return false;
  name->clear();
  while (c.p < c.end && IsLetter(*c.p)) name->push_back(static_cast<char>(*c.p++));
  return true;
}

// A minus sign is skipped like a separator, so "-5" reads as 5. For "12.5" the whole part builds
// up to 12, then scale drops to 0.1 and adds 0.5.
bool ReadNumber(ContentCursor& c, float* value) {
  if (!SkipTo(c, [](uint8_t b) { return IsDigit(b) || b == '.'; })) return false;
  double v = 0, scale = 1;
  int dots = 0;
  for (; c.p < c.end && (IsDigit(*c.p) || *c.p == '.'); ++c.p) {
    if (*c.p == '.') {
      ++dots;  // the text from a second "." on adds nothing
    } else if (dots == 0) {
      v = v * 10 + (*c.p - '0');
    } else if (dots == 1) {
      scale /= 10;
      v += (*c.p - '0') * scale;
    }
  }
  *value = static_cast<float>(v < FLT_MAX ? v : FLT_MAX);
  return true;
}

bool ReadInteger(ContentCursor& c, int32_t* value) {
  if (!SkipTo(c, IsDigit)) return false;
  int64_t v = 0;
  for (; c.p < c.end && IsDigit(*c.p); ++c.p) {
    v = v * 10 + (*c.p - '0');
    // Clamping after each digit keeps the next multiplication by 10 well within 64 bits, however
    // long the digit run is.
    if (v > INT32_MAX) v = INT32_MAX;
  }
  *value = static_cast<int32_t>(v);
  return true;
}

bool ReadName(ContentCursor& c, std::string* name) {
  auto isNameByte = [](uint8_t b) { return IsLetter(b) || IsDigit(b); };
  if (!SkipTo(c, isNameByte)) return false;
  name->clear();
  for (; c.p < c.end && isNameByte(*c.p); ++c.p) {
    // Bytes over the limit are consumed but not stored; otherwise the next read would begin inside
    // this name.
    if (name->size() < kMaxOperandName) name->push_back(static_cast<char>(*c.p));
  }
  return true;
}

bool ReadString(ContentCursor& c, std::string* bytes) {
  if (!SkipTo(c, [](uint8_t b) { return b == '('; })) return false;
  ++c.p;
  bytes->clear();
  while (c.p < c.end) {
    uint8_t b = *c.p++;
    if (b == ')') return true;
    // A backslash makes the next byte literal, so "(a\)b)" yields "a)b" instead of ending at the
    // first parenthesis.
    if (b == '\\') {
      if (c.p == c.end) break;
      b = *c.p++;
    }
    bytes->push_back(static_cast<char>(b));
  }
  return false;
}

// Copies from the cursor up to the first "EI" and moves behind it. Without one the cursor goes to
// the end, which also ends the parser's loop.
bool ReadInlineImage(ContentCursor& c, std::vector<uint8_t>* bytes) {
  for (const uint8_t* q = c.p; c.end - q >= 2; ++q) {
    if (q[0] == 'E' && q[1] == 'I') {
      bytes->assign(c.p, q);
      c.p = q + 2;
      return true;
    }
  }
  c.p = c.end;
  return false;
}

}  // namespace hov
