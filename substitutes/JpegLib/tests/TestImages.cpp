/*
 * Helpers that load fixtures, convert pictures to and from PNM, make synthetic rows and measure
 * how far two pictures differ. Samples travel as packed top-down rows in Pnm, so a parsed
 * reference, a generated pattern and a decoder's output can be compared byte by byte. Problems are
 * reported through the result, as an empty vector, false or -1, and it is the calling test that
 * has to check it.
 */
#include "TestImages.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "TestFiles.h"

namespace testimg {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  // The result is dropped on purpose of the interface: a file that cannot be read and an empty one
  // look the same to the caller.
  ReadFileBytes(path, &bytes);
  return bytes;
}

std::vector<std::string> FixtureNames() {
  std::vector<std::string> names;
  std::string line;
  for (uint8_t c : ReadBytes(std::string(kFixtures) + "index.txt")) {
    // A name is stored when its line feed arrives, so the last line needs one too. Carriage
    // returns are dropped and blank lines skipped.
    if (c == '\n') {
      if (!line.empty()) names.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += static_cast<char>(c);
    }
  }
  return names;
}

// Reads four fields split by white space: kind, width, height and largest value. Header comments
// are not understood. On false, pnm may already be partly filled, so it must not be used.
bool ParsePnm(const std::vector<uint8_t>& bytes, Pnm* pnm) {
  std::string fields[4];
  size_t pos = 0;
  for (std::string& field : fields) {
    while (pos < bytes.size() && std::isspace(bytes[pos])) ++pos;
    while (pos < bytes.size() && !std::isspace(bytes[pos]))
      field += static_cast<char>(bytes[pos++]);
  }
  ++pos;  // the single white-space byte before the samples
  if (fields[0] != "P5" && fields[0] != "P6") return false;
  pnm->components = fields[0] == "P5" ? 1 : 3;
  pnm->width = static_cast<uint32_t>(std::strtoul(fields[1].c_str(), nullptr, 10));
  pnm->height = static_cast<uint32_t>(std::strtoul(fields[2].c_str(), nullptr, 10));
  const size_t count = static_cast<size_t>(pnm->width) * pnm->height * pnm->components;
  // The position is checked before the subtraction, which would wrap for a header without samples.
  // The sample count has to match exactly: P6 at 13 x 7 needs 273 bytes, no more and no less.
  if (fields[3] != "255" || pos > bytes.size() || bytes.size() - pos != count) return false;
  pnm->samples.assign(bytes.begin() + pos, bytes.end());
  return true;
}

std::vector<uint8_t> FormatPnm(const Pnm& pnm) {
  char head[64];
  // Two ten-digit numbers make the longest header 29 characters, so 64 are enough.
  int n = std::snprintf(head, sizeof head, "%s\n%u %u\n255\n", pnm.components == 1 ? "P5" : "P6",
                        pnm.width, pnm.height);
  std::vector<uint8_t> bytes(head, head + n);
  bytes.insert(bytes.end(), pnm.samples.begin(), pnm.samples.end());
  return bytes;
}

Pnm Pattern(uint32_t width, uint32_t height, int components) {
  Pnm pnm;
  pnm.width = width;
  pnm.height = height;
  pnm.components = components;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      for (int c = 0; c < components; ++c) {
        // Opposite quarters of the picture are raised by 60, which puts a hard edge along both
        // middle lines.
        const int edge = ((x > width / 2) != (y > height / 2)) ? 60 : 0;
        // Red runs across, green down and blue along the diagonal; the divisors avoid a division
        // by zero for one-pixel sides. In a 5 x 5 picture, x = 4, y = 0 gives red 255 + 60 = 315,
        // cut to 255 below. There are three ramps, so components may be at most 3.
        const uint32_t ramps[3] = {x * 255 / (width > 1 ? width - 1 : 1),
                                   y * 255 / (height > 1 ? height - 1 : 1),
                                   (x + y) * 127 / (width + height > 2 ? width + height - 2 : 1)};
        const uint32_t v = ramps[c] + edge;
        pnm.samples.push_back(static_cast<uint8_t>(v > 255 ? 255 : v));
      }
  return pnm;
}

Difference Compare(const uint8_t* a, const uint8_t* b, size_t count) {
  Difference d;
  double sum = 0;
  for (size_t i = 0; i < count; ++i) {
    int diff = std::abs(a[i] - b[i]);
    if (diff > d.largest) d.largest = diff;
    sum += diff;
  }
  // An empty run has no mean, so it counts as 0.
  d.mean = count ? sum / count : 0;
  return d;
}

long FindFrameMarker(const std::vector<uint8_t>& jpeg, uint8_t* marker) {
  // Starts behind the two SOI bytes and hops from segment to segment, so frame-like bytes inside a
  // segment are not mistaken for a marker. A segment at 2 with length 16 leads to 2 + 2 + 16 = 20.
  // The walk ends at the first scan, and marker is written only when a frame is found.
  size_t pos = 2;
  while (pos + 4 <= jpeg.size() && jpeg[pos] == 0xFF) {
    const uint8_t m = jpeg[pos + 1];
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      *marker = m;
      return static_cast<long>(pos);
    }
    if (m == 0xDA) break;
    pos += 2 + ((jpeg[pos + 2] << 8) | jpeg[pos + 3]);
  }
  return -1;
}

}  // namespace testimg
