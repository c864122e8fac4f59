// Glyph bitmaps against FreeType's monochrome rendering of the same fonts
// (URW base 35, Bitstream Charter, fonts made for the tests): upright,
// transformed, at several sizes and resolutions, placed on the same origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "Fixtures.h"
#include "t1lib.h"

namespace {

// Two rasterizers may decide differently about pixels on an edge, so an exact match is not asked
// for.
const double kMinOverlap = 0.9;  // intersection over union

using Pixels = std::set<std::pair<int, int>>;  // (x, top edge y) of inked pixels

// One expected glyph with all that is needed to draw it again: font, code, size, resolutions and
// matrix.
struct Reference {
  std::string font;
  int code = 0;
  double size = 0, xDpi = 0, yDpi = 0;
  T1_TMATRIX matrix = {};
  bool clipped = false;
  int clip = 0;  // only rows whose top edge is at or above this
  Pixels pixels;
};

// Expects a hex digit in either case. Setting bit 0x20 turns 'B' into 'b', which gives 11.
int HexDigit(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// One line of glyphs.txt (see make_fixtures.py): rows in hex, leftmost pixel
// in the high bit.
bool ParseReference(const std::string& line, Reference* ref) {
  std::istringstream in(line);
  std::string clip, rows;
  int left = 0, top = 0, width = 0, height = 0;
  if (!(in >> ref->font >> ref->code >> ref->size >> ref->xDpi >> ref->yDpi >> ref->matrix.cxx >>
        ref->matrix.cyx >> ref->matrix.cxy >> ref->matrix.cyy >> clip >> left >> top >> width >>
        height >> rows)) {
    return false;
  }
  // A lone "-" in the clip field means that all rows are compared. In the rows field below it
  // means a blank glyph, which is a valid reference without pixels.
  ref->clipped = clip != "-";
  if (ref->clipped) ref->clip = std::stoi(clip);
  if (rows == "-") return true;
  std::istringstream rowsIn(rows);
  std::string row;
  for (int r = 0; std::getline(rowsIn, row, '/'); ++r) {
    for (int x = 0; x < width; ++x) {
      // Two hex digits hold eight pixels, high bit first. Pixel 10 comes from digits 2 and 3, and
      // is bit 7 - 2 = 5 of that byte.
      int byte = HexDigit(row[x / 8 * 2]) << 4 | HexDigit(row[x / 8 * 2 + 1]);
      if (byte >> (7 - x % 8) & 1) ref->pixels.insert({left + x, top - r});
    }
  }
  return true;
}

// The glyph's rows: leftmost pixel in bit 0, top row first.
Pixels GlyphPixels(const GLYPH& g) {
  Pixels pixels;
  if (!g.bits) return pixels;
  int width = g.metrics.rightSideBearing - g.metrics.leftSideBearing;
  int height = g.metrics.ascent - g.metrics.descent;
  int stride = (width + 7) / 8;
  for (int r = 0; r < height; ++r) {
    for (int x = 0; x < width; ++x) {
      if (g.bits[r * stride + x / 8] >> (x % 8) & 1) {
        // The ascent is the top edge of row 0, so row r has its top edge at ascent - r.
        // ParseReference counts down from top in the same way, which lets the two sets be compared
        // directly.
        pixels.insert({g.metrics.leftSideBearing + x, g.metrics.ascent - r});
      }
    }
  }
  return pixels;
}

// Used on both sides of a comparison, so that pixels below the limit count neither for nor against
// the overlap.
Pixels Clip(const Pixels& pixels, const Reference& ref) {
  if (!ref.clipped) return pixels;
  Pixels kept;
  for (const auto& p : pixels) {
    if (p.second >= ref.clip) kept.insert(p);
  }
  return kept;
}

double Overlap(const Pixels& a, const Pixels& b) {
  // Two blank glyphs match fully; without this line the division would be 0 / 0.
  if (a.empty() && b.empty()) return 1;
  size_t both = 0;
  for (const auto& p : a) both += b.count(p);
  // The pixels in common are in both sizes, so they are taken off once. Sets of 100 and 95 with 90
  // in common give 90 / 105, about 0.86, which is too low.
  return static_cast<double>(both) / static_cast<double>(a.size() + b.size() - both);
}

TEST(ReferenceGlyphsTest, OverlapFreeTypeRendering) {
  ASSERT_NE(T1_InitLib(6), nullptr);
  std::vector<std::string> lines = FixtureLines("glyphs.txt");
  ASSERT_GT(lines.size(), 1000u);
  std::map<std::string, int> ids;
  double worst = 1, sum = 0;
  std::string worstCase;
  int below = 0, accents = 0;
  for (const std::string& line : lines) {
    Reference ref;
    // The rows can make a line very long, so only its start goes into the message.
    ASSERT_TRUE(ParseReference(line, &ref)) << line.substr(0, 80);
    if (!ids.count(ref.font)) {
      ids[ref.font] = T1_AddFont(FixturePath(ref.font).c_str());
      ASSERT_EQ(T1_LoadFont(ids[ref.font]), 0) << ref.font;
    }
    // The resolution stays set between calls, so each reference sets its own before drawing.
    ASSERT_EQ(T1_SetDeviceResolutions(ref.xDpi, ref.yDpi), 0);
    GLYPH* g = T1_SetChar(ids[ref.font], static_cast<char>(ref.code), ref.size, &ref.matrix);
    std::ostringstream name;
    name << ref.font << " code " << ref.code << " at " << ref.size << " pt, " << ref.xDpi << "x"
         << ref.yDpi << " dpi, matrix " << ref.matrix.cxx << " " << ref.matrix.cyx << " "
         << ref.matrix.cxy << " " << ref.matrix.cyy;
    ASSERT_NE(g, nullptr) << name.str();
    // The pixels are copied out of the glyph record here, before the next T1_SetChar replaces it.
    Pixels ours = Clip(GlyphPixels(*g), ref), theirs = Clip(ref.pixels, ref);
    if (ref.clipped) {
      ++accents;
      // Overlap gives 1 for two empty sets, so a reference with nothing left above the clip line
      // would pass unnoticed.
      EXPECT_GT(theirs.size(), 10u) << name.str() << ": the accent is missing";
    }
    double overlap = Overlap(ours, theirs);
    sum += overlap;
    // The comma joins both assignments under the one condition, so the name always belongs to the
    // worst value.
    if (overlap < worst) worst = overlap, worstCase = name.str();
    if (overlap < kMinOverlap) {
      ++below;
      // Records the failure without stopping, so the remaining glyphs are still compared and the
      // summary covers them all.
      ADD_FAILURE() << name.str() << (ref.clipped ? " (accent)" : "") << ": overlap " << overlap
                    << ", " << ours.size() << " pixels against " << theirs.size();
    }
  }
  // Makes sure that the clipped cases were really in the list.
  EXPECT_GT(accents, 50);
  printf("%zu glyphs: overlap mean %.4f, worst %.4f (%s), %d below %.2f\n", lines.size(),
         sum / lines.size(), worst, worstCase.c_str(), below, kMinOverlap);
  T1_CloseLib();
}

}  // namespace
