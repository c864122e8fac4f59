// The three constant code tables of the library.
#pragma once

#include <stdint.h>

namespace hanconv {

// GB2312 -> Big5: lead bytes 0xA1..0xF7 by trail bytes 0xA1..0xFE; each
// cell the two bytes of a Big5 code, A1 40 where Big5 has no counterpart.
constexpr int kGbRows = 87;
constexpr int kGbColumns = 94;
extern const uint8_t kGbToBig5[kGbRows * kGbColumns * 2];

// Big5 -> GB2312: lead bytes 0xA1..0xFE by trail bytes 0x40..0x7E then
// 0xA1..0xFE; each cell the two bytes of a GB code, A1 A1 where GB2312 has
// no counterpart.
constexpr int kBig5Rows = 94;
constexpr int kBig5Columns = 157;
extern const uint8_t kBig5ToGb[kBig5Rows * kBig5Columns * 2];

// Code page 936 -> UTF-16: lead and trail bytes 0xA0..0xFF.
constexpr int kUtf16Rows = 96;
constexpr int kUtf16Columns = 96;
extern const uint16_t kGbToUtf16[kUtf16Rows * kUtf16Columns];

}  // namespace hanconv
