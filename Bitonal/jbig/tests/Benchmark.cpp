// Prints encode and decode throughput of the codec on a scanned-looking A4
// page at 300 dpi, beside jbig-kit's pbmtojbg and jbgtopbm on the same page.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Coder.h"
#include "DiffLayer.h"
#include "LowestLayer.h"
#include "Reduce.h"
#include "TestPlanes.h"

namespace {

using Clock = std::chrono::steady_clock;
using jbig_test::TestPlane;

constexpr int kWidth = 2480;
constexpr int kHeight = 3508;
constexpr int kRounds = 5;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Report(const char* what, double seconds, size_t bytes) {
  const double pixels = static_cast<double>(kWidth) * kHeight;
  std::printf("%-34s %8.1f ms  %8.1f Mpixel/s  %8zu bytes\n", what, seconds * 1000,
              pixels / seconds / 1e6, bytes);
}

void WritePbm(TestPlane& page, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P4\n" << kWidth << " " << kHeight << "\n";
  const int rowBytes = (kWidth + 7) / 8;
  for (int y = 0; y < kHeight; ++y) {
    const uint8_t* row =
        page.Rows().data() + static_cast<size_t>(kHeight - 1 - y) * page.bytesPerLine();
    out.write(reinterpret_cast<const char*>(row), rowBytes);
  }
}

// Best wall time of a shell command over the rounds; negative on failure.
double TimeCommand(const std::string& command) {
  double best = 1e9;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    best = std::min(best, Seconds(start));
  }
  return best;
}

long FileSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? static_cast<long>(in.tellg()) : -1;
}

}  // namespace

int main() {
  TestPlane page(kWidth, kHeight);
  page.Fill(jbig_test::Pattern::Scanned, 2026);
  auto state = std::make_unique<jbig::CoderState>();
  std::vector<uint8_t> stream(page.Rows().size());

  double best = 1e9;
  uint32_t size = 0;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = Clock::now();
    jbig::StartEncoder(*state, stream.data(), static_cast<uint32_t>(stream.size()));
    jbig::EncodeLowest(*state, page.View());
    jbig::FlushEncoder(*state);
    best = std::min(best, Seconds(start));
    size = jbig::EncodedSize(*state);
  }
  std::printf("A4 page, %d x %d pixels, best of %d\n", kWidth, kHeight, kRounds);
  Report("lowest layer: encode", best, size);

  best = 1e9;
  for (int i = 0; i < kRounds; ++i) {
    TestPlane target(kWidth, kHeight);
    const auto start = Clock::now();
    jbig::StartDecoder(*state, stream.data(), size);
    jbig::DecodeLowest(*state, target.View(), 0, kHeight);
    best = std::min(best, Seconds(start));
  }
  Report("lowest layer: decode", best, size);

  TestPlane half((kWidth + 1) / 2, (kHeight + 1) / 2);
  best = 1e9;
  for (int i = 0; i < kRounds; ++i) {
    TestPlane fresh((kWidth + 1) / 2, (kHeight + 1) / 2);
    const auto start = Clock::now();
    jbig::StartEncoder(*state, stream.data(), static_cast<uint32_t>(stream.size()));
    jbig::Reduce(page.View(), fresh.View());
    jbig::EncodeLowest(*state, fresh.View());
    jbig::EncodeDiff(*state, page.View(), fresh.View());
    jbig::FlushEncoder(*state);
    best = std::min(best, Seconds(start));
    size = jbig::EncodedSize(*state);
    half = fresh;
  }
  Report("two layers: reduce + encode", best, size);

  best = 1e9;
  for (int i = 0; i < kRounds; ++i) {
    TestPlane low((kWidth + 1) / 2, (kHeight + 1) / 2);
    TestPlane high(kWidth, kHeight);
    const auto start = Clock::now();
    jbig::StartDecoder(*state, stream.data(), size);
    jbig::DecodeLowest(*state, low.View(), 0, low.height());
    jbig::DecodeDiff(*state, high.View(), low.View());
    best = std::min(best, Seconds(start));
  }
  Report("two layers: decode", best, size);

  const std::string dir = "/tmp/jbig_benchmark_" + std::to_string(getpid());
  std::system(("mkdir -p " + dir).c_str());
  const std::string pbm = dir + "/page.pbm";
  const std::string jbg = dir + "/page.jbg";
  WritePbm(page, pbm);
  const double kitEncode = TimeCommand("pbmtojbg -q " + pbm + " " + jbg);
  const double kitDecode = TimeCommand("jbgtopbm " + jbg + " " + dir + "/back.pbm");
  if (kitEncode < 0 || kitDecode < 0) {
    std::printf("jbig-kit tools (pbmtojbg, jbgtopbm) did not run\n");
  } else {
    const long kitSize = FileSize(jbg);
    Report("jbig-kit pbmtojbg (whole program)", kitEncode, static_cast<size_t>(kitSize));
    Report("jbig-kit jbgtopbm (whole program)", kitDecode, static_cast<size_t>(kitSize));
  }
  std::system(("rm -rf " + dir).c_str());
  return 0;
}
