/*
 * Builds the decoding table from code lengths: counts them, finds the first canonical code of each
 * length, then writes each symbol's entry at every index whose low bits hold its reversed code.
 * Codes longer than kRootBits go to sub-tables of one common size, set by the longest code.
 */
#include "HuffmanTable.h"

#include <string.h>

bool HuffmanTable::Build(const unsigned char* lengths, int symbols, const uint32_t* symbolEntries) {
  unsigned short count[kMaxBits + 1] = {};
  for (int s = 0; s < symbols; ++s) ++count[lengths[s]];
  count[0] = 0;
  int left = 1;
  int longest = 0;
  for (int len = 1; len <= kMaxBits; ++len) {
    // Free codes left at this length; lengths 1, 1, 1 give 2 - 3 = -1, refused before table_ is
    // touched.
    left = (left << 1) - count[len];
    if (left < 0) return false;
    if (count[len]) longest = len;
  }
  unsigned int nextCode[kMaxBits + 1];
  unsigned int code = 0;
  for (int len = 1; len <= kMaxBits; ++len) {
    nextCode[len] = code;
    code = (code + count[len]) << 1;
  }
  const uint32_t invalid = Entry(kInvalid, 0);
  for (int i = 0; i < (1 << kRootBits); ++i) table_[i] = invalid;
  const int subBits = longest > kRootBits ? longest - kRootBits : 0;
  int nextSub = 1 << kRootBits;
  for (int s = 0; s < symbols; ++s) {
    const int len = lengths[s];
    if (len == 0) continue;
    const unsigned int c = nextCode[len]++;
    unsigned int reversed = 0;
    for (int i = 0; i < len; ++i) reversed |= ((c >> i) & 1u) << (len - 1 - i);
    const uint32_t entry = (symbolEntries ? symbolEntries[s] : Entry(kValue, s)) | len;
    if (len <= kRootBits) {
      // The bits above the code belong to later data, so a 3-bit code fills 128 slots, 8 apart.
      for (unsigned int r = reversed; r < (1u << kRootBits); r += 1u << len) table_[r] = entry;
      continue;
    }
    uint32_t& root = table_[reversed & ((1u << kRootBits) - 1)];
    if (KindOf(root) != kSubTable) {
      root = Entry(kSubTable, nextSub, subBits);
      for (int i = 0; i < (1 << subBits); ++i) table_[nextSub + i] = invalid;
      nextSub += 1 << subBits;
    }
    uint32_t* sub = table_ + Value(root);
    for (unsigned int r = reversed >> kRootBits; r < (1u << subBits); r += 1u << (len - kRootBits))
      sub[r] = entry;
  }
  return true;
}
