// Tokens of the PostScript text of a font program, and the binary strings
// that follow "RD" in its private part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace t1 {

struct Token {
  enum Kind {
    kEnd,      // no more data
    kNumber,   // integer or real
    kLiteral,  // /name (text without the slash)
    kWord,     // executable name
    kString,   // (...) or <...>, text not kept
    kOpen,     // [ or {
    kClose,    // ] or }
    kOther,    // << or >>
  };
  Kind kind = kEnd;
  std::string text;
  double number = 0;

  bool IsWord(const char* word) const { return kind == kWord && text == word; }
  bool IsLiteral(const char* name) const { return kind == kLiteral && text == name; }
  // The number as an int when it is a whole number in [low, high].
  bool IsInteger(long low, long high, long* value) const;
};

class PsLexer {
 public:
  PsLexer(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  Token Next();
  // Position just after the last token read.
  size_t Position() const { return pos_; }
  // The count bytes after the one separator byte that follows the last
  // token (the binary string of "len RD <bytes>"); false past the end.
  bool TakeBinary(size_t count, const uint8_t** bytes);

 private:
  void SkipSpaceAndComments();
  void SkipString();
  void SkipHexString();

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace t1
