// The text a selection copies: what the selected characters of the page's
// runs copy as (never a control byte), in the order they come, with words
// and lines kept apart. A space goes
// where the next character starts further along its line than a share of
// the em after the previous one ended (a text array's move, or the next
// run), unless one of the two is a space or both are two-byte characters;
// "\r\n" goes where a character lies on another line (its baseline more
// than half an em from the previous one's).
#pragma once

#include <stddef.h>

#include <string>

#include "TextLayout.h"

// Largest selected text kept (bytes).
const size_t kSelectionLimit = 51200 - 1;

class CopiedText {
 public:
  // Forward move between two characters, in em, that separates two words.
  static const float kWordGap;

  void Clear();
  // The layout's selected characters; (x, y) is the run's start on its
  // baseline in logical units, y downward. A character that does not fit
  // within kSelectionLimit is dropped with everything after it.
  void Add(const TextLayout& layout, float x, float y);
  const std::string& Text() const { return text_; }

 private:
  bool Put(const char* bytes, size_t n);

  std::string text_;
  bool started_ = false;
  bool full_ = false;
  float endAlong_ = 0;  // where the last character ended along its line
  float line_ = 0;      // the last character's line across
  float emAcross_ = 0;  // the em across the last character's line
  bool lastDouble_ = false, lastSpace_ = false;
};
