/*
 * Codes a picture over its half-size version, two high lines for each low line. Low pixels whose 3
 * x 3 neighbourhood has one colour are marked uniform, and one flag per pair tells whether the
 * high pixels under them all have that colour; if so, they are left out of the stream. Encoder and
 * decoder must derive the same marks and contexts in the same pixel order, or everything after the
 * first difference decodes wrongly. Pairs run from the top down because the line rings carry
 * earlier lines forward.
 */
#include "DiffLayer.h"

#include <vector>

#include "LowestLayer.h"

namespace jbig {

namespace {

// Unpacked low lines i-1, i and i+1 for the pair of high lines 2i, 2i+1,
// with the uniform pixels of line i.
class LowWindow {
 public:
  explicit LowWindow(const Plane& low)
      : low_(low), ring_(3, low.width), uniform_(low.width + 1, 0) {}

  // Must be called with i = 0, 1, 2 and so on: each call unpacks only the line below and relies on
  // earlier calls for the other two. Above the top line is white; below the bottom line that line
  // is repeated.
  void Load(int i) {
    if (i == 0) {
      ring_.Clear(-1);
      Unpack(low_.Line(0), low_.width, ring_.Line(0));
    }
    const int below = i + 1 < low_.height ? i + 1 : low_.height - 1;
    ring_.Clear(i + 1);
    Unpack(low_.Line(below), low_.width, ring_.Line(i + 1));
    FindUniform(ring_.Line(i - 1), ring_.Line(i), ring_.Line(i + 1), low_.width, uniform_.data());
  }
  const uint8_t* Current(int i) { return ring_.Line(i); }
  const uint8_t* Below(int i) { return ring_.Line(i + 1); }
  const uint8_t* Uniform() const { return uniform_.data(); }

 private:
  const Plane& low_;
  LineRing ring_;
  std::vector<uint8_t> uniform_;
};

bool Acceptable(const Plane& high, const Plane& low) {
  return high.Valid() && low.Valid() && HalfSizeOf(high, low);
}

}  // namespace

bool HalfSizeOf(const Plane& high, const Plane& low) {
  return low.width == (high.width + 1) / 2 && low.height == (high.height + 1) / 2;
}

// Slides three column sums along the line: nine black pixels give 9 and mark 2, nine white give 0
// and mark 1, anything else gives 0. The marks are colour + 1. Columns -1 and lowWidth are read
// too; as LineRing margins they are white, so an edge pixel is never uniform black.
void FindUniform(const uint8_t* above, const uint8_t* current, const uint8_t* below, int lowWidth,
                 uint8_t* uniform) {
  auto column = [&](int k) { return above[k] + current[k] + below[k]; };
  int left = column(-1);
  int middle = column(0);
  for (int k = 0; k < lowWidth; ++k) {
    const int right = column(k + 1);
    const int sum = left + middle + right;
    uniform[k] = sum == 0 ? 1 : (sum == 9 ? 2 : 0);
    left = middle;
    middle = right;
  }
}

bool PairTypical(const uint8_t* uniform, int lowWidth, const uint8_t* first,
                 const uint8_t* second) {
  for (int k = 0; k < lowWidth; ++k) {
    if (!uniform[k]) continue;
    const int colour = uniform[k] - 1;
    // Low pixel 3 covers high pixels 6 and 7 of both lines; one mismatch makes the whole pair not
    // typical.
    const int x = 2 * k;
    if (first[x] != colour || first[x + 1] != colour || second[x] != colour ||
        second[x + 1] != colour) {
      return false;
    }
  }
  return true;
}

bool EncodeDiff(CoderState& s, const Plane& high, const Plane& low) {
  // Marking the run as failed makes the later flush report the refusal too.
  if (!Acceptable(high, low) || high.width > kMaxLineLength) FailEncoder(s);
  if (s.failed) return false;
  if (high.height == 0 || high.width == 0) return true;
  LowWindow window(low);
  // Four lines, because both lines of the pair are unpacked while the two above them are still
  // needed.
  LineRing lines(4, high.width);
  for (int i = 0; i < low.height && !s.failed; ++i) {
    const int y0 = 2 * i;
    window.Load(i);
    Unpack(high.Line(y0), high.width, lines.Line(y0));
    // At an odd height the missing second line stays white, so a uniform black low pixel there
    // makes the pair not typical.
    lines.Clear(y0 + 1);
    if (y0 + 1 < high.height) Unpack(high.Line(y0 + 1), high.width, lines.Line(y0 + 1));
    const uint8_t* uniform = window.Uniform();
    const int flag = PairTypical(uniform, low.width, lines.Line(y0), lines.Line(y0 + 1)) ? 0 : 1;
    ArithEncoder enc(s);
    enc.Code(kTypicalPairContext, flag);
    const uint8_t* lowCurrent = window.Current(i);
    const uint8_t* lowBelow = window.Below(i);
    for (int y = y0; y < y0 + 2 && y < high.height; ++y) {
      const uint8_t* current = lines.Line(y);
      const uint8_t* above = lines.Line(y - 1);
      const uint8_t* twoAbove = lines.Line(y - 2);
      for (int x = 0; x < high.width; ++x) {
        if (!flag && uniform[x >> 1]) continue;
        enc.Code(DiffContext(x, y & 1, lowCurrent, lowBelow, current, above, twoAbove), current[x]);
      }
    }
  }
  return !s.failed;
}

void DecodeDiffLine(CoderState& s, int flag, int parity, int length, const DiffLines& lines,
                    uint8_t* row) {
  ArithDecoder dec(s);
  for (int x = 0; x < length; ++x) {
    int pixel;
    if (!flag && lines.uniform[x >> 1]) {
      pixel = lines.uniform[x >> 1] - 1;
    } else {
      pixel = dec.Decode(DiffContext(x, parity, lines.lowCurrent, lines.lowBelow, lines.current,
                                     lines.above, lines.twoAbove));
    }
    // Only black pixels are stored, so both the row and the unpacked line must start out zero. The
    // unpacked line is updated at once because it feeds the contexts of the pixels that follow.
    if (pixel) {
      lines.current[x] = 1;
      SetPixel(row, x);
    }
  }
}

bool DecodeDiff(CoderState& s, const Plane& high, const Plane& low) {
  if (!Acceptable(high, low)) return false;
  const int length = static_cast<uint16_t>(high.width);
  if (high.height == 0 || length == 0) return true;
  LowWindow window(low);
  LineRing lines(4, high.width);
  int flag = 0;
  for (int y = 0; y < high.height; ++y) {
    const int i = y >> 1;
    if ((y & 1) == 0) {
      window.Load(i);
      // This decoder's scope must end before DecodeDiffLine opens its own: the registers return to
      // the state only on destruction, and two live copies would overwrite each other.
      ArithDecoder dec(s);
      flag = dec.Decode(kTypicalPairContext);
    }
    lines.Clear(y);
    const DiffLines rows{window.Current(i), window.Below(i),   window.Uniform(),
                         lines.Line(y),     lines.Line(y - 1), lines.Line(y - 2)};
    DecodeDiffLine(s, flag, y & 1, length, rows, high.Line(y));
  }
  return true;
}

}  // namespace jbig
