/*
 * Cuts font program text into tokens in one forward pass over a buffer it does not own. Next skips
 * space and comments, picks the token kind by the first byte and leaves pos_ just after the token,
 * where TakeBinary can continue with raw bytes. An unclosed string or comment simply runs to the
 * end of the data.
 */
#include "PsLexer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace t1 {
namespace {

bool IsSpace(uint8_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == 0;
}

// strchr also matches the terminating NUL, so a zero byte is ruled out first.
bool IsDelimiter(uint8_t c) { return c != 0 && strchr("()<>[]{}/%", c) != nullptr; }

// PostScript integers and reals (no radix numbers): sign, digits, one
// point, an exponent.
bool ParseNumber(const std::string& text, double* value) {
  bool digits = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (!strchr("+-.eE", c)) {
      return false;
    }
  }
  if (!digits) return false;
  char* end = nullptr;
  *value = strtod(text.c_str(), &end);
  // 1-2 passes the character check but strtod stops after 1, so it stays a word; 1e999 overflows
  // to infinity and is refused too.
  return end == text.c_str() + text.size() && std::isfinite(*value);
}

}  // namespace

bool Token::IsInteger(long low, long high, long* value) const {
  // The range is checked on the double, before the cast could overflow: with 0 to 255, 65.0 gives
  // 65 while 65.5 and 256 fail.
  if (kind != kNumber || number != std::floor(number) || number < low || number > high) {
    return false;
  }
  *value = static_cast<long>(number);
  return true;
}

void PsLexer::SkipSpaceAndComments() {
  while (pos_ < size_) {
    if (IsSpace(data_[pos_])) {
      ++pos_;
    } else if (data_[pos_] == '%') {
      while (pos_ < size_ && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
    } else {
      return;
    }
  }
}

// From just after "(" to just after its matching ")".
void PsLexer::SkipString() {
  int depth = 1;
  while (pos_ < size_ && depth > 0) {
    uint8_t c = data_[pos_++];
    if (c == '\\') {
      // Passes over the escaped byte, so an escaped parenthesis does not change the depth.
      if (pos_ < size_) ++pos_;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    }
  }
}

void PsLexer::SkipHexString() {
  while (pos_ < size_ && data_[pos_] != '>') ++pos_;
  if (pos_ < size_) ++pos_;
}

Token PsLexer::Next() {
  Token token;
  SkipSpaceAndComments();
  if (pos_ >= size_) return token;
  uint8_t c = data_[pos_];
  if (c == '(') {
    ++pos_;
    SkipString();
    token.kind = Token::kString;
  } else if (c == '<' || c == '>') {
    if (pos_ + 1 < size_ && data_[pos_ + 1] == c) {
      pos_ += 2;
      token.kind = Token::kOther;
    } else if (c == '<') {
      ++pos_;
      SkipHexString();
      token.kind = Token::kString;
    } else {
      ++pos_;
      token.kind = Token::kOther;
    }
  } else if (c == '[' || c == '{') {
    ++pos_;
    token.kind = Token::kOpen;
  } else if (c == ']' || c == '}' || c == ')') {
    ++pos_;
    token.kind = Token::kClose;
  } else {
    bool literal = c == '/';
    if (literal) ++pos_;
    // A slash directly before a space or delimiter gives a literal with empty text.
    size_t start = pos_;
    while (pos_ < size_ && !IsSpace(data_[pos_]) && !IsDelimiter(data_[pos_])) ++pos_;
    token.text.assign(reinterpret_cast<const char*>(data_ + start), pos_ - start);
    if (literal) {
      token.kind = Token::kLiteral;
    } else if (ParseNumber(token.text, &token.number)) {
      token.kind = Token::kNumber;
    } else {
      token.kind = Token::kWord;
    }
  }
  return token;
}

bool PsLexer::TakeBinary(size_t count, const uint8_t** bytes) {
  // Testing pos_ first keeps the subtraction from wrapping: at 10 of 20 bytes, one separator
  // leaves 9, so a count of 10 fails.
  if (pos_ >= size_ || size_ - pos_ - 1 < count) return false;
  *bytes = data_ + pos_ + 1;
  pos_ += 1 + count;
  return true;
}

}  // namespace t1
