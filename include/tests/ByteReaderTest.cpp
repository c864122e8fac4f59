/*
 * Exercises ByteReader on one eight-byte array: values inside the buffer, offsets at and beyond
 * its end, then readers that hold no bytes. A read that does not fit is expected to yield 0, so
 * Has is what tells a stored 0 from a short buffer.
 */
#include <gtest/gtest.h>

#include "ByteReader.h"

namespace {

const uint8_t kBytes[] = {0x01, 0x02, 0x03, 0x04, 0xFE, 0xFF, 0xFF, 0xFF};

TEST(ByteReader, ReadsLittleEndianWordsAtAnOffset) {
  ByteReader r(kBytes, sizeof kBytes);
  EXPECT_EQ(r.U8(1), 0x02);
  EXPECT_EQ(r.U16(0), 0x0201);
  EXPECT_EQ(r.U16(3), 0xFE04);
  EXPECT_EQ(r.U32(0), 0x04030201u);
  EXPECT_EQ(r.U32(4), 0xFFFFFFFEu);
  EXPECT_EQ(r.I32(4), -2);
}

// A word that would run past the end reads as 0, whatever the offset.
TEST(ByteReader, WordsPastTheEndReadAsZero) {
  // The two largest offsets catch a bounds check that adds: SIZE_MAX + 2 wraps to 1 and would pass
  // as inside.
  struct Case {
    size_t offset;
    size_t remaining;
    bool has16, has32;
  } cases[] = {
      {4, 4, true, true},          {5, 3, true, false},
      {6, 2, true, false},         {7, 1, false, false},
      {8, 0, false, false},        {9, 0, false, false},
      {SIZE_MAX, 0, false, false}, {SIZE_MAX - 1, 0, false, false},
  };
  ByteReader r(kBytes, sizeof kBytes);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(r.Remaining(c.offset), c.remaining);
    EXPECT_EQ(r.Has(c.offset, 2), c.has16);
    EXPECT_EQ(r.Has(c.offset, 4), c.has32);
    if (!c.has16) EXPECT_EQ(r.U16(c.offset), 0);
    if (!c.has32) EXPECT_EQ(r.U32(c.offset), 0u);
  }
  EXPECT_EQ(r.U8(8), 0);
}

TEST(ByteReader, EmptyAndMissingBuffersHoldNothing) {
  // A null pointer must give size 0 although 16 bytes are claimed.
  ByteReader none(nullptr, 16);
  EXPECT_EQ(none.Size(), 0u);
  EXPECT_EQ(none.U32(0), 0u);
  ByteReader empty(kBytes, 0);
  EXPECT_FALSE(empty.Has(0, 1));
  EXPECT_TRUE(empty.Has(0, 0));
  EXPECT_EQ(empty.U16(0), 0);
}

}  // namespace
