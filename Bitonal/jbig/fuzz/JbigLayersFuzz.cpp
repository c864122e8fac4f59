// Both JBIG layers in one decoder run: a lowest layer of half size, then
// the differential layer over it. Every picture decoded is coded again and
// must decode to the same pixels.
#include <string.h>

#include <vector>

#include "Coder.h"
#include "DiffLayer.h"
#include "FuzzInput.h"
#include "LowestLayer.h"
#include "Reduce.h"

namespace {

struct Picture {
  Picture(int w, int h) : bytesPerLine((w + 31) / 32 * 4), rows(size_t(bytesPerLine) * h + 1) {
    plane = jbig::Plane{rows.data(), w, h, bytesPerLine};
  }
  int bytesPerLine;
  std::vector<uint8_t> rows;
  jbig::Plane plane;
};

// Same pixels; padding bits right of the line do not count.
bool SamePixels(const jbig::Plane& a, const jbig::Plane& b) {
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const int mask = 0x80 >> (x & 7);
      if ((a.Line(y)[x >> 3] & mask) != (b.Line(y)[x >> 3] & mask)) return false;
    }
  }
  return true;
}

// Codes low (and high over it) in one run, decodes the stream again.
void CheckRoundTrip(const jbig::Plane& high, const jbig::Plane& low, bool withHigh) {
  static jbig::CoderState coder;
  std::vector<uint8_t> stream(size_t(high.bytesPerLine) * high.height * 2 + 4096);
  jbig::StartEncoder(coder, stream.data(), uint32_t(stream.size()));
  FUZZ_CHECK(jbig::EncodeLowest(coder, low));
  if (withHigh) FUZZ_CHECK(jbig::EncodeDiff(coder, high, low));
  FUZZ_CHECK(jbig::FlushEncoder(coder));
  Picture lowAgain(low.width, low.height), highAgain(high.width, high.height);
  jbig::StartDecoder(coder, stream.data(), jbig::EncodedSize(coder));
  jbig::DecodeLowest(coder, lowAgain.plane, 0, low.height);
  FUZZ_CHECK(SamePixels(low, lowAgain.plane));
  if (!withHigh) return;
  FUZZ_CHECK(jbig::DecodeDiff(coder, highAgain.plane, lowAgain.plane));
  FUZZ_CHECK(SamePixels(high, highAgain.plane));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  // Pictures up to 512 x 256 pixels keep each run short.
  const int width = 1 + in.Word() % 512;
  const int height = 1 + in.Word() % 256;
  const uint8_t mode = in.Byte();
  Picture high(width, height), low((width + 1) / 2, (height + 1) / 2);
  static jbig::CoderState coder;
  jbig::StartDecoder(coder, in.data(), uint32_t(in.size()));
  if (mode & 1) {
    // Lines decoded in two stretches, as a page decoded in parts.
    const int split = in.size() > 0 ? in.data()[0] % (low.plane.height + 1) : 0;
    jbig::DecodeLowest(coder, low.plane, 0, split);
    jbig::DecodeLowest(coder, low.plane, split, low.plane.height);
  } else {
    jbig::DecodeLowest(coder, low.plane, 0, low.plane.height);
  }
  FUZZ_CHECK(jbig::DecodeDiff(coder, high.plane, low.plane));
  if (mode & 2) {
    CheckRoundTrip(high.plane, low.plane, true);
  } else if (mode & 4) {
    // The reduction of the decoded picture as its own lowest layer.
    Picture reduced((width + 1) / 2, (height + 1) / 2);
    FUZZ_CHECK(jbig::Reduce(high.plane, reduced.plane));
    CheckRoundTrip(high.plane, reduced.plane, true);
  }
  return 0;
}
