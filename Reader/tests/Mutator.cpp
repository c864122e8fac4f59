/*
 * Damages a copy of a byte buffer with one to three random edits and keeps a text record of them.
 * Mutate leaves its input alone; MutateOnce draws an offset and a kind of edit, changes the copy
 * in place and appends a note. Edits build on one another, so the offsets in a later note refer to
 * the buffer as the earlier edits left it. The randomness comes from state_ through Next, so
 * adding or removing a draw changes what a seed gives from there on.
 */
#include "Mutator.h"

#include <string.h>

namespace {

// Field values that damaged and hostile files carry: zero, one, signs,
// byte and word limits.
const uint32_t kInteresting[] = {0,          1,          2,          0x7F,   0x80,    0xFF,
                                 0x100,      0x7FFF,     0x8000,     0xFFFF, 0x10000, 0x7FFFFFFF,
                                 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF, 0x3FFF, 0xFF00,  1000000};

}  // namespace

uint32_t Mutator::Next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

std::vector<unsigned char> Mutator::Mutate(const std::vector<unsigned char>& bytes,
                                           std::string* what) {
  std::vector<unsigned char> b = bytes;
  what->clear();
  const int count = 1 + Below(3);
  for (int i = 0; i < count; ++i) MutateOnce(b, what);
  return b;
}

void Mutator::MutateOnce(std::vector<unsigned char>& b, std::string* what) {
  // An empty input, or an earlier cut at 0, leaves no byte to pick; the added zero makes `at` a
  // valid index.
  if (b.empty()) b.push_back(0);
  const uint32_t at = Below(uint32_t(b.size()));
  char note[80];
  switch (Below(7)) {
    case 0: {
      const int flips = 1 + Below(8);
      for (int i = 0; i < flips; ++i) b[Below(uint32_t(b.size()))] ^= uint8_t(1u << Below(8));
      snprintf(note, sizeof note, "%d bit flips; ", flips);
      break;
    }
    case 1: {
      const uint32_t n = 1 + Below(16);
      for (uint32_t i = 0; i < n && at + i < b.size(); ++i) b[at + i] = uint8_t(Next());
      snprintf(note, sizeof note, "%u random bytes at %u; ", n, at);
      break;
    }
    case 2:
    case 3: {
      // A 16- or 32-bit field on its alignment.
      const uint32_t value = kInteresting[Below(sizeof kInteresting / sizeof kInteresting[0])];
      const uint32_t width = Below(2) ? 4 : 2;
      // Rounds down to a multiple of the width, 7 to 4 for width 4; a field that runs over the end
      // is written only in part.
      const uint32_t field = at / width * width;
      for (uint32_t i = 0; i < width && field + i < b.size(); ++i)
        b[field + i] = uint8_t(value >> (8 * i));
      snprintf(note, sizeof note, "%u-byte field at %u = 0x%X; ", width, field, value);
      break;
    }
    case 4:
      b.resize(at);
      snprintf(note, sizeof note, "cut at %u; ", at);
      break;
    case 5: {
      const uint32_t n = 1 + Below(64);
      if (Below(2)) {
        b.insert(b.begin() + at, n, uint8_t(Next()));
        snprintf(note, sizeof note, "%u bytes inserted at %u; ", n, at);
      } else {
        b.erase(b.begin() + at, b.begin() + (at + n < b.size() ? at + n : b.size()));
        snprintf(note, sizeof note, "%u bytes removed at %u; ", n, at);
      }
      break;
    }
    default: {
      const uint32_t from = Below(uint32_t(b.size()));
      uint32_t n = 1 + Below(256);
      // With 100 bytes, from 90, at 95 and n 50, the first limit gives 10 and the second 5. The
      // stretches may overlap, hence memmove.
      if (from + n > b.size()) n = uint32_t(b.size()) - from;
      if (at + n > b.size()) n = uint32_t(b.size()) - at;
      memmove(&b[at], &b[from], n);
      snprintf(note, sizeof note, "%u bytes copied from %u to %u; ", n, from, at);
      break;
    }
  }
  *what += note;
}
