// The character classes of PDF text, written once for every reader of it:
// white space, delimiters and the end of a token. No Windows types.
#pragma once

#include <string.h>

namespace pvx::pdfchars {

// White space: space, CR, LF, tab, form feed and NUL.
inline bool IsWhite(char c) {
  return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\f' || c == 0;
}

// The narrower white space of the line readers: space, CR and LF only (a
// tab, form feed or NUL there is part of a token).
inline bool IsLineWhite(char c) { return c == ' ' || c == '\r' || c == '\n'; }

inline bool IsDelimiter(char c) { return c != 0 && strchr("%()<>[]{}/", c) != nullptr; }

// A token or name ends at white space (the whole set) or any delimiter.
inline bool EndsToken(char c) { return IsWhite(c) || IsDelimiter(c); }

// The value of a hexadecimal digit, -1 for any other character.
inline int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace pvx::pdfchars
