// The writer's output read back by libjpeg, the reference decoder.
#include "JpegEncoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <setjmp.h>
#include <vector>

#include <jpeglib.h>

#include "JpegLayout.h"
#include "JpegTables.h"
#include "TestImages.h"

namespace {

// The defaults describe a failed decode, so a test that gets one back fails on `ok`.
struct Decoded {
  bool ok = false;
  testimg::Pnm picture;
  bool progressive = true;
  uint16_t quant[2][64] = {};  // natural order
};

// `mgr` must stay the first member: libjpeg only knows a pointer to it, and OnError casts that
// pointer back to the whole struct.
struct ErrorExit {
  jpeg_error_mgr mgr;
  jmp_buf resume;
};

// libjpeg requires that error_exit does not return, and its default ends the process; the jump
// goes back into DecodeWithLibjpeg instead.
void OnError(j_common_ptr cinfo) { longjmp(reinterpret_cast<ErrorExit*>(cinfo->err)->resume, 1); }

Decoded DecodeWithLibjpeg(const std::vector<uint8_t>& stream) {
  Decoded d;
  jpeg_decompress_struct cinfo;
  ErrorExit err;
  // Set before jpeg_create_decompress, which can already report errors through it.
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnError;
  // setjmp returns 0 on the first pass and 1 after OnError jumps here. A fresh Decoded is returned
  // because `d` may be half filled by then.
  if (setjmp(err.resume)) {
    jpeg_destroy_decompress(&cinfo);
    return Decoded();
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, const_cast<uint8_t*>(stream.data()), stream.size());
  jpeg_read_header(&cinfo, TRUE);
  d.progressive = cinfo.progressive_mode;
  // The tables belong to `cinfo`, so they are copied before it is destroyed. A grey stream defines
  // only the first one and the second stays all 0.
  for (int t = 0; t < 2; ++t)
    if (cinfo.quant_tbl_ptrs[t])
      for (int k = 0; k < 64; ++k) d.quant[t][k] = cinfo.quant_tbl_ptrs[t]->quantval[k];
  jpeg_start_decompress(&cinfo);
  d.picture.width = cinfo.output_width;
  d.picture.height = cinfo.output_height;
  d.picture.components = cinfo.output_components;
  const size_t stride = static_cast<size_t>(cinfo.output_width) * cinfo.output_components;
  d.picture.samples.resize(stride * cinfo.output_height);
  // jpeg_read_scanlines advances output_scanline, which both ends the loop and picks the target
  // row.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = d.picture.samples.data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  // libjpeg carries on over damaged data and merely counts warnings, so a clean decode also needs
  // a count of 0.
  d.ok = err.mgr.num_warnings == 0;
  return d;
}

// libjpeg's own writer at the same quality, no subsampling.
std::vector<uint8_t> EncodeWithLibjpeg(const testimg::Pnm& source, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // The standard manager is kept as it is: an error in the reference writer ends the test process.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the buffer with malloc and sets pointer and size when compression finishes;
  // it does not free the buffer, hence the free() below.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = source.width;
  cinfo.image_height = source.height;
  cinfo.input_components = source.components;
  cinfo.in_color_space = source.components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  // Needs in_color_space to be set already. It picks subsampled chroma for colour, so the sampling
  // factors are overwritten after it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  for (int c = 0; c < cinfo.num_components; ++c)
    cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  const size_t stride = static_cast<size_t>(source.width) * source.components;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(source.samples.data()) + stride * cinfo.next_scanline;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> stream(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  free(buffer);
  return stream;
}

// libjpeg's own scaled tables for a quality, natural order.
void LibjpegTables(int quality, uint16_t out[2][64]) {
  // No picture is compressed: jpeg_set_quality already fills the tables, and TRUE limits their
  // steps to the baseline maximum of 255.
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  cinfo.in_color_space = JCS_RGB;
  cinfo.input_components = 3;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  for (int t = 0; t < 2; ++t)
    for (int k = 0; k < 64; ++k) out[t][k] = cinfo.quant_tbl_ptrs[t]->quantval[k];
  jpeg_destroy_compress(&cinfo);
}

struct Size {
  uint32_t width, height;
};

TEST(JpegEncoder, LibjpegReadsBackTheRowsWithinTolerance) {
  // Covers a single pixel, an exact block, sides that end inside a block, one pixel past a block
  // border (129x65) and a picture narrower than a block.
  const Size sizes[] = {{1, 1}, {8, 8}, {13, 7}, {64, 48}, {129, 65}, {3, 200}};
  for (int comps : {1, 3})
    for (const Size& s : sizes) {
      SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " comps " << comps);
      const testimg::Pnm source = testimg::Pattern(s.width, s.height, comps);
      std::vector<uint8_t> stream;
      ASSERT_TRUE(
          jpeg::EncodeBaseline(source.samples.data(), s.width, s.height, comps == 3, 90, &stream));
      const Decoded d = DecodeWithLibjpeg(stream);
      ASSERT_TRUE(d.ok);
      EXPECT_FALSE(d.progressive);
      ASSERT_EQ(d.picture.width, s.width);
      ASSERT_EQ(d.picture.height, s.height);
      ASSERT_EQ(d.picture.components, comps);
      // As close to the rows as libjpeg's own writer gets.
      const Decoded ref = DecodeWithLibjpeg(EncodeWithLibjpeg(source, 90));
      ASSERT_TRUE(ref.ok);
      const auto diff =
          testimg::Compare(d.picture.samples.data(), source.samples.data(), source.samples.size());
      const auto refDiff = testimg::Compare(ref.picture.samples.data(), source.samples.data(),
                                            source.samples.size());
      // The loss depends on the picture and the quality, so the bound is what libjpeg's writer
      // loses on the same rows, plus a small margin for different rounding.
      EXPECT_LE(diff.mean, refDiff.mean + 0.25);
      EXPECT_LE(diff.largest, refDiff.largest + 4);
      uint8_t marker = 0;
      EXPECT_GE(testimg::FindFrameMarker(stream, &marker), 0);
      EXPECT_EQ(marker, 0xC0);
    }
}

TEST(JpegEncoder, QuantisationMatchesLibjpegScaling) {
  // The values lie on both sides of 50, where libjpeg's scaling changes formula: 5000 / quality
  // percent below it, 200 - 2 * quality from there on. At 75 that is 50 percent, so a step of 16
  // becomes 8.
  for (int quality : {1, 10, 20, 50, 60, 75, 95, 100}) {
    SCOPED_TRACE(quality);
    const testimg::Pnm source = testimg::Pattern(16, 16, 3);
    std::vector<uint8_t> stream;
    ASSERT_TRUE(jpeg::EncodeBaseline(source.samples.data(), 16, 16, true, quality, &stream));
    const Decoded d = DecodeWithLibjpeg(stream);
    ASSERT_TRUE(d.ok);
    uint16_t expected[2][64];
    LibjpegTables(quality, expected);
    for (int t = 0; t < 2; ++t)
      for (int k = 0; k < 64; ++k) ASSERT_EQ(d.quant[t][k], expected[t][k]) << t << " " << k;
  }
}

TEST(JpegEncoder, QualityOutsideTheRangeIsClamped) {
  const testimg::Pnm source = testimg::Pattern(20, 12, 3);
  auto encode = [&](int q) {
    std::vector<uint8_t> s;
    EXPECT_TRUE(jpeg::EncodeBaseline(source.samples.data(), 20, 12, true, q, &s));
    return s;
  };
  // Whole streams are compared, so clamping has to give the same tables and the same coded data.
  EXPECT_EQ(encode(-5), encode(1));
  EXPECT_EQ(encode(0), encode(1));
  EXPECT_EQ(encode(1000), encode(100));
}

TEST(JpegEncoder, ExtremeSamplesStayDecodable) {
  // Checkerboards of 0 and 255 give the largest coefficients; at quality 100
  // every step is 1.
  for (int comps : {1, 3}) {
    testimg::Pnm board{32, 16, comps, {}};
    for (uint32_t y = 0; y < 16; ++y)
      for (uint32_t x = 0; x < 32; ++x)
        for (int c = 0; c < comps; ++c) board.samples.push_back(((x + y + c) & 1) ? 255 : 0);
    std::vector<uint8_t> stream;
    ASSERT_TRUE(jpeg::EncodeBaseline(board.samples.data(), 32, 16, comps == 3, 100, &stream));
    const Decoded d = DecodeWithLibjpeg(stream);
    ASSERT_TRUE(d.ok) << comps;
    // Clamping the AC values and rounding may cost a little, but no sample may be off by more than
    // 8.
    EXPECT_LE(testimg::Compare(d.picture.samples.data(), board.samples.data(), board.samples.size())
                  .largest,
              8);
  }
}

TEST(JpegEncoder, RefusesMissingRowsAndImpossibleSizes) {
  // One pixel is enough even for the oversized calls, since they are refused before any row is
  // read.
  const uint8_t row[3] = {1, 2, 3};
  std::vector<uint8_t> out = {42};
  EXPECT_FALSE(jpeg::EncodeBaseline(nullptr, 1, 1, true, 75, &out));
  EXPECT_FALSE(jpeg::EncodeBaseline(row, 0, 1, true, 75, &out));
  EXPECT_FALSE(jpeg::EncodeBaseline(row, 1, 0, true, 75, &out));
  EXPECT_FALSE(jpeg::EncodeBaseline(row, jpeg::kMaxSide + 1, 1, true, 75, &out));
  EXPECT_FALSE(jpeg::EncodeBaseline(row, 1, jpeg::kMaxSide + 1, true, 75, &out));
  // The 42 put in beforehand shows that a refused call leaves the output vector alone.
  EXPECT_EQ(out, std::vector<uint8_t>{42});
}

TEST(JpegEncoder, OutputPassesTheStructureCheck) {
  const testimg::Pnm source = testimg::Pattern(40, 30, 3);
  std::vector<uint8_t> stream;
  ASSERT_TRUE(jpeg::EncodeBaseline(source.samples.data(), 40, 30, true, 60, &stream));
  jpeg::Layout layout;
  // JpegFile runs this same check before decoding, so the writer's streams must pass it to be
  // readable again.
  ASSERT_TRUE(jpeg::ReadLayout(stream.data(), stream.size(), &layout));
  EXPECT_EQ(layout.width, 40u);
  EXPECT_EQ(layout.height, 30u);
  EXPECT_EQ(layout.components, 3);
  EXPECT_FALSE(layout.progressive);
}

TEST(JpegTables, QualityFiftyKeepsTheBaseAndHundredGivesOnes) {
  uint8_t table[64];
  jpeg::QuantTable(jpeg::kLumaQuantBase, 50, table);
  EXPECT_EQ(0, std::memcmp(table, jpeg::kLumaQuantBase, 64));
  // The two ends of the scale meet the limits of a step: quality 100 brings every step down to 1,
  // and quality 1 drives every chroma step up to 255.
  jpeg::QuantTable(jpeg::kChromaQuantBase, 100, table);
  for (uint8_t step : table) EXPECT_EQ(step, 1);
  jpeg::QuantTable(jpeg::kChromaQuantBase, 1, table);
  for (uint8_t step : table) EXPECT_EQ(step, 255);
}

}  // namespace
