// Prints FlateDecoder throughput beside zlib's on the same inputs.
#include <stdio.h>
#include <stdlib.h>
#include <zlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "FlateDecoder.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Compress(const Bytes& raw, int level) {
  uLongf size = compressBound(raw.size());
  Bytes out(size);
  compress2(out.data(), &size, raw.data(), raw.size(), level);
  out.resize(size);
  return out;
}

Bytes Inputs(const std::string& kind, size_t size) {
  Bytes b(size);
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  const char* words[] = {"BT ",        "/F1 12 Tf ", "ET ", "0 0 1 rg ",      "100.5 200 Td ",
                         "(text) Tj ", "q ",         "Q ",  "1 0 0 1 0 0 cm "};
  for (size_t i = 0; i < size;) {
    if (kind == "text") {
      for (const char* w = words[(next() >> 16) % 9]; *w && i < size; ++w) b[i++] = *w;
    } else if (kind == "image") {
      b[i] = static_cast<unsigned char>((i % 1024) / 4 + ((next() >> 20) & 3));
      ++i;
    } else {
      b[i++] = static_cast<unsigned char>(next() >> 24);
    }
  }
  return b;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

}  // namespace

int main() {
  const size_t kSize = 16 << 20;
#if defined(PVX_SANITIZED_BUILD)
  printf("sanitizer build: configure with -DLUMI_SANITIZE=OFF for real figures\n");
#endif
  printf("%-8s %5s %12s %12s %8s\n", "input", "level", "ours MB/s", "zlib MB/s", "ratio");
  for (const char* kind : {"text", "image", "random"}) {
    Bytes raw = Inputs(kind, kSize);
    for (int level : {1, 6, 9}) {
      Bytes packed = Compress(raw, level);
      const int rounds = 3;
      auto t0 = std::chrono::steady_clock::now();
      for (int r = 0; r < rounds; ++r) {
        MemorySource source(packed.data(), static_cast<int>(packed.size()));
        FlateDecoder decoder(&source, 1, 1, 1, 8);
        unsigned char* buffer = new unsigned char[kSize + 16];
        int n = decoder.ReadAll(buffer, kSize + 16);
        if (n != static_cast<int>(kSize)) {
          printf("decode error on %s level %d\n", kind, level);
          return 1;
        }
        delete[] buffer;
      }
      auto t1 = std::chrono::steady_clock::now();
      Bytes out(kSize);
      for (int r = 0; r < rounds; ++r) {
        uLongf size = kSize;
        uncompress(out.data(), &size, packed.data(), packed.size());
      }
      auto t2 = std::chrono::steady_clock::now();
      double mb = rounds * kSize / 1e6;
      double ours = mb / Seconds(t1 - t0), theirs = mb / Seconds(t2 - t1);
      printf("%-8s %5d %12.1f %12.1f %8.2f\n", kind, level, ours, theirs, ours / theirs);
    }
  }
  return 0;
}
