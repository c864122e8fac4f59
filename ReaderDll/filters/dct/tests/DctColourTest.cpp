#include "DctColour.h"

#include <gtest/gtest.h>

#include <vector>

#include "DctIdct.h"

namespace {

// Every luma, Cb and Cr: sixteen pixels at a time must give what the
// tables give, at full and at half chroma resolution; the rows are not a
// multiple of sixteen, so the pixels after the last whole sixteen come
// from the tables themselves.
TEST(DctYccToRgbRow, GivesTheTablesValuesForEveryColour) {
  const unsigned char* clip = DctClipTable();
  const DctColourTables& t = DctColours();
  const int width = 256 + 13;
  std::vector<unsigned char> lum(width), cb(width), cr(width), out(3 * width + 1);
  for (int x = 0; x < width; ++x) lum[x] = static_cast<unsigned char>(x * 7);
  for (int shift = 0; shift <= 1; ++shift) {
    for (int b = 0; b < 256; ++b) {
      for (int r = 0; r < 256; ++r) {
        for (int x = 0; x < width; ++x) {
          cb[x] = static_cast<unsigned char>(b + x);  // every pair of chroma samples differs
          cr[x] = static_cast<unsigned char>(r - 3 * x);
        }
        out[3 * width] = 0xAA;
        DctYccToRgbRow(lum.data(), cb.data(), cr.data(), shift, width, out.data());
        ASSERT_EQ(out[3 * width], 0xAA);  // nothing past the row
        for (int x = 0; x < width; ++x) {
          const int l = lum[x], pb = cb[x >> shift], pr = cr[x >> shift];
          const unsigned char want[3] = {clip[l + t.red[pr]],
                                         clip[l + ((t.greenCb[pb] + t.greenCr[pr]) >> 16)],
                                         clip[l + t.blue[pb]]};
          for (int k = 0; k < 3; ++k)
            ASSERT_EQ(out[3 * x + k], want[k]) << "Cb " << pb << " Cr " << pr << " x " << x;
        }
      }
    }
  }
}

}  // namespace
