// Damaged font files and programs: clear failures, no crashes, no hangs.
// (Run natively under AddressSanitizer and UndefinedBehaviorSanitizer.)
#include <gtest/gtest.h>

#include "CharString.h"
#include "Fixtures.h"
#include "Rasterizer.h"
#include "TestFiles.h"
#include "Type1Font.h"

namespace {

// A small fixed pseudo-random sequence.
class Random {
 public:
  // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
  explicit Random(uint32_t seed) : state_(seed) {}
  uint32_t Next(uint32_t bound) {
    // The unsigned arithmetic wraps at 32 bits by definition, which keeps the sanitizers quiet.
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so they are dropped before the
    // remainder is taken. bound must not be 0.
    return (state_ >> 8) % bound;
  }

 private:
  uint32_t state_;
};

std::vector<unsigned char> Fixture(const std::string& name) {
  std::vector<unsigned char> data;
  EXPECT_TRUE(ReadFileBytes(FixturePath(name), &data)) << name;
  return data;
}

// Runs and fills every encoded glyph (at most limit of them) at 30 pixels
// an em; returns how many rendered.
int RenderAll(const t1::Type1Font& font, int limit = 256) {
  t1::Affine m;
  m.xx = m.yy = 30;
  t1::Affine map = m.After({font.matrix[0], font.matrix[2], font.matrix[1], font.matrix[3],
                            font.matrix[4], font.matrix[5]});
  int rendered = 0;
  for (int code = 0; code < 256 && limit > 0; ++code) {
    const t1::Bytes* program = font.GlyphOfCode(static_cast<uint8_t>(code));
    if (!program) continue;
    // Counts each encoded glyph tried, including those whose program fails, so limit bounds the
    // work and not the successes.
    --limit;
    t1::GlyphProgram glyph;
    if (!t1::RunCharString(font, *program, false, &glyph)) continue;
    t1::Bitmap bitmap;
    // A blank glyph, such as a space, counts as rendered.
    if (t1::RenderOutline(glyph.outline, map, &bitmap) != t1::RenderResult::kTooLarge) ++rendered;
  }
  return rendered;
}

TEST(DamagedFontsTest, DamagedFilesDoNotParse) {
  std::vector<std::string> names = FixtureLines("damaged.txt");
  // Keeps the test from passing without checking anything if the list comes back empty.
  EXPECT_GE(names.size(), 10u);
  for (const std::string& name : names) {
    std::vector<unsigned char> data = Fixture(name);
    t1::Type1Font font;
    EXPECT_FALSE(t1::ParseType1Font(data.data(), data.size(), &font)) << name;
  }
}

// Every cut of a file either fails or gives a font whose glyphs run.
TEST(DamagedFontsTest, TruncatedFiles) {
  for (const char* name : {"urw/NimbusSans-Regular.t1", "urw/NimbusSans-Regular.pfb",
                           "made/NimbusSans-Regular.pfa", "made/made.pfb"}) {
    std::vector<unsigned char> data = Fixture(name);
    int parsed = 0;
    for (int i = 0; i < 150; ++i) {
      // The cuts run from 0 bytes to 149/150 of the file and never reach the whole, which is
      // parsed separately below.
      size_t size = data.size() * i / 150;
      std::vector<unsigned char> cut(data.begin(), data.begin() + size);
      t1::Type1Font font;
      if (t1::ParseType1Font(cut.data(), cut.size(), &font)) {
        ++parsed;
        // The count is ignored: what matters is that running the glyphs neither crashes nor hangs.
        RenderAll(font, 20);
      }
    }
    t1::Type1Font whole;
    ASSERT_TRUE(t1::ParseType1Font(data.data(), data.size(), &whole)) << name;
    // A cut near the end may still leave a usable font, but fewer than 20 of the 150 may do so.
    EXPECT_LT(parsed, 20) << name;
  }
}

TEST(DamagedFontsTest, FilesWithChangedBytes) {
  Random random(7);
  for (const char* name :
       {"made/made.pfb", "made/made-lenIV.pfa", "made/hostile.pfb", "made/charter-latin.t1"}) {
    std::vector<unsigned char> data = Fixture(name);
    for (int i = 0; i < 150; ++i) {
      std::vector<unsigned char> changed = data;
      // Changes one to six bytes a round, starting from an intact copy each time.
      for (int n = 1 + random.Next(6); n > 0; --n) {
        changed[random.Next(static_cast<uint32_t>(changed.size()))] =
            static_cast<unsigned char>(random.Next(256));
      }
      t1::Type1Font font;
      if (t1::ParseType1Font(changed.data(), changed.size(), &font)) RenderAll(font, 30);
    }
  }
}

// Changed bytes in the decrypted programs themselves reach the interpreter
// unfiltered.
TEST(DamagedFontsTest, GlyphProgramsWithChangedBytes) {
  Random random(11);
  for (const char* name : {"made/made.pfb", "made/charter-latin.t1"}) {
    std::vector<unsigned char> data = Fixture(name);
    t1::Type1Font original;
    ASSERT_TRUE(t1::ParseType1Font(data.data(), data.size(), &original)) << name;
    int intact = RenderAll(original);
    // Shows that the undamaged font really renders, so the rounds below start from working
    // programs.
    EXPECT_GT(intact, 10) << name;
    for (int i = 0; i < 200; ++i) {
      // A fresh copy for each round keeps damage from piling up. The pointers collected next lead
      // into this copy, whose containers must not change size while they are in use.
      t1::Type1Font font = original;
      std::vector<t1::Bytes*> programs;
      for (auto& entry : font.charStrings) programs.push_back(&entry.second);
      for (t1::Bytes& subr : font.subrs) programs.push_back(&subr);
      for (int n = 1 + random.Next(8); n > 0; --n) {
        t1::Bytes* program = programs[random.Next(static_cast<uint32_t>(programs.size()))];
        // An empty program has no byte to change, and Next(0) would divide by zero.
        if (program->empty()) continue;
        (*program)[random.Next(static_cast<uint32_t>(program->size()))] =
            static_cast<uint8_t>(random.Next(256));
      }
      RenderAll(font, 40);
    }
  }
}

}  // namespace
