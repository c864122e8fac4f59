#include "MonoBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ByteReader.h"

namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return ByteReader(b.data(), b.size()).U32(at);
}

TEST(MonoBitmap, RowsArePaddedToWords) {
  struct Case {
    int width;
    size_t row;
  } cases[] = {{1, 4}, {31, 4}, {32, 4}, {33, 8}, {64, 8}, {65, 12}};
  for (const Case& c : cases) EXPECT_EQ(c.row, monobitmap::RowSize(c.width)) << c.width;
}

TEST(MonoBitmap, HeaderFields) {
  std::vector<uint32_t> pixels(33 * 3, 0xFFFFFF);
  std::vector<uint8_t> file = monobitmap::Encode(pixels.data(), 33, 3);
  ASSERT_EQ(62u + 8 * 3, file.size());
  EXPECT_EQ('B', file[0]);
  EXPECT_EQ('M', file[1]);
  struct Field {
    size_t at;
    uint32_t value;
  } fields[] = {{2, 62 + 24},      {6, 0},  {10, 62},        {14, 40}, {18, 33}, {22, 3},
                {26, 1 | 1 << 16}, {30, 0}, {34, 24},        {38, 96}, {42, 96}, {46, 0},
                {50, 0},           {54, 0}, {58, 0x00FFFFFF}};
  for (const Field& f : fields) EXPECT_EQ(f.value, U32(file, f.at)) << "offset " << f.at;
}

// Rows bottom-up, leftmost pixel in the top bit, dark pixels 0.
TEST(MonoBitmap, DarkPixelsBecomeBlack) {
  const int w = 10, h = 2;
  std::vector<uint32_t> pixels(w * h, 0xFFFFFF);
  pixels[0] = 0x000000;      // top row, first pixel: black
  pixels[9] = 0x282878;      // dark blue: black
  pixels[w + 1] = 0x28C878;  // the light green of a page: white
  pixels[w + 8] = 0x7F7F7F;  // just below one half: black
  pixels[w + 9] = 0x808080;  // one half: white
  std::vector<uint8_t> file = monobitmap::Encode(pixels.data(), w, h);
  ASSERT_EQ(62u + 4 * 2, file.size());
  const uint8_t* bottom = &file[62];
  const uint8_t* top = &file[66];
  EXPECT_EQ(0x7F, top[0]);
  EXPECT_EQ(0x80, top[1] & 0xC0);  // pixel 8 white, pixel 9 black
  EXPECT_EQ(0xFF, bottom[0]);
  EXPECT_EQ(0x40, bottom[1] & 0xC0);                      // pixel 8 black, pixel 9 white
  EXPECT_EQ(0, bottom[2] | bottom[3] | top[2] | top[3]);  // padding
}

TEST(MonoBitmap, RefusesEmptyAndHugePictures) {
  uint32_t pixel = 0;
  EXPECT_TRUE(monobitmap::Encode(&pixel, 0, 1).empty());
  EXPECT_TRUE(monobitmap::Encode(&pixel, 1, 0).empty());
  EXPECT_TRUE(monobitmap::Encode(&pixel, -5, 1).empty());
  EXPECT_TRUE(monobitmap::Encode(&pixel, 1 << 30, 1 << 30).empty());
}

}  // namespace
