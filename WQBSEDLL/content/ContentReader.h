// Token and operand readers of the content language. Every reader stops at
// the content's end; false means the content ended before the item did.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace hov {

struct ContentCursor {
  const uint8_t* p;
  const uint8_t* end;
};

// Longest operand name kept; longer names are consumed and cut.
const size_t kMaxOperandName = 31;

// Skips every byte that is not a letter; the following run of letters.
bool ReadOperatorToken(ContentCursor& c, std::string* name);
// Skips to the first digit or "."; digits and "." as a decimal number. A
// minus sign is skipped, so numbers are never negative.
bool ReadNumber(ContentCursor& c, float* value);
// Skips to the first digit; the digits, saturated at INT32_MAX.
bool ReadInteger(ContentCursor& c, int32_t* value);
// Skips to the first letter or digit; the run of letters and digits.
bool ReadName(ContentCursor& c, std::string* name);
// Skips to "("; the bytes up to the next unescaped ")", each backslash
// taking the next byte as it is.
bool ReadString(ContentCursor& c, std::string* bytes);
// The bytes up to "EI"; the cursor moves past it.
bool ReadInlineImage(ContentCursor& c, std::vector<uint8_t>* bytes);

}  // namespace hov
