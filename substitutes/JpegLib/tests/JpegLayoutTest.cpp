/*
 * Checks the reader that walks a JPEG's markers and reports size, component count and frame kind
 * without decoding pixels. Real fixtures supply the sound input, and are then cut short or altered
 * byte by byte. Stream builds a minimal file whose fixed offsets let the tests break one
 * structural rule at a time. The tests share no state, and a sound result is judged by the fields
 * of jpeg::Layout.
 */
#include "JpegLayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestImages.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A small frame: SOI, SOF of the given kind, one scan with two coded bytes, EOI.
Bytes Stream(uint8_t sof, uint8_t precision, uint16_t width, uint16_t height, uint8_t comps) {
  // With one component the bytes lie as follows: SOI at 0, frame marker at 2, its length at 4,
  // precision at 6, height at 7, width at 9, component count at 11, scan marker at 15, scan length
  // at 17, scan component count at 19, coded bytes at 25 and EOI at 27, 29 bytes in all. The tests
  // below patch these offsets directly, so a change here must be carried over to them.
  Bytes b = {0xFF,
             0xD8,
             0xFF,
             sof,
             0,
             static_cast<uint8_t>(8 + 3 * comps),
             precision,
             static_cast<uint8_t>(height >> 8),
             static_cast<uint8_t>(height),
             static_cast<uint8_t>(width >> 8),
             static_cast<uint8_t>(width),
             comps};
  // Each component gets an id counted from 1, sampling 1 x 1 and quantisation table 0. With comps
  // of 0 nothing is added, and the length of 8 still matches.
  for (uint8_t c = 0; c < comps; ++c) b.insert(b.end(), {static_cast<uint8_t>(c + 1), 0x11, 0});
  // The scan names one component whatever comps is, so its length stays 6 + 2 * 1 = 8.
  b.insert(b.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 63, 0, 0x12, 0x34, 0xFF, 0xD9});
  return b;
}

TEST(JpegLayout, ReadsEveryCjpegFixture) {
  const auto names = testimg::FixtureNames();
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const Bytes jpeg = testimg::ReadBytes(std::string(testimg::kFixtures) + name + ".jpg");
    testimg::Pnm ref;
    ASSERT_TRUE(testimg::ParsePnm(
        testimg::ReadBytes(std::string(testimg::kFixtures) + name + ".pnm"), &ref));
    jpeg::Layout layout;
    ASSERT_TRUE(jpeg::ReadLayout(jpeg.data(), jpeg.size(), &layout));
    EXPECT_EQ(layout.width, ref.width);
    EXPECT_EQ(layout.height, ref.height);
    EXPECT_EQ(layout.components, ref.components);
    // The fixture's name is the reference here: a progressive file must carry that word in its
    // name, and the others must not.
    EXPECT_EQ(layout.progressive, name.find("progressive") != std::string::npos);
  }
}

TEST(JpegLayout, EveryShortenedFixtureIsRefused) {
  const auto names = testimg::FixtureNames();
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const Bytes jpeg = testimg::ReadBytes(std::string(testimg::kFixtures) + name + ".jpg");
    jpeg::Layout layout;
    // Starts at 0 and stops one byte short of the full file, so even a file that lacks just the
    // last byte of EOI has to be refused.
    for (size_t n = 0; n < jpeg.size(); ++n)
      ASSERT_FALSE(jpeg::ReadLayout(jpeg.data(), n, &layout)) << "length " << n;
  }
}

TEST(JpegLayout, DamagedBytesStayInsideTheStream) {
  // Each byte of real files set to values that matter to the walk; the
  // sanitizer build catches any read outside the copy.
  const auto names = testimg::FixtureNames();
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    const Bytes jpeg = testimg::ReadBytes(std::string(testimg::kFixtures) + name + ".jpg");
    for (size_t i = 0; i < jpeg.size(); ++i)
      for (uint8_t v : {0x00, 0x02, 0xFF, 0xD9, 0xDA, 0xC0}) {
        Bytes damaged = jpeg;
        damaged[i] = v;
        jpeg::Layout layout;
        // A changed byte may leave the stream valid, so either answer is accepted; success must
        // still come with a size that is not zero.
        if (jpeg::ReadLayout(damaged.data(), damaged.size(), &layout)) {
          EXPECT_GT(layout.width, 0u);
          EXPECT_GT(layout.height, 0u);
        }
      }
  }
}

TEST(JpegLayout, ToleratesTrailingBytesFillAndRestartMarkers) {
  Bytes b = Stream(0xC0, 8, 3, 2, 1);
  // These two bytes must go in first: the next insertion counts four back from the end, over them
  // and the two of EOI. The tail then reads 12 34, FF 00, FF D0, 56, FF, FF D9, 00 11.
  b.insert(b.end(), {0x00, 0x11});  // after EOI
  // Coded data with a stuffed 0xFF, a restart marker and fill before EOI.
  b.insert(b.end() - 4, {0xFF, 0x00, 0xFF, 0xD0, 0x56, 0xFF});
  jpeg::Layout layout;
  ASSERT_TRUE(jpeg::ReadLayout(b.data(), b.size(), &layout));
  EXPECT_EQ(layout.width, 3u);
  EXPECT_EQ(layout.height, 2u);
}

struct BadCase {
  const char* what;
  Bytes stream;
};

TEST(JpegLayout, RefusesUnsoundStructure) {
  // Except for the scan without a frame, the broken streams start as a sound one and get one
  // change, so a refusal can be traced to the rule that the case names.
  Bytes twoFrames = Stream(0xC0, 8, 3, 2, 1);
  const Bytes frame(twoFrames.begin() + 2, twoFrames.begin() + 15);  // FF C0, length 11
  twoFrames.insert(twoFrames.begin() + 2, frame.begin(), frame.end());
  Bytes scanFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 63, 0, 0x12, 0xFF, 0xD9};
  Bytes noScan = Stream(0xC0, 8, 3, 2, 1);
  // Removes everything from the scan marker at 15 up to EOI, leaving SOI, frame and EOI in 17
  // bytes.
  noScan.erase(noScan.begin() + 15, noScan.end() - 2);
  Bytes longSegment = Stream(0xC0, 8, 3, 2, 1);
  // The low byte of the frame length becomes 64, so the segment would end at 4 + 64 = 68 in a
  // stream of 29 bytes.
  longSegment[5] = 0x40;
  Bytes shortSegment = Stream(0xC0, 8, 3, 2, 1);
  // A segment length includes its own two bytes, so 1 is impossible. A walk that trusted it would
  // land inside the length field.
  shortSegment[4] = 0, shortSegment[5] = 1;
  Bytes badScanHead = Stream(0xC0, 8, 3, 2, 1);
  // Three components would need a length of 6 + 2 * 3 = 12.
  badScanHead[19] = 3;  // three components named in an 8-byte scan head
  Bytes noMarkerAfterSegment = Stream(0xC0, 8, 3, 2, 1);
  // Offset 15 is where the 0xFF of the next marker belongs, straight after the frame segment.
  noMarkerAfterSegment[15] = 0x00;
  Bytes secondSoi = Stream(0xC0, 8, 3, 2, 1);
  secondSoi.insert(secondSoi.begin() + 2, {0xFF, 0xD8});
  const BadCase cases[] = {
      {"empty", {}},
      {"no SOI", {0xFF, 0xD9, 0xFF, 0xD9}},
      {"SOI and EOI only", {0xFF, 0xD8, 0xFF, 0xD9}},
      {"two frames", twoFrames},
      {"scan before frame", scanFirst},
      {"frame without scan", noScan},
      {"segment past the end", longSegment},
      {"segment length below 2", shortSegment},
      {"scan head length", badScanHead},
      {"no marker after a segment", noMarkerAfterSegment},
      {"second SOI", secondSoi},
      {"zero width", Stream(0xC0, 8, 0, 2, 1)},
      {"zero height", Stream(0xC0, 8, 3, 0, 1)},
      {"no components", Stream(0xC0, 8, 3, 2, 0)},
      {"five components", Stream(0xC0, 8, 3, 2, 5)},
      {"12-bit samples", Stream(0xC1, 12, 3, 2, 1)},
      {"lossless", Stream(0xC3, 8, 3, 2, 1)},
      {"arithmetic coding", Stream(0xC9, 8, 3, 2, 1)},
      {"hierarchical", Stream(0xC5, 8, 3, 2, 1)},
  };
  for (const auto& c : cases) {
    jpeg::Layout layout;
    EXPECT_FALSE(jpeg::ReadLayout(c.stream.data(), c.stream.size(), &layout)) << c.what;
  }
  jpeg::Layout layout;
  // The length claims 100 bytes, so the null pointer itself has to be noticed.
  EXPECT_FALSE(jpeg::ReadLayout(nullptr, 100, &layout));
}

TEST(JpegLayout, AcceptsTheThreeHuffmanFrameKinds) {
  for (uint8_t sof : {0xC0, 0xC1, 0xC2}) {
    // 65535 is the largest size a 16-bit field holds. Two coded bytes could not fill such a
    // picture, which shows that the reader judges structure and not the amount of data.
    const Bytes b = Stream(sof, 8, 65535, 65535, 3);
    jpeg::Layout layout;
    ASSERT_TRUE(jpeg::ReadLayout(b.data(), b.size(), &layout)) << int(sof);
    EXPECT_EQ(layout.width, 65535u);
    EXPECT_EQ(layout.components, 3);
    EXPECT_EQ(layout.progressive, sof == 0xC2);
  }
}

}  // namespace
