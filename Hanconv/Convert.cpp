/*
 * Converts double-byte text in place through the constant tables. Both directions share one walk,
 * which decides by the code page's trail rule where each character begins, while the callback
 * replaces only pairs its table covers. Single characters go to UTF-16 by a direct lookup without
 * the walk.
 */
#include "Convert.h"

#include "CodeTables.h"

namespace hanconv {
namespace {

bool InRange(unsigned b, unsigned lo, unsigned hi) {
  return b >= lo && b <= hi;
}

bool IsDoubleByteLead(unsigned b) { return InRange(b, 0x81, 0xFE); }

bool IsGbkTrail(unsigned b) {
  return InRange(b, 0x40, 0x7E) || InRange(b, 0x80, 0xFE);
}

bool IsBig5Trail(unsigned b) {
  return InRange(b, 0x40, 0x7E) || InRange(b, 0xA1, 0xFE);
}

// Walks double-byte text: a lead byte 0x81..0xFE followed by a trail byte
// of the code page is one character, handed to convert(pair); every other
// byte is a character of its own and stays.
template <class IsTrail, class ConvertPair>
int Walk(uint8_t* buffer, int length, IsTrail is_trail, ConvertPair convert) {
  if (!buffer || length <= 0) return 0;
  int i = 0;
  while (i < length) {
    // The length test comes before the trail byte is read, so a lead byte at the end stays as a
    // single byte.
    if (IsDoubleByteLead(buffer[i]) && i + 1 < length &&
        is_trail(buffer[i + 1])) {
      convert(buffer + i);
      i += 2;
    } else {
      ++i;
    }
  }
  return length;
}

void Replace(uint8_t* pair, const uint8_t* cell) {
  pair[0] = cell[0];
  pair[1] = cell[1];
}

}  // namespace

int GbToBig5(uint8_t* buffer, int length) {
  return Walk(buffer, length, IsGbkTrail, [](uint8_t* pair) {
    // A GBK pair outside the table stays unchanged, yet the walk still steps over both bytes.
    if (!InRange(pair[0], 0xA1, 0xF7) || !InRange(pair[1], 0xA1, 0xFE)) return;
    const int cell = (pair[0] - 0xA1) * kGbColumns + (pair[1] - 0xA1);
    Replace(pair, kGbToBig5 + cell * 2);
  });
}

int Big5ToGb(uint8_t* buffer, int length) {
  return Walk(buffer, length, IsBig5Trail, [](uint8_t* pair) {
    if (!InRange(pair[0], 0xA1, 0xFE)) return;
    // Trails skip 0x7F..0xA0, so the second range continues at column 63: 0x7E gives 62, 0xA1
    // gives 63, and 0xFE gives 156, the last column.
    const int column = pair[1] <= 0x7E ? pair[1] - 0x40 : pair[1] - 0xA1 + 63;
    const int cell = (pair[0] - 0xA1) * kBig5Columns + column;
    Replace(pair, kBig5ToGb + cell * 2);
  });
}

int GbToUtf16(const char* character, uint16_t* out) {
  if (!out) return 0;
  uint16_t unit = 0x003F;
  if (character && character[0]) {
    const uint8_t first = static_cast<uint8_t>(character[0]);
    const uint8_t second = static_cast<uint8_t>(character[1]);
    if (second == 0) {
      unit = first;
    } else if (first >= 0xA0 && second >= 0xA0) {
      unit = kGbToUtf16[(first - 0xA0) * kUtf16Columns + (second - 0xA0)];
    }
  }
  out[0] = unit;
  out[1] = 0;
  return 0;
}

}  // namespace hanconv
