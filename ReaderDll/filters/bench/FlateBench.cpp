// FlateDecoder throughput. Natively beside zlib's on the same streams (made
// by zlib; written to the --inputs folder when given); the Windows build
// reads those streams from the folder and times ours alone.
#include <stdio.h>

#include <string>

#include "Bench.h"
#include "FlateDecoder.h"
#include "TestFiles.h"

#if defined(BENCH_REFERENCE)
#include <zlib.h>
#endif

namespace {

using bench::Bytes;

const size_t kSize = 16 << 20;  // bytes of each inflated input
const int kRounds = 5;

struct Input {
  const char* figure;
  const char* kind;
  int level;  // zlib's; 0 writes stored blocks
};
const Input kInputs[] = {
    {"Flate, text, level 1", "text", 1},           {"Flate, text, level 6", "text", 6},
    {"Flate, text, level 9", "text", 9},           {"Flate, image data, level 1", "image", 1},
    {"Flate, image data, level 6", "image", 6},    {"Flate, image data, level 9", "image", 9},
    {"Flate, random bytes, level 6", "random", 6}, {"Flate, stored blocks", "random", 0},
};

// Kind and level together keep the names apart: the two random inputs become flate-random-6.zz and
// flate-random-0.zz.
std::string FileName(const Input& in) {
  return std::string("flate-") + in.kind + "-" + std::to_string(in.level) + ".zz";
}

// Inflates with ours; returns the byte count (-1 on failure).
int InflateOurs(const Bytes& packed) {
  MemorySource source(packed.data(), static_cast<int>(packed.size()));
  FlateDecoder decoder(&source, 1, 1, 1, 8);
  // Room for the whole expected output and 16 bytes more. The buffer is passed by reference, so
  // the delete below frees whatever pointer ReadAll leaves in it.
  int size = static_cast<int>(kSize) + 16;
  unsigned char* buffer = new unsigned char[size];
  int n = decoder.ReadAll(buffer, size);
  delete[] buffer;
  return n;
}

#if defined(BENCH_REFERENCE)
// Makes kSize bytes of the given kind; a name other than text or image gives random bytes. The
// fixed seed makes repeated runs compress the same data.
Bytes Raw(const std::string& kind) {
  Bytes b(kSize);
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  const char* words[] = {"BT ",        "/F1 12 Tf ", "ET ", "0 0 1 rg ",      "100.5 200 Td ",
                         "(text) Tj ", "q ",         "Q ",  "1 0 0 1 0 0 cm "};
  for (size_t i = 0; i < kSize;) {
    if (kind == "text") {
      // The high bits choose the word, as the low bits of such a generator repeat quickly. The
      // last word is cut off at kSize.
      for (const char* w = words[(next() >> 16) % 9]; *w && i < kSize; ++w) b[i++] = *w;
    } else if (kind == "image") {
      // Rows of 1024 bytes ramp from 0 to 255 with noise of 0 to 3 added; the cast wraps the sum,
      // so 255 + 3 becomes 2.
      b[i] = static_cast<unsigned char>((i % 1024) / 4 + ((next() >> 20) & 3));
      ++i;
    } else {
      b[i++] = static_cast<unsigned char>(next() >> 24);
    }
  }
  return b;
}

Bytes Compress(const Bytes& raw, int level) {
  // compressBound gives the worst-case size; compress2 then sets size to the bytes written, and
  // the resize trims the rest.
  uLongf size = compressBound(raw.size());
  Bytes out(size);
  compress2(out.data(), &size, raw.data(), raw.size(), level);
  out.resize(size);
  return out;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = bench::InputFolder(argc, argv);
#if defined(PVX_SANITIZED_BUILD)
  printf("sanitizer build: configure with -DLUMI_SANITIZE=OFF for real figures\n");
#endif
  // Decimal megabytes, about 16.8 for each input, to match the MB/s printed.
  const double mb = kSize / 1e6;
  for (const Input& in : kInputs) {
    Bytes packed;
#if defined(BENCH_REFERENCE)
    const Bytes raw = Raw(in.kind);
    packed = Compress(raw, in.level);
    if (!folder.empty()) WriteFileBytes(folder + FileName(in), packed);
    Bytes out(kSize);
    double ours, zlib;
    // Stays false once a round returns a wrong byte count, so a later good round cannot hide it.
    // For our decoder this count is the check; out holds zlib's result and is compared with raw
    // byte by byte.
    bool same = true;
    bench::BestOfBoth(
        kRounds, [&] { same = same && InflateOurs(packed) == static_cast<int>(kSize); },
        [&] {
          uLongf size = kSize;
          uncompress(out.data(), &size, packed.data(), packed.size());
        },
        &ours, &zlib);
    if (!same || out != raw) printf("%s: decode error\n", in.figure);
    bench::Row(in.figure, bench::Format("%.0f MB/s", mb / ours),
               bench::Format("zlib %.0f MB/s", mb / zlib), bench::Ratio(ours, zlib));
#else
    // An input that cannot be read ends the run with exit code 1, whereas a decode error is
    // printed and the next input follows.
    if (!ReadFileBytes(folder + FileName(in), &packed)) {
      printf("%s: no input %s\n", in.figure, (folder + FileName(in)).c_str());
      return 1;
    }
    int n = 0;
    // n keeps the count of the last round run.
    const double ours = bench::BestOf(kRounds, [&] { n = InflateOurs(packed); });
    if (n != static_cast<int>(kSize)) printf("%s: decode error\n", in.figure);
    bench::Row(in.figure, bench::Format("%.0f MB/s", mb / ours), "", "");
#endif
  }
  return 0;
}
