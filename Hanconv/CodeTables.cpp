/*
 * Defines the conversion tables as constant arrays, filled from included lists in row order, lead
 * byte first.
 */
#include "CodeTables.h"

namespace hanconv {

const uint8_t kGbToBig5[kGbRows * kGbColumns * 2] = {
#include "tables/GbToBig5.inc"
};

const uint8_t kBig5ToGb[kBig5Rows * kBig5Columns * 2] = {
#include "tables/Big5ToGb.inc"
};

const uint16_t kGbToUtf16[kUtf16Rows * kUtf16Columns] = {
#include "tables/GbToUtf16.inc"
};

}  // namespace hanconv
