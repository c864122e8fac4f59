// CCITT Group 4 decoding time of a scanned-looking A4 page at 300 dpi.
// Natively beside libtiff in process on the same strip (written by libtiff;
// the strip goes to the --inputs folder when given); the Windows build
// reads the strip from the folder and times ours alone.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "Bench.h"
#include "CcittFaxDecoder.h"
#include "TestFiles.h"

#if defined(BENCH_REFERENCE)
#include <tiffio.h>
#include <unistd.h>
#endif

namespace {

using bench::Bytes;

const int kWidth = 2480, kHeight = 3508;
// 310 bytes with no padding bits, so decoded rows can be compared with the page as they are.
const int kRowBytes = (kWidth + 7) / 8;
const int kRounds = 7;

// Decodes the strip with ours (1 = black, as libtiff gives a white-is-zero
// page); returns the byte count.
int DecodeOurs(const Bytes& strip, unsigned char** out) {
  MemorySource source(strip.data(), static_cast<int>(strip.size()));
  // A negative k selects Group 4. With endOfBlock set, EndLine takes the end from the data and
  // does not look at the row count.
  CcittFaxDecoder decoder(&source, -1, false, false, kWidth, kHeight, true, true);
  // ReadAll keeps a byte spare, so a buffer of exactly the page size would have to grow at the
  // last row. The caller owns the buffer.
  int size = kRowBytes * kHeight + 16;
  *out = new unsigned char[size];
  return decoder.ReadAll(*out, size);
}

#if defined(BENCH_REFERENCE)
// Lines of dark "glyphs" with ragged edges and some specks, top-down,
// 1 = black.
Bytes Page() {
  Bytes page(static_cast<size_t>(kRowBytes) * kHeight, 0);
  unsigned seed = 2026;
  // The shift drops the weakest bits: the lowest bit of seed simply alternates, which would make
  // next() % 2 predictable.
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  auto set = [&](int y, int x) {
    // The leftmost pixel is the top bit: x = 10 sets 0x20 in byte 1.
    page[static_cast<size_t>(y) * kRowBytes + x / 8] |= 0x80 >> (x % 8);
  };
  for (int line = 300; line + 40 < kHeight - 300; line += 70) {
    // Cells are 36 pixels wide and 40 high, set 44 apart across and 70 down, so neighbouring
    // glyphs and lines never touch.
    for (int x = 250; x + 36 < kWidth - 250; x += 44) {
      if (next() % 9 == 0) continue;  // a space
      const int strokes = 2 + next() % 4;
      for (int s = 0; s < strokes; ++s) {
        const bool across = next() % 2;
        const int at = next() % 36, from = next() % 20, length = 8 + next() % 28;
        for (int i = from; i < from + length && i < 40; ++i)
          for (int w = 0; w < 4; ++w) {
            if (next() % 23 == 0) continue;  // ragged edge
            // Strokes are 4 pixels thick; the remainders wrap them round inside their own cell.
            if (across)
              set(line + (at + w) % 40, x + i % 36);
            else
              set(line + i, x + (at + w) % 36);
          }
      }
    }
  }
  for (int i = 0; i < 3000; ++i) set(next() % kHeight, next() % kWidth);
  return page;
}

// Writes the page to a temporary file and returns its path; the caller has to delete the file.
std::string WriteTiff(const Bytes& page) {
  char path[] = "/tmp/ccitt-bench-XXXXXX";
  // mkstemp fills in the name and creates the file. Its descriptor is not needed, since TIFFOpen
  // opens the file by name.
  close(mkstemp(path));
  TIFF* tif = TIFFOpen(path, "w");
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kWidth);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kHeight);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
  // One strip for the whole page, so strip 0 holds all the coded data that main reads back.
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, kHeight);
  TIFFWriteEncodedStrip(tif, 0, const_cast<unsigned char*>(page.data()),
                        static_cast<tmsize_t>(page.size()));
  TIFFClose(tif);
  return path;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = bench::InputFolder(argc, argv);
  const std::string path = folder + "ccitt-g4.bin";
  const std::string figure = "CCITT G4 decode, A4 300 dpi page";
  Bytes strip;
  unsigned char* ours = nullptr;
  int n = 0;
  auto decode = [&] {
    // Frees the buffer of the round before, so the last round's output remains for the comparison
    // and is freed at the end.
    delete[] ours;
    n = DecodeOurs(strip, &ours);
  };
#if defined(BENCH_REFERENCE)
  const Bytes page = Page();
  const std::string file = WriteTiff(page);
  TIFF* tif = TIFFOpen(file.c_str(), "r");
  strip.resize(TIFFRawStripSize(tif, 0));
  // The raw read returns the strip still compressed, which is the input our decoder needs;
  // libtiff's timed read decodes it from the file.
  TIFFReadRawStrip(tif, 0, strip.data(), static_cast<tmsize_t>(strip.size()));
  if (!folder.empty()) WriteFileBytes(path, strip);
  Bytes theirs(page.size());
  double a, b;
  bench::BestOfBoth(
      kRounds, decode,
      [&] { TIFFReadEncodedStrip(tif, 0, theirs.data(), static_cast<tmsize_t>(theirs.size())); },
      &a, &b);
  TIFFClose(tif);
  unlink(file.c_str());
  bench::Row(figure + bench::Format(" (%.0f KB)", strip.size() / 1e3), bench::Ms(a),
             "libtiff " + bench::Ms(b), bench::Ratio(a, b));
  // The count is tested first, so memcmp runs only when ours holds a full page.
  if (n != static_cast<int>(page.size()) || memcmp(ours, page.data(), page.size()) != 0 ||
      theirs != page)
    printf("%s: decoders disagree with the page\n", figure.c_str());
#else
  if (!ReadFileBytes(path, &strip)) {
    printf("%s: no input %s\n", figure.c_str(), path.c_str());
    return 1;
  }
  const double a = bench::BestOf(kRounds, decode);
  bench::Row(figure, bench::Ms(a), "", "");
  // No page exists in this build to compare with, so the check is the byte count, 310 * 3508 =
  // 1087480.
  if (n != kRowBytes * kHeight) printf("%s: decoded %d bytes\n", figure.c_str(), n);
#endif
  delete[] ours;
  return 0;
}
