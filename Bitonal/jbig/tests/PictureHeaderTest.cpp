/*
 * Feeds hand-built picture headers to ReadPictureBlock and checks the layout it derives or its
 * refusal. Header makes a valid 40-byte block, which a test then alters or lengthens with room for
 * a colour table and stream bytes. The block's length matters as much as its fields, because the
 * stream is whatever remains after header and table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "PictureHeader.h"

namespace {

// Stores the low byte first, so 65536 becomes 00 00 01 00. The vector must already reach at + 4.
void Put32(std::vector<uint8_t>& b, int at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& b, int at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Fields not set here stay zero. A colour count of 0 stands for the full table of the bit depth.
std::vector<uint8_t> Header(int width, int height, int bits, uint32_t colours = 0) {
  std::vector<uint8_t> b(40, 0);
  Put32(b, 0, 40);
  Put32(b, 4, static_cast<uint32_t>(width));
  Put32(b, 8, static_cast<uint32_t>(height));
  Put16(b, 12, 1);
  Put16(b, 14, static_cast<uint16_t>(bits));
  Put32(b, 32, colours);
  return b;
}

struct Good {
  int width, height, bits;
  uint32_t colours;
  uint32_t palette;
  int stride;
};

TEST(PictureHeader, SaneHeadersGiveTheLayout) {
  // With count 0 the table has 2, 16 or 256 entries of 4 bytes, and none at 24 bits. A count of 16
  // at 8 bits shrinks it to 64 bytes.
  const Good cases[] = {{10, 3, 1, 0, 8, 4},   {5, 7, 24, 0, 0, 16}, {33, 2, 4, 0, 64, 20},
                        {3, 3, 8, 0, 1024, 4}, {3, 3, 8, 16, 64, 4}, {65535, 1, 1, 0, 8, 8192},
                        {1, 65535, 1, 2, 8, 4}};
  for (const Good& c : cases) {
    auto block = Header(c.width, c.height, c.bits, c.colours);
    // The 5 extra bytes play the stream, so streamLength must come out as 5.
    block.resize(block.size() + c.palette + 5);
    jbig::PictureLayout layout;
    ASSERT_TRUE(jbig::ReadPictureBlock(block.data(), block.size(), &layout)) << c.width;
    EXPECT_EQ(layout.paletteBytes, c.palette);
    EXPECT_EQ(layout.bytesPerLine, c.stride);
    EXPECT_EQ(layout.streamOffset, 40 + c.palette);
    EXPECT_EQ(layout.streamLength, 5u);
    EXPECT_EQ(layout.rowBytes, static_cast<uint32_t>(c.stride) * c.height);
  }
}

TEST(PictureHeader, InsaneHeadersAreRefused) {
  // The huge colour count times 4 would wrap to 4 in 32 bits and look like a tiny table. The last
  // case has rows of 196608 bytes, and 65535 of them exceed 32 bits.
  const std::pair<const char*, std::function<void(std::vector<uint8_t>&)>> cases[] = {
      {"core header size", [](auto& b) { Put32(b, 0, 12); }},
      {"two planes", [](auto& b) { Put16(b, 12, 2); }},
      {"2 bits", [](auto& b) { Put16(b, 14, 2); }},
      {"16 bits", [](auto& b) { Put16(b, 14, 16); }},
      {"32 bits", [](auto& b) { Put16(b, 14, 32); }},
      {"zero width", [](auto& b) { Put32(b, 4, 0); }},
      {"negative width", [](auto& b) { Put32(b, 4, 0xFFFFFFFF); }},
      {"width 65536", [](auto& b) { Put32(b, 4, 65536); }},
      {"zero height", [](auto& b) { Put32(b, 8, 0); }},
      {"top-down height", [](auto& b) { Put32(b, 8, static_cast<uint32_t>(-5)); }},
      {"257 colours", [](auto& b) { Put32(b, 32, 257); }},
      {"huge colour count", [](auto& b) { Put32(b, 32, 0x40000001); }},
      {"rows too large",
       [](auto& b) {
         Put16(b, 14, 24);
         Put32(b, 4, 65535);
         Put32(b, 8, 65535);
       }},
  };
  for (const auto& c : cases) {
    auto block = Header(16, 16, 1);
    c.second(block);
    // 1100 bytes hold even 257 colours (1028 bytes), so a refusal comes from the altered field and
    // not from a short block.
    block.resize(block.size() + 1100);
    jbig::PictureLayout layout;
    EXPECT_FALSE(jbig::ReadPictureBlock(block.data(), block.size(), &layout)) << c.first;
  }
}

TEST(PictureHeader, BlockShorterThanItsColourTableIsRefused) {
  auto block = Header(16, 16, 8);
  jbig::PictureLayout layout;
  // One byte less than the 256 entries of 4 bytes need.
  block.resize(40 + 1023);
  EXPECT_FALSE(jbig::ReadPictureBlock(block.data(), block.size(), &layout));
  block.resize(40 + 1024);  // an empty stream is still a block
  EXPECT_TRUE(jbig::ReadPictureBlock(block.data(), block.size(), &layout));
  EXPECT_EQ(layout.streamLength, 0u);
  EXPECT_FALSE(jbig::ReadPictureBlock(block.data(), 39, &layout));
  EXPECT_FALSE(jbig::ReadPictureBlock(nullptr, 100, &layout));
}

}  // namespace
