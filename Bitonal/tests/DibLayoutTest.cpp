/*
 * Checks the size arithmetic and validation of bitmap blocks held in memory: row stride, colour
 * table size, header creation, acceptance of a block and its conversion to a 40-byte header. The
 * blocks are built by Block, written out as literal bytes or cut from fixture files. Conversion is
 * tried after CheckBmpBlock has accepted the same bytes, since that check is what vouches for the
 * sizes in the header. The last test reads the fixtures and so depends on the folder the tests run
 * in.
 */
#include "DibLayout.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Fixtures.h"

namespace {

// MakeInfo rounds the bit count, so the raw one is put back afterwards; this lets a test build
// depths such as 2 or 16. The header must be written before the resize, because PaletteBytes reads
// it. Negative sizes count as 0 rows or columns, and the bytes after the header are zero.
std::vector<uint8_t> Block(int32_t width, int32_t height, int bits, uint32_t clrUsed = 0,
                           uint32_t compression = 0, uint32_t headerSize = 40) {
  dib::InfoHeader info = dib::MakeInfo(width, height, bits);
  info.bitCount = uint16_t(bits);
  info.size = headerSize;
  info.clrUsed = clrUsed;
  info.compression = compression;
  std::vector<uint8_t> block(40);
  dib::WriteInfo(block.data(), info);
  block.resize(40 + dib::PaletteBytes(block.data()) +
               size_t(dib::Stride(width > 0 ? width : 0, bits) * (height > 0 ? height : 0)));
  return block;
}

// Rows round up to 4 bytes: 33 pixels of 1 bit need 5 bytes and take 8; 3 pixels of 24 bits need 9
// and take 12.
TEST(DibLayout, StrideIsDwordAligned) {
  EXPECT_EQ(dib::Stride(10, 1), 4);
  EXPECT_EQ(dib::Stride(33, 1), 8);
  EXPECT_EQ(dib::Stride(3, 24), 12);
  EXPECT_EQ(dib::Stride(5, 8), 8);
  EXPECT_EQ(dib::Stride(9, 4), 8);
}

// At 2 bits the table has 16 entries of 4 bytes even if clrUsed says 3, while at 8 bits a clrUsed
// of 20 gives 80 bytes. A 24-bit block has a table only when clrUsed asks for one.
TEST(DibLayout, PaletteBytesByBitCount) {
  struct Case {
    int bits;
    uint32_t clrUsed;
    uint32_t bytes;
  } cases[] = {{1, 0, 8},    {2, 0, 64},  {2, 3, 64}, {4, 0, 64},
               {8, 0, 1024}, {8, 20, 80}, {24, 0, 0}, {24, 2, 8}};
  for (const Case& c : cases) {
    std::vector<uint8_t> block = Block(4, 1, c.bits, c.clrUsed);
    EXPECT_EQ(dib::PaletteBytes(block.data()), c.bytes) << c.bits << " bits";
  }
}

TEST(DibLayout, CoreHeaderUsesThreeByteEntries) {
  // Little-endian fields: header size 12, width 4, height 2, 1 plane, 8 bits.
  uint8_t core[12] = {12, 0, 0, 0, 4, 0, 2, 0, 1, 0, 8, 0};
  EXPECT_EQ(dib::ColorCount(core), 256u);
  EXPECT_EQ(dib::PaletteBytes(core), 768u);
}

// Depths go up to the next of 1, 4, 8 and 24, and anything above ends at 24. With 24 bits a row of
// 10 pixels takes 32 bytes, so the image size is 96.
TEST(DibLayout, MakeInfoRoundsBitCountAndSizesImage) {
  struct Case {
    int in, out;
  } cases[] = {{0, 1}, {1, 1}, {2, 4}, {4, 4}, {5, 8}, {8, 8}, {16, 24}, {32, 24}};
  for (const Case& c : cases) {
    dib::InfoHeader info = dib::MakeInfo(10, 3, c.in);
    EXPECT_EQ(info.bitCount, c.out);
    EXPECT_EQ(info.sizeImage, uint32_t(3 * dib::Stride(10, c.out)));
    EXPECT_EQ(info.size, 40u);
    EXPECT_EQ(info.planes, 1);
  }
}

TEST(DibLayout, AcceptsSoundBlocks) {
  for (int bits : {1, 4, 8, 24}) {
    std::vector<uint8_t> block = Block(13, 5, bits);
    EXPECT_TRUE(dib::CheckBmpBlock(block.data(), block.size())) << bits;
  }
}

TEST(DibLayout, RefusesDamagedBlocks) {
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
  } cases[] = {
      {"bits 2", Block(8, 2, 2)},
      {"bits 16", Block(8, 2, 16)},
      {"bits 32", Block(8, 2, 32)},
      {"compressed", Block(8, 2, 8, 0, 1)},
      {"top-down", Block(8, -2, 1)},
      {"zero width", Block(0, 2, 1)},
      {"zero height", Block(8, 0, 1)},
      {"header 108", Block(8, 2, 1, 0, 0, 108)},
      {"colour count too big", Block(8, 2, 4, 17)},
      {"huge", Block(1, 1, 24)},
  };
  // Index 9 is the "huge" entry, so it must keep its place in the table. Its sides are raised
  // after the block is built, as a real block of that size could not be allocated; the row size
  // then overflows 32 bits.
  dib::InfoHeader huge = dib::ReadInfo(cases[9].block.data());
  huge.width = huge.height = 0x7FFFFFFF;
  dib::WriteInfo(cases[9].block.data(), huge);
  for (const Case& c : cases)
    EXPECT_FALSE(dib::CheckBmpBlock(c.block.data(), c.block.size())) << c.what;

  // The sound block is 40 + 1024 + 5 * 16 = 1144 bytes. The cuts end inside the size field, one
  // byte short of the header, right after it, one byte short of the colour table's end (1063) and
  // one byte short of the last row.
  std::vector<uint8_t> sound = Block(13, 5, 8);
  for (size_t cut : {size_t(0), size_t(3), size_t(39), size_t(40), size_t(1063), sound.size() - 1})
    EXPECT_FALSE(dib::CheckBmpBlock(sound.data(), cut)) << "cut at " << cut;
}

TEST(DibLayout, CoreHeaderBecomesInfoHeader) {
  // 3 x 2 pixels, 1 bit, entries (1,2,3) and (4,5,6), rows 0x80 and 0x40.
  std::vector<uint8_t> core = {12, 0, 0, 0, 3, 0,    2, 0, 1, 0,    1, 0, 1,
                               2,  3, 4, 5, 6, 0x80, 0, 0, 0, 0x40, 0, 0, 0};
  ASSERT_TRUE(dib::CheckBmpBlock(core.data(), core.size()));
  std::vector<uint8_t> info = dib::ToInfoHeaderDib(core.data(), core.size());
  // Header, two 4-byte entries and two 4-byte rows; each 3-byte entry gains a zero byte.
  ASSERT_EQ(info.size(), 40u + 8u + 8u);
  dib::InfoHeader h = dib::ReadInfo(info.data());
  EXPECT_EQ(h.size, 40u);
  EXPECT_EQ(h.width, 3);
  EXPECT_EQ(h.height, 2);
  EXPECT_EQ(h.bitCount, 1);
  const uint8_t table[8] = {1, 2, 3, 0, 4, 5, 6, 0};
  EXPECT_EQ(std::memcmp(&info[40], table, 8), 0);
  EXPECT_EQ(info[48], 0x80);
  EXPECT_EQ(info[52], 0x40);
}

// A damaged header may be refused or accepted, but once accepted the converted block must hold the
// table and rows its own header claims.
TEST(DibLayout, DamagedBmpBytesAreRefusedOrInside) {
  for (const char* name : {"core.bmp", "four.bmp", "im_bi.bmp"}) {
    std::vector<uint8_t> file = ReadFixture(name);
    ASSERT_GT(file.size(), 14u) << name;
    std::vector<uint8_t> block(file.begin() + 14, file.end());
    for (size_t at = 0; at < 40 && at < block.size(); ++at) {
      // 0x0C in byte 0 turns a header size of 40 into 12, a core header; 0x80 and 0xFF set the
      // sign bit when they land in a top byte.
      for (uint8_t value : {uint8_t(0x00), uint8_t(0x0C), uint8_t(0x80), uint8_t(0xFF)}) {
        std::vector<uint8_t> damaged = block;
        damaged[at] = value;
        if (!dib::CheckBmpBlock(damaged.data(), damaged.size())) continue;
        std::vector<uint8_t> info = dib::ToInfoHeaderDib(damaged.data(), damaged.size());
        dib::InfoHeader h = dib::ReadInfo(info.data());
        ASSERT_LE(40 + dib::PaletteBytes(info.data()) +
                      size_t(dib::Stride(h.width, h.bitCount)) * h.height,
                  info.size())
            << name << " byte " << at;
      }
    }
  }
}

}  // namespace
