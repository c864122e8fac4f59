// The strings of PDF text, lexed and decoded in one place for every reader
// of them: literal strings "(...)" with balanced parentheses and escapes,
// hexadecimal strings "<...>", and the arrays of strings and numbers that
// text commands show. Every routine works on a range [p, end) and never
// reads at or past end; a NUL byte inside a string is text like any other.
// No Windows types.
#pragma once

#include <string>

namespace pvx::pdfstrings {

// What "\n", "\r", "\t", "\b" and "\f" give: their control byte (a value of
// an object), or nothing (page text: a control byte has no glyph).
enum class ControlEscapes { kKeep, kDrop };

struct StringEnd {
  const char* next = nullptr;  // after the closing ")" or ">"; end when left open
  bool closed = false;         // the closing character came before end
  bool clean = true;           // a hexadecimal string held only digits and white space
};

// The string whose "(" or "<" is at p (p < end), its bytes appended to *out
// (out may be NULL: only its end is found). A literal ends at the ")" that
// balances its "("; a backslash before a line end continues it, before an
// octal digit starts a code of up to three digits, and before any other
// character keeps that character. An unescaped line end (CR, LF or CR LF)
// is one LF. A hexadecimal string skips white space between its digits;
// another character counts as a 0 digit (and makes it unclean), and an odd
// last digit is followed by a 0.
StringEnd ReadString(const char* p, const char* end, ControlEscapes escapes, std::string* out);

enum class ArrayItem { kString, kNumber, kClose, kEnd };

// The next element of an array, from p inside it (after its "["): a string
// (its bytes into *bytes, replaced; bytes may be NULL), a number (*number),
// kClose at the "]" that closes the array (p moves past it), or kEnd at end
// (the array is left open).
// Comments and everything else (names, keywords, stray delimiters, the
// "[" of a nested array) are passed over.
ArrayItem NextArrayItem(const char*& p, const char* end, ControlEscapes escapes, std::string* bytes,
                        float* number);

// The position after the "]" that closes the array whose "[" is at p; end
// when it is left open (*closed tells which). The strings inside it are
// passed over whole.
const char* SkipArray(const char* p, const char* end, bool* closed);

}  // namespace pvx::pdfstrings
