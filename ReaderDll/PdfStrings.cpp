/*
 * Lexes strings and arrays of PDF text within a range that ends at end, without relying on a
 * terminator. ReadString picks the literal or hexadecimal reader by the first character;
 * NextArrayItem uses it for strings inside arrays, and SkipArray runs NextArrayItem without
 * keeping the bytes. Each routine hands back the position where the next read goes on.
 */
#include "PdfStrings.h"

#include <stdlib.h>

#include "PdfChars.h"

namespace pvx::pdfstrings {

namespace {

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

bool IsNumberStart(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

// The byte that "\\" and c stand for when c is n, r, t, b or f; -1 otherwise.
int ControlByte(char c) {
  switch (c) {
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    default:
      return -1;
  }
}

// A null out lets the same readers find a string's end without storing it.
void Put(std::string* out, char c) {
  if (out) out->push_back(c);
}

// After the "(": up to the ")" that balances it.
StringEnd ReadLiteral(const char* p, const char* end, ControlEscapes escapes, std::string* out) {
  StringEnd r;
  int depth = 1;
  while (p < end) {
    char c = *p++;
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      // Inner parentheses are text and only the balancing one is not: "(a(b)c)" gives "a(b)c",
      // with depth going 1, 2, 1, 0.
      if (--depth == 0) {
        r.closed = true;
        break;
      }
    } else if (c == '\r') {
      if (p < end && *p == '\n') ++p;
      c = '\n';
    } else if (c == '\\') {
      if (p == end) break;
      c = *p++;
      if (IsOctal(c)) {
        int v = c - '0';
        // At most three digits belong to the code: "\1012" gives byte 65 and then the character
        // "2". The cast keeps the low eight bits of a value above 255.
        for (int digits = 1; digits < 3 && p < end && IsOctal(*p); ++digits)
          v = v * 8 + (*p++ - '0');
        c = static_cast<char>(v);
      } else if (c == '\r' || c == '\n') {
        if (c == '\r' && p < end && *p == '\n') ++p;
        // A continued line adds nothing, so Put is skipped.
        continue;
      } else if (int control = ControlByte(c); control >= 0) {
        if (escapes == ControlEscapes::kDrop) continue;
        c = static_cast<char>(control);
      }
    }
    Put(out, c);
  }
  r.next = p;
  return r;
}

// After the "<": up to the ">".
StringEnd ReadHex(const char* p, const char* end, std::string* out) {
  StringEnd r;
  int high = -1;
  for (; p < end; ++p) {
    if (*p == '>') {
      r.closed = true;
      ++p;
      break;
    }
    if (pdfchars::IsWhite(*p)) continue;
    int v = pdfchars::HexValue(*p);
    if (v < 0) {
      r.clean = false;
      v = 0;
    }
    // high is -1 while no digit is waiting; the second digit of a pair completes the byte.
    if (high < 0) {
      high = v;
    } else {
      Put(out, static_cast<char>(high << 4 | v));
      high = -1;
    }
  }
  // "<486>" gives 0x48, then 0x60 from the lone 6.
  if (high >= 0) Put(out, static_cast<char>(high << 4));
  r.next = p;
  return r;
}

}  // namespace

// Any first character other than "(" is taken as the "<" of a hexadecimal string, so the caller
// must have checked it.
StringEnd ReadString(const char* p, const char* end, ControlEscapes escapes, std::string* out) {
  if (*p == '(') return ReadLiteral(p + 1, end, escapes, out);
  return ReadHex(p + 1, end, out);
}

ArrayItem NextArrayItem(const char*& p, const char* end, ControlEscapes escapes, std::string* bytes,
                        float* number) {
  while (p < end) {
    const char c = *p;
    if (c == ']') {
      ++p;
      return ArrayItem::kClose;
    }
    if (c == '(' || c == '<') {
      if (bytes) bytes->clear();
      p = ReadString(p, end, escapes, bytes).next;
      return ArrayItem::kString;
    }
    if (c == '%') {
      while (p < end && *p != '\r' && *p != '\n') ++p;
      continue;
    }
    if (IsNumberStart(c)) {
      char digits[64];
      int n = 0;
      while (p < end && n < 63 && IsNumberStart(*p)) digits[n++] = *p++;
      digits[n] = 0;
      *number = strtof(digits, nullptr);
      return ArrayItem::kNumber;
    }
    // Delimiters must be stepped over here, since the loop below stops on them without moving and
    // p would never advance. For "/F1" this drops the slash and the next pass drops "F1".
    if (pdfchars::IsWhite(c) || pdfchars::IsDelimiter(c)) {
      ++p;
      continue;
    }
    while (p < end && !pdfchars::EndsToken(*p)) ++p;  // a name's letters or a keyword
  }
  return ArrayItem::kEnd;
}

const char* SkipArray(const char* p, const char* end, bool* closed) {
  ++p;  // past "["
  float number;
  ArrayItem item;
  // Going item by item keeps a "]" inside a string, as in "[(a]b) 5]", from ending the array.
  do {
    item = NextArrayItem(p, end, ControlEscapes::kKeep, nullptr, &number);
  } while (item == ArrayItem::kString || item == ArrayItem::kNumber);
  *closed = item == ArrayItem::kClose;
  return p;
}

}  // namespace pvx::pdfstrings
