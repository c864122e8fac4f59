// DCT decoding throughput. Natively beside libjpeg-turbo's on the same
// JPEGs (made by libjpeg in process from one synthetic picture; written to
// the --inputs folder when given); JSIMD_FORCENONE=1 in the environment
// switches the reference's SIMD off. The Windows build reads the JPEGs from
// the folder and times ours alone. Build without sanitizers for meaningful
// figures.
// clang-format off
#include <stdio.h>
#include <stdlib.h>
#if defined(BENCH_REFERENCE)
#include <jpeglib.h>  // needs size_t and FILE first
#endif
// clang-format on

#include <string>
#include <vector>

#include "Bench.h"
#include "DctDecoder.h"
#include "TestFiles.h"

namespace {

using bench::Bytes;

const int kWidth = 2048, kHeight = 1536;

// A new source and decoder for each call, so a timed round covers the whole decode from the first
// byte. A negative result becomes 0, which the size check in main then reports.
size_t DecodeOurs(const Bytes& jpeg, unsigned char* buffer, int size) {
  MemorySource source(jpeg.data(), static_cast<int>(jpeg.size()));
  DctDecoder decoder(&source);
  int n = decoder.ReadAll(buffer, size);
  return n < 0 ? 0 : static_cast<size_t>(n);
}

#if defined(BENCH_REFERENCE)
// The seed is fixed, so each run and each call with the same comps gives the same pixels, and
// figures can be compared between runs.
Bytes Picture(int comps) {
  Bytes px(static_cast<size_t>(kWidth) * kHeight * comps);
  unsigned seed = 1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (int c = 0; c < comps; ++c) {
        seed = seed * 1103515245 + 12345;
        // A slanting ramp, a checkerboard of 64-pixel squares 60 apart, and noise of 0..15 from
        // the generator's top byte, so that blocks have AC coefficients to decode. At x = 64, y =
        // 0, c = 0 that is 8 + 60 plus noise. The ramp passes 255 further on, and the cast to a
        // byte wraps it.
        int v = ((x * (c + 1) + y * (3 - c)) >> 3) + ((x / 64 + y / 64) % 2) * 60 +
                static_cast<int>((seed >> 24) % 16);
        px[(static_cast<size_t>(y) * kWidth + x) * comps + c] = static_cast<unsigned char>(v);
      }
  return px;
}

Bytes Compress(const Bytes& px, int comps, int hSample, int vSample, int restart) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0 the library allocates the output itself and enlarges it as
  // needed; the caller has to free it.
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = kWidth;
  cinfo.image_height = kHeight;
  cinfo.input_components = comps;
  cinfo.in_color_space = comps == 3 ? JCS_RGB : JCS_GRAYSCALE;
  // The defaults depend on in_color_space, so that is set first. They also reset the sampling
  // factors, so the changes to comp_info have to come after.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 85, TRUE);
  // Only component 0, the luma, is changed; chroma stays at 1 x 1. Factors of 2 x 2 here therefore
  // mean 4:2:0.
  cinfo.comp_info[0].h_samp_factor = hSample;
  cinfo.comp_info[0].v_samp_factor = vSample;
  // Counted in MCUs: 4 puts a restart marker after every fourth one, 0 writes none.
  cinfo.restart_interval = restart;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(&px[cinfo.next_scanline * kWidth * comps]);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  // out and size are final only after jpeg_finish_compress, and the bytes are copied before the
  // buffer is freed.
  Bytes jpeg(out, out + size);
  free(out);
  jpeg_destroy_compress(&cinfo);
  return jpeg;
}


size_t DecodeReference(const Bytes& jpeg, unsigned char* buffer) {
  jpeg_decompress_struct dinfo;
  jpeg_error_mgr err;
  dinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&dinfo);
  jpeg_mem_src(&dinfo, jpeg.data(), jpeg.size());
  jpeg_read_header(&dinfo, TRUE);
  dinfo.dct_method = JDCT_ISLOW;
  // Plain repetition of chroma samples, as our decoder does it, so that both sides do comparable
  // work.
  dinfo.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&dinfo);
  size_t stride = static_cast<size_t>(dinfo.output_width) * dinfo.output_components;
  while (dinfo.output_scanline < dinfo.output_height) {
    JSAMPROW row = buffer + dinfo.output_scanline * stride;
    jpeg_read_scanlines(&dinfo, &row, 1);
  }
  jpeg_finish_decompress(&dinfo);
  jpeg_destroy_decompress(&dinfo);
  return stride * dinfo.output_height;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = bench::InputFolder(argc, argv);
#if defined(__SANITIZE_ADDRESS__)
  printf("note: built with sanitizers; configure with -DLUMI_SANITIZE=OFF for real figures\n");
#endif
  struct Case {
    const char* name;
    const char* file;
    int comps, h, v, restart;
  } cases[] = {{"grey", "grey", 1, 1, 1, 0},
               {"colour 4:4:4", "444", 3, 1, 1, 0},
               {"colour 4:2:2", "422", 3, 2, 1, 0},
               {"colour 4:2:0", "420", 3, 2, 2, 0},
               {"colour 4:2:0, restart 4", "420r", 3, 2, 2, 4}};
  const int size = kWidth * kHeight * 3 + 16;  // no growth inside ReadAll
  unsigned char* ours = new unsigned char[size];
  const double megapixels = kWidth * static_cast<double>(kHeight) / 1e6;
  const int rounds = 5;
#if defined(BENCH_REFERENCE)
  // Only labels the row: libjpeg-turbo reads the variable for itself.
  const bool simd =
      getenv("JSIMD_FORCENONE") == nullptr || std::string(getenv("JSIMD_FORCENONE")) != "1";
  Bytes theirs(size);
#endif
  // Each case makes or reads its JPEG outside the timed part, decodes it `rounds` times and prints
  // one row.
  for (const Case& c : cases) {
    const std::string figure = std::string("DCT ") + c.name + ", " + std::to_string(kWidth) + "x" +
                               std::to_string(kHeight);
    const std::string path = folder + "dct-" + c.file + ".jpg";
    Bytes jpeg;
    size_t n = 0;
#if defined(BENCH_REFERENCE)
    jpeg = Compress(Picture(c.comps), c.comps, c.h, c.v, c.restart);
    // Saved under the same path that the build without the reference reads, so both can time the
    // same JPEGs.
    if (!folder.empty()) WriteFileBytes(path, jpeg);
    double a, b;
    bench::BestOfBoth(
        rounds, [&] { n = DecodeOurs(jpeg, ours, size); },
        [&] { DecodeReference(jpeg, theirs.data()); }, &a, &b);
    bench::Row(figure + (simd ? " (reference with SIMD)" : " (reference without SIMD)"),
               bench::Format("%.0f MP/s", megapixels / a),
               bench::Format(simd ? "libjpeg-turbo %.0f MP/s" : "libjpeg-turbo, no SIMD %.0f MP/s",
                             megapixels / b),
               bench::Ratio(a, b));
#else
    if (!ReadFileBytes(path, &jpeg)) {
      printf("%s: no input %s\n", figure.c_str(), path.c_str());
      return 1;
    }
    const double a = bench::BestOf(rounds, [&] { n = DecodeOurs(jpeg, ours, size); });
    bench::Row(figure, bench::Format("%.0f MP/s", megapixels / a), "", "");
#endif
    // Checks the size of the last decode only, not its pixels: 3145728 bytes for grey, 9437184 for
    // colour. A mismatch is printed and the remaining cases still run.
    if (n != static_cast<size_t>(kWidth) * kHeight * c.comps)
      printf("%s: decoded %zu bytes\n", c.name, n);
  }
  delete[] ours;
  return 0;
}
