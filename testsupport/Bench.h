// Helpers of the benchmark programs (never linked into a deliverable):
// best-of timing, run in turns against a reference, the rows of the table
// that tools/bench prints, and the input files that the native benchmarks
// hand to the Windows build.
#pragma once

#include <stdio.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

using Bytes = std::vector<unsigned char>;

inline double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Seconds of the fastest of `rounds` runs.
template <class F>
double BestOf(int rounds, F run) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const double s = Seconds(std::chrono::steady_clock::now() - start);
    if (s < best) best = s;
  }
  return best;
}

// The fastest run of each, taken in turns so that a busy machine slows both
// alike.
template <class A, class B>
void BestOfBoth(int rounds, A ours, B reference, double* oursSeconds, double* referenceSeconds) {
  *oursSeconds = *referenceSeconds = 1e30;
  for (int i = 0; i < rounds; ++i) {
    double a = BestOf(1, ours), b = BestOf(1, reference);
    if (a < *oursSeconds) *oursSeconds = a;
    if (b < *referenceSeconds) *referenceSeconds = b;
  }
}

inline std::string Format(const char* format, double value) {
  char text[64];
  snprintf(text, sizeof text, format, value);
  return text;
}

// One row: | figure | ours | reference | ratio | (ratio: ours' speed over
// the reference's, above 1 when ours is faster).
inline void Row(const std::string& figure, const std::string& ours, const std::string& reference,
                const std::string& ratio) {
  printf("| %s | %s | %s | %s |\n", figure.c_str(), ours.c_str(), reference.c_str(), ratio.c_str());
  fflush(stdout);
}

inline std::string Ratio(double oursSeconds, double referenceSeconds) {
  return Format("%.2f", referenceSeconds / oursSeconds);
}

// Seconds as "12.3 ms".
inline std::string Ms(double seconds) { return Format("%.1f ms", seconds * 1000); }

// "--inputs DIR" on the command line: where the native benchmark writes its
// inputs, or where the Windows build reads them. Empty when not given.
inline std::string InputFolder(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--inputs") return std::string(argv[i + 1]) + "/";
  return std::string();
}

}  // namespace bench
