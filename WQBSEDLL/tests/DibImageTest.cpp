/*
 * Checks that CheckPackedDib works out where a packed bitmap's palette and pixel bits lie, and
 * that it refuses headers it cannot use. Header builds the leading 40 bytes, and each test then
 * adds room for the data behind them.
 */
#include <gtest/gtest.h>

#include "DibImage.h"
#include "HovWriter.h"

using namespace hov;

namespace {

// The size argument changes just the first field; 40 bytes are written whatever it says.
Bytes Header(int32_t width, int32_t height, uint16_t bits, uint32_t used = 0,
             uint32_t compression = 0, uint32_t size = 40) {
  Bytes b;
  Put32(b, size);
  Put32(b, static_cast<uint32_t>(width));
  Put32(b, static_cast<uint32_t>(height));
  Put16(b, 1);
  Put16(b, bits);
  Put32(b, compression);
  for (int i = 0; i < 3; ++i) Put32(b, 0);
  Put32(b, used);
  Put32(b, 0);
  return b;
}

TEST(PackedDib, PaletteAndBitsLaidOut) {
  struct Case {
    int32_t width, height;
    uint16_t bits;
    uint32_t used;
    uint32_t palette;
    size_t bitsSize;
  } cases[] = {
      {9, 2, 1, 0, 2, 8},    {3, 1, 2, 0, 4, 4},   {3, -2, 4, 0, 16, 8},
      {5, 3, 8, 0, 256, 24}, {5, 3, 8, 7, 7, 24},  {3, 2, 16, 0, 0, 16},
      {3, 2, 24, 0, 0, 24},  {3, 2, 32, 0, 0, 24}, {3, 2, 24, 2, 2, 24},
  };
  // Rows are padded to 4 bytes: 9 pixels of 1 bit need 2 bytes, stored as 4, so two rows take 8. A
  // height of -2 counts as two rows, and a used count of 0 means the full palette for the depth.
  for (const Case& c : cases) {
    Bytes b = Header(c.width, c.height, c.bits, c.used);
    b.resize(b.size() + 4 * c.palette + c.bitsSize);
    DibLayout layout;
    ASSERT_TRUE(CheckPackedDib(b.data(), b.size(), &layout)) << c.bits;
    EXPECT_EQ(layout.paletteCount, c.palette);
    EXPECT_EQ(layout.bitsOffset, 40 + 4 * c.palette);
    EXPECT_EQ(layout.bitsSize, c.bitsSize);
    EXPECT_FALSE(CheckPackedDib(b.data(), b.size() - 1, &layout)) << "one byte short";
  }
}

TEST(PackedDib, DamagedHeadersRefused) {
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"shorter than the header", Bytes(39, 0)},
      {"header size 12", Header(2, 2, 24, 0, 0, 12)},
      {"header size 124", Header(2, 2, 24, 0, 0, 124)},
      {"width 0", Header(0, 2, 24)},
      {"negative width", Header(-2, 2, 24)},
      {"height 0", Header(2, 0, 24)},
      {"bit count 3", Header(2, 2, 3)},
      {"compressed", Header(2, 2, 8, 0, 1)},
      {"palette above 256", Header(2, 2, 8, 100000)},
      {"huge size", Header(0x7FFFFFFF, 0x7FFFFFFF, 32)},
      {"lowest height", Header(2, INT32_MIN, 24)},
  };
  for (Case& c : cases) {
    // Gives a case such as bit count 3 ample data, so that the header field and not a short buffer
    // is what gets it refused.
    c.bytes.resize(c.bytes.size() + 4096);
    DibLayout layout;
    EXPECT_FALSE(CheckPackedDib(c.bytes.data(), c.bytes.size(), &layout)) << c.what;
  }
}

}  // namespace
