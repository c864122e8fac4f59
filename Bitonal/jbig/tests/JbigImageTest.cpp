// The exported coder functions and picture blocks on CImage, through
// Bitonal.dll.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <random>
#include <vector>

#include "Image.h"
#include "ImageCompare.h"
#include "Jbig.h"
#include "JbigPicture.h"
#include "KnownVectors.h"

namespace {

// A picture of the given bit count with a grey or two-colour palette and
// random rows, adopted from a movable block.
void MakePicture(CImage& image, int width, int height, int bits, uint32_t seed) {
  // Rows are padded to whole 32-bit words: 37 pixels of 1 bit take 68 / 32 = 2 words, or 8 bytes.
  const int stride = (width * bits + 31) / 32 * 4;
  const int colours = bits == 24 ? 0 : 1 << bits;
  const SIZE_T size = 40 + colours * 4 + static_cast<SIZE_T>(stride) * height;
  // Zeroed memory matters because the header fields not set below, such as compression and colours
  // used, must read as 0, and so must the row padding.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* head = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
  head->biSize = 40;
  head->biWidth = width;
  head->biHeight = height;
  head->biPlanes = 1;
  head->biBitCount = static_cast<WORD>(bits);
  head->biXPelsPerMeter = 300;
  head->biYPelsPerMeter = 300;
  auto* palette = reinterpret_cast<RGBQUAD*>(head + 1);
  for (int i = 0; i < colours; ++i) {
    // Index 0 is white and the last index black; with 4 bits the step is 17, so index 1 is 238.
    const BYTE grey = static_cast<BYTE>(255 - i * 255 / (colours - 1));
    palette[i] = RGBQUAD{grey, grey, grey, 0};
  }
  std::mt19937 random(seed);
  BYTE* rows = reinterpret_cast<BYTE*>(palette + colours);
  for (int y = 0; y < height; ++y) {
    // Only bytes that hold pixels are filled, but the bits after the last pixel in the final byte
    // become random as well. Comparisons of such pictures have to mask them out.
    for (int b = 0; b < (width * bits + 7) / 8; ++b) {
      rows[y * stride + b] = static_cast<BYTE>(random());
    }
  }
  GlobalUnlock(block);
  // A failed ASSERT leaves only this helper, and the calling test carries on with whatever the
  // image then holds.
  ASSERT_EQ(image.LoadFromMem(block), 1);
}

// Black strokes on white, like a page of text.
void DrawPage(CImage& page, uint32_t seed) {
  std::mt19937 random(seed);
  // One stroke per 400 pixels: a 200x120 page gets 60, while a 5x3 page gets none and stays white.
  for (int n = 0; n < page.height * page.width / 400; ++n) {
    const int y = random() % page.height;
    const int x = random() % page.width;
    const int length = 3 + random() % 12;
    const bool across = random() & 1;
    for (int t = 0; t < length; ++t) page.SetBit(across ? y : y + t, across ? x + t : x);
  }
}

// Encodes into the rows of a blank twin, the way the library's users do.
std::vector<unsigned char> EncodeLowest(CImage& image) {
  CImage twin(image);
  // The capacity is the size of the uncompressed rows, so a picture that does not compress makes
  // the expectations below fail.
  const unsigned long capacity = static_cast<unsigned long>(twin.height) * twin.bytesPerLine;
  // The coder calls pass no handle between them; each continues the run begun here. The size is
  // read after the flush, once the stream is complete, and the bytes are copied out before the
  // twin goes away.
  JBIGInitEnCodeEx(twin.bits, capacity);
  EXPECT_EQ(JBIGLowestEnCode(image), 1);
  EXPECT_EQ(JBIGFlushEx(), 1);
  return std::vector<unsigned char>(twin.bits, twin.bits + JBIGGetDataSizeEx());
}

TEST(JbigImage, KnownVectors) {
  for (const auto& v : jbig_test::KnownVectors()) {
    CImage image(static_cast<unsigned short>(v.height), static_cast<unsigned short>(v.width));
    for (const auto& p : v.black) image.SetBit(p.first, p.second);
    std::vector<unsigned char> stream = EncodeLowest(image);
    EXPECT_EQ(stream, v.stream) << v.name;
    CImage target(static_cast<unsigned short>(v.height), static_cast<unsigned short>(v.width));
    // Decoding needs its own start call, which points the coder at the finished stream and sets
    // its length.
    JBIGInitDecodeEx(reinterpret_cast<char*>(stream.data()), stream.size());
    JBIGLowestDeCode(target);
    EXPECT_TRUE(SamePixels(target, image)) << v.name;
  }
}

TEST(JbigImage, LineCoderCodesOneUnpackedLine) {
  CImage image(1, 8);
  char blank[16] = {};
  // Unpacked lines hold one pixel per byte, 1 for black, unlike the packed rows of an image.
  char line[16] = {1, 0, 1, 1, 0, 0, 1, 0};
  unsigned char out[16];
  JBIGInitEnCodeEx(out, sizeof out);
  JBIGEnCodeLine(image, 0, blank, blank, line);
  ASSERT_EQ(JBIGFlushEx(), 1);
  ASSERT_EQ(JBIGGetDataSizeEx(), 2u);
  EXPECT_EQ(out[0], 0xD2);
  EXPECT_EQ(out[1], 0x80);
}

TEST(JbigImage, DiffLineDecoderFillsTheRowAndTheLine) {
  // Low lines all black: low pixels 1 and 2 are uniform (0 and 3 touch the
  // white outside), so with flag 0 high pixels 2..5 are predicted black and
  // the rest come from the stream.
  unsigned char stream[8] = {0x9C, 0x3A, 0xF1, 0x07, 0x55, 0xE0, 0x12, 0x8B};
  char result[2][8];
  // The pixels that come from the stream have no expected values here. They are checked by
  // agreement instead: the packed row must match the unpacked line, and a second run from a fresh
  // start must give the same eight pixels.
  for (int run = 0; run < 2; ++run) {
    CImage high(2, 8);
    char low[3][8];
    std::memset(low, 1, sizeof low);
    char two[8] = {}, above[8] = {}, current[8] = {};
    JBIGInitDecodeEx(reinterpret_cast<char*>(stream), sizeof stream);
    JBIGDiffDecodeLine(high, 0, 1, 8, low[0], low[1], low[2], two, above, current);
    for (int x = 2; x < 6; ++x) EXPECT_EQ(current[x], 1) << x;
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(high.GetBit(1, x), current[x]) << x;
      EXPECT_EQ(high.GetBit(0, x), 0) << x;
    }
    std::memcpy(result[run], current, 8);
  }
  EXPECT_EQ(0, std::memcmp(result[0], result[1], 8));
}

TEST(JbigImage, EncoderStopsAtTheBoundItIsGiven) {
  CImage noise;
  MakePicture(noise, 64, 64, 1, 5);  // random pixels do not compress
  std::vector<unsigned char> area(64 * 8 + 16, 0xAB);
  // The bound equals the 512 bytes of raw rows, which random pixels overrun; the 16 bytes after it
  // are guards that must keep their fill value.
  JBIGInitEnCodeEx(area.data(), 64 * 8);
  EXPECT_EQ(JBIGLowestEnCode(noise), 0);
  EXPECT_EQ(JBIGFlushEx(), 0);
  // A failed run reports a size of 0, so a partial stream cannot be taken for a complete one.
  EXPECT_EQ(JBIGGetDataSizeEx(), 0u);
  for (size_t i = 64 * 8; i < area.size(); ++i) ASSERT_EQ(area[i], 0xAB) << i;
}

TEST(JbigImage, EncoderRefusesLinesOver65535Pixels) {
  CImage image(2, 65535);
  std::vector<unsigned char> area(4096);
  // A 65535-pixel row is padded to 2048 words, which is 65536 bits, so the extra pixel has storage
  // and only the width limit can cause the refusal.
  image.width = 65536;  // still inside the 8192-byte rows
  JBIGInitEnCodeEx(area.data(), area.size());
  EXPECT_EQ(JBIGLowestEnCode(image), 0);
  EXPECT_EQ(JBIGFlushEx(), 0);
  image.width = 65535;
  // Starting a new run clears the failure left by the previous one.
  JBIGInitEnCodeEx(area.data(), area.size());
  EXPECT_EQ(JBIGLowestEnCode(image), 1);
  EXPECT_EQ(JBIGFlushEx(), 1);
}

TEST(JbigImage, RangedDecodingContinuesTheRun) {
  CImage page(120, 200);
  DrawPage(page, 3);
  std::vector<unsigned char> stream = EncodeLowest(page);
  // Splits 0 and 120 make one of the two calls cover no lines at all.
  for (int split : {0, 1, 60, 119, 120}) {
    CImage target(120, 200);
    JBIGInitDecodeEx(reinterpret_cast<char*>(stream.data()), stream.size());
    JBIGLowestDeCode(target, 0, split);
    // There is no new start call, so the coder must resume exactly where the first range stopped,
    // with the rows already in the target as context. The 500 goes beyond the page's 120 lines and
    // must be cut to its height.
    JBIGLowestDeCode(target, split, 500);
    EXPECT_TRUE(SamePixels(target, page)) << split;
  }
}

TEST(JbigImage, PictureBlocksRoundTrip) {
  struct Case {
    int width, height, bits;
  };
  // The sizes leave odd row ends: 37 pixels of 1 bit and 33 of 4 bits both stop in the middle of a
  // byte.
  const Case cases[] = {{1, 1, 1}, {37, 21, 1}, {5, 7, 24}, {33, 9, 4}, {17, 12, 8}, {300, 40, 24}};
  for (const Case& c : cases) {
    CImage picture;
    MakePicture(picture, c.width, c.height, c.bits, c.width * 7 + c.bits);
    const unsigned long head = 40 + picture.GetPalSize();
    std::vector<unsigned char> block(head + picture.height * picture.bytesPerLine * 2 + 64);
    const unsigned long size = JBIGEncodePicture(picture, block.data(), block.size());
    ASSERT_GT(size, head) << c.bits;
    // The block starts with the picture's header and palette, stored uncoded; the coded rows
    // follow from offset head.
    EXPECT_EQ(0, std::memcmp(block.data(), picture.bih, head));

    CImage decoded;
    ASSERT_EQ(JBIGDecodePicture(block.data(), size, decoded), 1);
    ASSERT_EQ(decoded.width, c.width);
    ASSERT_EQ(decoded.height, c.height);
    ASSERT_EQ(decoded.bytesPerLine, picture.bytesPerLine);
    EXPECT_EQ(0, std::memcmp(decoded.bih, picture.bih, head));
    const int used = (c.width * c.bits + 7) / 8;
    for (int row = 0; row < c.height; ++row) {
      const BYTE* a = picture.bits + row * picture.bytesPerLine;
      const BYTE* b = decoded.bits + row * decoded.bytesPerLine;
      // The whole bytes are compared first. For a single 1-bit pixel used is 1, so this compares
      // nothing and the shift below does all the work.
      ASSERT_EQ(0, std::memcmp(a, b, used - 1)) << c.bits << " row " << row;
      // For 37 pixels of 1 bit, used is 5 and tail is 3, so the three random bits after the last
      // pixel are shifted out on both sides.
      const int tail = 8 * used - c.width * c.bits;  // bits past the last pixel
      ASSERT_EQ(a[used - 1] >> tail, b[used - 1] >> tail) << c.bits << " row " << row;
    }
  }
}

TEST(JbigImage, PictureBlocksMatchTheWidthTimesBitCountCalls) {
  // Callers that code a multi-bit picture themselves widen `width` by the
  // bit count around the coder calls; their streams and ours agree.
  for (int bits : {4, 8, 24}) {
    CImage picture;
    MakePicture(picture, 13, 6, bits, bits);
    // A staircase, which compresses into the rows of the twin.
    for (int row = 0; row < picture.height; ++row)
      for (int b = 0; b < picture.bytesPerLine; ++b)
        picture.bits[row * picture.bytesPerLine + b] = b < row * 2 ? 0xF0 : 0x00;
    CImage twin(picture);
    // Each bit now counts as one bilevel pixel: 13 pixels of 4 bits become a line of 52. The twin
    // was made before this, so its rows and capacity come from the true width.
    picture.width *= bits;
    JBIGInitEnCodeEx(twin.bits, static_cast<unsigned long>(twin.height) * twin.bytesPerLine);
    JBIGLowestEnCode(picture);
    ASSERT_EQ(JBIGFlushEx(), 1);
    // The true width has to be back before the picture is encoded as a block, since that call
    // takes the picture with its real width and bit count.
    picture.width /= bits;
    const unsigned long streamLength = JBIGGetDataSizeEx();
    const unsigned long head = 40 + picture.GetPalSize();

    std::vector<unsigned char> block(4096);
    // Block size and stream bytes must both agree, which shows that the block holds the header,
    // the palette and the same stream with nothing added.
    ASSERT_EQ(JBIGEncodePicture(picture, block.data(), block.size()), head + streamLength);
    EXPECT_EQ(0, std::memcmp(block.data() + head, twin.bits, streamLength)) << bits;

    CImage target(picture);
    // The target gets its rows at the true width first and is widened only for the decoder call.
    target.width *= bits;
    JBIGInitDecodeEx(reinterpret_cast<char*>(block.data() + head), streamLength);
    JBIGLowestDeCode(target);
    target.width /= bits;
    CImage decoded;
    ASSERT_EQ(JBIGDecodePicture(block.data(), head + streamLength, decoded), 1);
    // Whole rows are compared, padding included, as both sides are decoder output.
    EXPECT_EQ(0, std::memcmp(target.bits, decoded.bits, picture.height * picture.bytesPerLine))
        << bits;
  }
}

TEST(JbigImage, PictureBlockThatDoesNotFitIsRefused) {
  CImage picture;
  MakePicture(picture, 64, 64, 8, 1);
  // There is space for the header, the 256-entry palette of 1024 bytes and about 100 bytes of
  // stream, far too little for 4096 random pixels. The bound passed is 8 bytes short of the
  // vector, so its tail serves as a guard.
  std::vector<unsigned char> block(40 + 1024 + 100, 0xCD);
  EXPECT_EQ(JBIGEncodePicture(picture, block.data(), block.size() - 8), 0u);
  for (size_t i = block.size() - 8; i < block.size(); ++i) ASSERT_EQ(block[i], 0xCD);
  // With room for the header alone, not even the palette fits.
  EXPECT_EQ(JBIGEncodePicture(picture, block.data(), 40), 0u);
}

TEST(JbigImage, InsaneBlocksAreRefused) {
  CImage picture;
  MakePicture(picture, 20, 10, 4, 2);
  std::vector<unsigned char> good(4096);
  const unsigned long size = JBIGEncodePicture(picture, good.data(), good.size());
  ASSERT_GT(size, 0u);
  struct Case {
    const char* name;
    int offset;
    DWORD value;
    int bytes;
  };
  // Each case overwrites one field of a valid header, so a refusal can only come from that field.
  // The offsets are those of BITMAPINFOHEADER: 0 size, 4 width, 8 height, 12 planes, 14 bit count,
  // 32 colours used. The height value reads as -16 when signed.
  const Case cases[] = {{"core header", 0, 12, 4},
                        {"two planes", 12, 2, 2},
                        {"16 bits", 14, 16, 2},
                        {"zero width", 4, 0, 4},
                        {"negative height", 8, 0xFFFFFFF0, 4},
                        {"wide", 4, 70000, 4},
                        {"colours", 32, 300, 4}};
  for (const Case& c : cases) {
    std::vector<unsigned char> bad(good.begin(), good.begin() + size);
    // Copying the first two bytes of a DWORD gives its low half because Windows is little-endian.
    std::memcpy(bad.data() + c.offset, &c.value, c.bytes);
    CImage decoded;
    EXPECT_EQ(JBIGDecodePicture(bad.data(), size, decoded), 0) << c.name;
    // A refused block must leave the image empty, not half built.
    EXPECT_EQ(decoded.hDib, nullptr) << c.name;
  }
  CImage shorter;  // the colour table runs past the end: negative stream
  // Sixteen colours take 64 bytes, so the head is 104 bytes and this length stops one byte short;
  // the next one does not even cover the header.
  EXPECT_EQ(JBIGDecodePicture(good.data(), 40 + 63, shorter), 0);
  EXPECT_EQ(JBIGDecodePicture(good.data(), 39, shorter), 0);
  // A cut stream still gives a picture of the right size.
  for (unsigned long cut : {40ul + 64, (size + 104) / 2, size - 1}) {
    CImage decoded;
    EXPECT_EQ(JBIGDecodePicture(good.data(), cut, decoded), 1);
    EXPECT_EQ(decoded.width, 20);
  }
}

TEST(JbigImage, ReductionHalvesSizeAndResolution) {
  CImage page(3, 5);
  page.SetBit(1, 2);
  CImage half;
  half.Reduction(page);
  // Odd sizes round up: 5 columns become 3 and 3 lines become 2.
  EXPECT_EQ(half.width, 3);
  EXPECT_EQ(half.height, 2);
  EXPECT_EQ(half.bytesPerLine, 4);
  EXPECT_EQ(half.bih->biWidth, 3);
  EXPECT_EQ(half.bih->biHeight, 2);
  EXPECT_EQ(half.bih->biXPelsPerMeter, 150);
  EXPECT_EQ(half.bih->biYPelsPerMeter, 150);
  EXPECT_EQ(half.fileHeader.bfType, page.fileHeader.bfType);
  // The block holds 2 rows of 4 bytes plus 48 bytes of head, which are the 40-byte header and two
  // palette entries.
  EXPECT_EQ(GlobalSize(half.hDib), 2u * 4 + 48);
}

TEST(JbigImage, TwoLayersRoundTripInOneRun) {
  for (auto size : {std::make_pair(301, 211), std::make_pair(64, 64), std::make_pair(5, 3)}) {
    // The pairs are width first, while the constructor takes the height first.
    CImage page(static_cast<unsigned short>(size.second), static_cast<unsigned short>(size.first));
    DrawPage(page, size.first);
    CImage half;
    half.Reduction(page);

    CImage twin(page);
    JBIGInitEnCodeEx(twin.bits, static_cast<unsigned long>(twin.height) * twin.bytesPerLine);
    // The half-size layer goes in before the differential one, and a single flush ends both, so
    // the stream has one length and no marker here for where the second layer begins.
    ASSERT_EQ(JBIGLowestEnCode(half), 1);
    ASSERT_EQ(JBIGDiffEnCode(page, half), 1);
    ASSERT_EQ(JBIGFlushEx(), 1);
    const unsigned long length = JBIGGetDataSizeEx();

    CImage halfOut(static_cast<unsigned short>(half.height),
                   static_cast<unsigned short>(half.width));
    JBIGInitDecodeEx(reinterpret_cast<char*>(twin.bits), length);
    JBIGLowestDeCode(halfOut);
    EXPECT_TRUE(SamePixels(halfOut, half));
    CImage pageOut(page);
    // This continues the decoder run that produced halfOut; a new start call in between would lose
    // the position in the stream.
    ASSERT_EQ(JBIGDiffDeCode(pageOut, halfOut), 1);
    EXPECT_TRUE(SamePixels(pageOut, page)) << size.first;
  }
}

TEST(JbigImage, DiffLayerRefusesAMismatchedHalf) {
  CImage page(10, 10);
  // A 10x10 page needs a 5x5 half, and this one is a line short.
  CImage wrong(4, 5);
  std::vector<unsigned char> area(256);
  JBIGInitEnCodeEx(area.data(), area.size());
  EXPECT_EQ(JBIGDiffEnCode(page, wrong), 0);
  EXPECT_EQ(JBIGFlushEx(), 0);
  JBIGInitDecodeEx(reinterpret_cast<char*>(area.data()), area.size());
  EXPECT_EQ(JBIGDiffDeCode(page, wrong), 0);
}

// The exported prediction pieces over a page and its half-size image.
TEST(JbigImage, PredictionPiecesOfAPage) {
  CImage page(41, 61);
  DrawPage(page, 9);
  CImage half;
  half.Reduction(page);
  std::vector<char> first(61), second(61);
  std::vector<unsigned short> cxFirst(61), cxSecond(61);
  int typical = 0;
  for (int pair = 0; pair < half.height; ++pair) {
    // A flag of 0 means the pair is typical and 1 that it is not; the pair number is also the line
    // of the half-size image.
    const int flag = JBIGGetLNTP(page, half, pair);
    ASSERT_TRUE(flag == 0 || flag == 1);
    typical += flag == 0;
    ASSERT_EQ(JBIGGetTP(page, half, pair, first.data(), second.data()), flag);
    const int lines = JBIGGetCX(page, half, pair, cxFirst.data(), cxSecond.data());
    ASSERT_EQ(lines, 2 * pair + 1 < page.height ? 2 : 1);
    for (int r = 0; r < lines; ++r) {
      const int y = 2 * pair + r;
      const std::vector<char>& tp = r ? second : first;
      const std::vector<unsigned short>& cx = r ? cxSecond : cxFirst;
      for (int x = 0; x < page.width; ++x) {
        // The value 2 marks a pixel without a prediction. Any other value is a predicted colour,
        // and it has to equal the real pixel because the decoder would use it without reading the
        // stream.
        if (tp[x] != 2) {
          EXPECT_EQ(tp[x], page.GetBit(y, x)) << y << "," << x;
        }
        EXPECT_EQ(cx[x] >> 10, (y & 1) * 2 + (x & 1));  // the pixel's phase
        EXPECT_EQ(cx[x] >> 5 & 1, page.GetBit(y, x - 1));
        EXPECT_EQ(cx[x] >> 2 & 1, y > 0 ? page.GetBit(y - 1, x) : 0);
      }
    }
  }
  // At least one pair must be typical, or the check of predicted pixels could pass without having
  // compared anything.
  EXPECT_GT(typical, 0);
  // A pair past the last one and a half of the wrong size both give -1, which cannot be confused
  // with a flag.
  EXPECT_EQ(JBIGGetLNTP(page, half, half.height), -1);
  CImage wrong(4, 5);
  EXPECT_EQ(JBIGGetLNTP(page, wrong, 0), -1);
  EXPECT_EQ(JBIGGetCX(page, wrong, 0, cxFirst.data(), cxSecond.data()), 0);
}

TEST(JbigImage, DeterministicPredictionOfAWhitePage) {
  CImage page(4, 8), half(2, 4);
  // The buffer starts at 9, so a 0 found later must have been written by the call.
  std::vector<char> dp(8, 9);
  ASSERT_EQ(JBIGGetDP(page, half, 0, dp.data()), 1);
  for (int x = 0; x < 8; x += 2) EXPECT_EQ(dp[x], 0) << x;  // the first phase
  // The line number counts page lines, 0 to 3 here, and not lines of the half-size image, so 4 is
  // the first one refused.
  EXPECT_EQ(JBIGGetDP(page, half, 4, dp.data()), 0);
  CImage wrong(3, 4);
  EXPECT_EQ(JBIGGetDP(page, wrong, 0, dp.data()), 0);
}

}  // namespace
