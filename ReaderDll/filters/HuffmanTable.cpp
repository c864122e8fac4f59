/*
 * Turns a set of code lengths into a canonical code and decodes symbols with it. Build counts the
 * lengths, sorts the symbols by code and fills a direct lookup for short codes. Decode tries that
 * lookup first and falls back on the counts and the sorted symbols.
 */
#include "HuffmanTable.h"

#include <string.h>

bool HuffmanTable::Build(const unsigned char* lengths, int symbols) {
  memset(count_, 0, sizeof count_);
  memset(fast_, 0, sizeof fast_);
  for (int s = 0; s < symbols; ++s) ++count_[lengths[s]];
  count_[0] = 0;
  int left = 1;
  for (int len = 1; len <= kMaxBits; ++len) {
    // left counts the codes of this length still free: lengths 1, 2, 2 leave 1, then 0, while
    // three codes of length 1 give -1. An incomplete set, with codes left over, passes.
    left = (left << 1) - count_[len];
    if (left < 0) return false;
  }
  unsigned short offset[kMaxBits + 2];
  unsigned int nextCode[kMaxBits + 1];
  offset[1] = 0;
  unsigned int code = 0;
  for (int len = 1; len <= kMaxBits; ++len) {
    offset[len + 1] = static_cast<unsigned short>(offset[len] + count_[len]);
    nextCode[len] = code;
    code = (code + count_[len]) << 1;
  }
  for (int s = 0; s < symbols; ++s) {
    int len = lengths[s];
    if (len == 0) continue;
    symbol_[offset[len]++] = static_cast<unsigned short>(s);
    if (len > kFastBits) continue;
    unsigned int c = nextCode[len]++;
    unsigned int reversed = 0;
    for (int i = 0; i < len; ++i) reversed |= ((c >> i) & 1u) << (len - 1 - i);
    // Index bits above the code belong to whatever follows it, so a 2-bit code fills 128 of the
    // 512 entries.
    for (unsigned int r = reversed; r < (1u << kFastBits); r += 1u << len)
      fast_[r] = static_cast<unsigned short>((s << 4) | len);
  }
  return true;
}

int HuffmanTable::Decode(unsigned int bits, int available, int* used) const {
  unsigned short entry = fast_[bits & ((1u << kFastBits) - 1)];
  // Length 0 marks an entry with no short code.
  int len = entry & 15;
  if (len != 0) {
    if (len > available) return -1;
    *used = len;
    return entry >> 4;
  }
  // Longer codes: one bit at a time, compared with the codes of each length.
  int code = 0, first = 0, index = 0;
  for (len = 1; len <= kMaxBits && len <= available; ++len) {
    code |= (bits >> (len - 1)) & 1;
    int count = count_[len];
    if (code - first < count) {
      *used = len;
      return symbol_[index + code - first];
    }
    index += count;
    first = (first + count) << 1;
    code <<= 1;
  }
  return -1;
}
