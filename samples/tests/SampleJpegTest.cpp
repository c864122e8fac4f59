// The sample's picture decoded by libjpeg: its size and the colours of
// the picture the build drew (six bars over a grey ramp).
#include <gtest/gtest.h>
#include <setjmp.h>
#include <stdio.h>

#include <jpeglib.h>

#include "SampleFile.h"

namespace {

struct Rgb {
  int r, g, b;
};

// libjpeg's error manager with a way back to Decode.
struct ErrorTrap {
  jpeg_error_mgr mgr;
  jmp_buf back;
};

void ErrorExit(j_common_ptr cinfo) { longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->back, 1); }

// Decodes the whole stream into top-down RGB rows; false on any error.
bool Decode(const unsigned char* data, size_t size, int* width, int* height,
            std::vector<unsigned char>* rgb) {
  jpeg_decompress_struct cinfo;
  ErrorTrap trap;
  cinfo.err = jpeg_std_error(&trap.mgr);
  trap.mgr.error_exit = ErrorExit;
  jpeg_create_decompress(&cinfo);
  if (setjmp(trap.back)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  bool ok = jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK;
  if (ok) {
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    *width = cinfo.output_width;
    *height = cinfo.output_height;
    rgb->assign(size_t{cinfo.output_width} * cinfo.output_height * 3, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = &(*rgb)[size_t{cinfo.output_scanline} * cinfo.output_width * 3];
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
  }
  jpeg_destroy_decompress(&cinfo);
  return ok;
}

TEST(SampleJpeg, DecodesToTheBarsAndRamp) {
  if (!SAMPLE_HAS_PICTURE) GTEST_SKIP() << "built without cjpeg";
  sample::Document doc;
  std::string error;
  ASSERT_TRUE(sample::Load(sample::kPath, &doc, &error)) << error;
  ASSERT_EQ(doc.pages.at(1).pictures.size(), 1u);
  const sample::PictureRecord& r = doc.pages[1].pictures[0];
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  ASSERT_TRUE(Decode(&doc.bytes[r.offset], r.size, &w, &h, &rgb));
  ASSERT_EQ(w, 240);
  ASSERT_EQ(h, 160);
  auto at = [&](int x, int y) {
    const unsigned char* p = &rgb[(size_t{static_cast<size_t>(y)} * w + x) * 3];
    return Rgb{p[0], p[1], p[2]};
  };
  const Rgb bars[] = {{230, 30, 30},  {240, 220, 40}, {40, 180, 60},
                      {40, 200, 220}, {40, 60, 200},  {200, 50, 190}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    Rgb c = at(i * 40 + 20, 50);
    EXPECT_NEAR(c.r, bars[i].r, 12);
    EXPECT_NEAR(c.g, bars[i].g, 12);
    EXPECT_NEAR(c.b, bars[i].b, 12);
  }
  // The ramp: black at the left, white at the right, grey between.
  for (int x : {4, 120, 235}) {
    Rgb c = at(x, 140);
    int expected = x * 255 / 239;
    EXPECT_NEAR(c.r, expected, 12) << x;
    EXPECT_NEAR(c.g, expected, 12) << x;
    EXPECT_NEAR(c.b, expected, 12) << x;
  }
}

}  // namespace
