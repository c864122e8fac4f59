// Our arithmetic coder against jbig-kit's. Its streams carry a 0x00 after
// every 0xFF and drop trailing zero bytes; ours do neither. Our lowest-layer
// context bit b is bit 9 - b of the standard's numbering.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

extern "C" {
#include <jbig.h>
#include <jbig_ar.h>
}

#include "Coder.h"
#include "DiffLayer.h"
#include "KnownVectors.h"
#include "LowestLayer.h"
#include "Prediction.h"
#include "Reduce.h"
#include "TestPlanes.h"

namespace {

using jbig_test::Pattern;
using jbig_test::TestPlane;

// A context number only selects an adaptive state. Renumbering the contexts one to one therefore
// leaves the coded bytes unchanged, which is why streams made under two numberings can be
// compared.
struct Symbol {
  int cx;  // in the standard's numbering
  int pixel;
};

void Collect(int byte, void* file) {
  static_cast<std::vector<uint8_t>*>(file)->push_back(static_cast<uint8_t>(byte));
}

std::vector<uint8_t> KitEncode(const std::vector<Symbol>& symbols) {
  std::vector<uint8_t> out;
  auto s = std::make_unique<jbg_arenc_state>();
  // The 0 asks for cleared context states instead of reused ones. The byte callback and its target
  // must be in place before the first symbol, as coding may put bytes out at once.
  arith_encode_init(s.get(), 0);
  s->byte_out = Collect;
  s->file = &out;
  for (const Symbol& sym : symbols) arith_encode(s.get(), sym.cx, sym.pixel);
  arith_encode_flush(s.get());
  return out;
}

std::vector<uint8_t> Unstuff(const std::vector<uint8_t>& in) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < in.size(); ++i) {
    out.push_back(in[i]);
    // Just one zero is dropped after each 0xFF: FF 00 00 becomes FF 00, keeping the second zero as
    // data.
    if (in[i] == 0xFF && i + 1 < in.size() && in[i + 1] == 0x00) ++i;
  }
  return out;
}

std::vector<uint8_t> Stuff(const std::vector<uint8_t>& in) {
  std::vector<uint8_t> out;
  for (uint8_t b : in) {
    out.push_back(b);
    if (b == 0xFF) out.push_back(0x00);
  }
  // A 0xFF followed by a non-zero byte is a marker, not a stuffed data byte. It tells jbig-kit's
  // decoder that the data ends here, so it can go on with zeros instead of asking for more input.
  out.push_back(0xFF);
  out.push_back(0x02);
  return out;
}

// Ours equals jbig-kit's once unstuffed, up to the trailing zero bytes that
// jbig-kit leaves out.
void ExpectSameBytes(const std::vector<uint8_t>& ours, const std::vector<uint8_t>& kit) {
  const std::vector<uint8_t> plain = Unstuff(kit);
  // The length is checked first so that the loop below does not index past the end of ours.
  ASSERT_GE(ours.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(ours[i], plain[i]) << "byte " << i;
  for (size_t i = plain.size(); i < ours.size(); ++i) ASSERT_EQ(ours[i], 0) << "byte " << i;
}

// The other direction of the check: jbig-kit must read our bytes back to the same pixels under the
// same contexts. The read pointers are set before the first decode, and the stuffed copy must
// outlive the loop because the decoder only points into it.
void ExpectKitDecodes(const std::vector<uint8_t>& ours, const std::vector<Symbol>& symbols) {
  std::vector<uint8_t> stream = Stuff(ours);
  auto d = std::make_unique<jbg_ardec_state>();
  arith_decode_init(d.get(), 0);
  d->pscd_ptr = stream.data();
  d->pscd_end = stream.data() + stream.size();
  for (size_t i = 0; i < symbols.size(); ++i) {
    const int pixel = arith_decode(d.get(), symbols[i].cx);
    ASSERT_EQ(pixel, symbols[i].pixel) << "symbol " << i;
  }
}

// Swaps bit b with bit 9 - b. The typical-line context 668 is 1010011100 in binary and becomes
// 0011100101, or 0x0E5. Applying it twice gives the number back.
int Reverse10(int cx) {
  int r = 0;
  for (int b = 0; b < 10; ++b) r |= ((cx >> b) & 1) << (9 - b);
  return r;
}

// White above the image and to both sides. Lines below the image are not handled here: the
// template does not look down, and HighPixel adds that case for the differential layer.
int Pixel(const TestPlane& p, int y, int x) {
  if (y < 0 || x < 0 || x >= p.width()) return 0;
  return p.Pixel(y, x);
}

// The lowest layer's symbols taken straight from the template, in the
// standard's numbering (or in ours with `reverse` false).
std::vector<Symbol> LowestSymbols(TestPlane& p, bool reverse = true) {
  std::vector<Symbol> symbols;
  const int stride = p.bytesPerLine();
  const uint8_t* rows = p.Rows().data();
  for (int y = 0; y < p.height(); ++y) {
    const uint8_t* row = rows + static_cast<size_t>(p.height() - 1 - y) * stride;
    // Rows are stored bottom first, so line y - 1 lies one stride after line y in memory. The
    // whole stride is compared, padding included, as the encoder does.
    const int typical = y >= 1 && std::equal(row, row + stride, row + stride);
    const auto number = [reverse](int cx) { return reverse ? Reverse10(cx) : cx; };
    symbols.push_back({number(jbig::kTypicalLineContext), typical});
    // A typical line adds its flag and no pixel symbols, but the lines below it still take their
    // contexts from its pixels.
    if (typical) continue;
    for (int x = 0; x < p.width(); ++x) {
      // All ten neighbours are read afresh for every pixel. The encoder slides its context along
      // instead, so a wrong shift, mask or starting value there shows up as a difference from this
      // list.
      const int cx = Pixel(p, y, x - 1) << 9 | Pixel(p, y, x - 2) << 8 |
                     Pixel(p, y - 1, x + 2) << 7 | Pixel(p, y - 1, x + 1) << 6 |
                     Pixel(p, y - 1, x) << 5 | Pixel(p, y - 1, x - 1) << 4 |
                     Pixel(p, y - 1, x - 2) << 3 | Pixel(p, y - 2, x + 1) << 2 |
                     Pixel(p, y - 2, x) << 1 | Pixel(p, y - 2, x - 1);
      symbols.push_back({number(cx), Pixel(p, y, x)});
    }
  }
  return symbols;
}

// Low pixels: white left, right and above the image; lines below the last
// read as the last.
int LowPixel(const TestPlane& low, int i, int k) {
  if (i < 0 || k < 0 || k >= low.width()) return 0;
  return low.Pixel(i < low.height() ? i : low.height() - 1, k);
}

int HighPixel(const TestPlane& high, int y, int x) {
  // Unlike the low plane, the high plane is white below its last line, so the second line of an
  // odd-height image's last pair reads white.
  if (y >= high.height()) return 0;
  return Pixel(high, y, x);
}

// The differential layer's symbols, pixel by pixel from its definition.
std::vector<Symbol> DiffSymbols(const TestPlane& high, const TestPlane& low) {
  std::vector<Symbol> symbols;
  for (int i = 0; i < low.height(); ++i) {
    std::vector<int> uniform(low.width(), -1);  // -1 none, else the colour
    for (int k = 0; k < low.width(); ++k) {
      int sum = 0;
      for (int di = -1; di <= 1; ++di)
        for (int dk = -1; dk <= 1; ++dk) sum += LowPixel(low, i + di, k + dk);
      // Nine neighbours of one colour sum to 0 or 9, and dividing by 9 gives the colour. Since
      // pixels beside the image are white, a low pixel in the first or last column cannot be
      // uniform black.
      if (sum == 0 || sum == 9) uniform[k] = sum / 9;
    }
    bool typical = true;
    for (int k = 0; k < low.width(); ++k) {
      if (uniform[k] < 0) continue;
      for (int y = 2 * i; y < 2 * i + 2; ++y)
        for (int x = 2 * k; x < 2 * k + 2; ++x)
          if (HighPixel(high, y, x) != uniform[k]) typical = false;
    }
    // The sense is opposite to the lowest layer's flag: here 0 means typical, there 1 does.
    symbols.push_back({jbig::kTypicalPairContext, typical ? 0 : 1});
    for (int y = 2 * i; y < 2 * i + 2 && y < high.height(); ++y) {
      for (int x = 0; x < high.width(); ++x) {
        // Skipped pixels are left out of the symbols, yet later contexts still read their colours.
        if (typical && uniform[x / 2] >= 0) continue;
        const int odd = x & 1;
        // Picks the two low columns nearest to x: x = 6 gives k = 3 and uses columns 2 and 3, x =
        // 7 gives k = 4 and uses columns 3 and 4.
        const int k = x / 2 + odd;
        const int cx = (y & 1) << 11 | odd << 10 | LowPixel(low, y / 2 + 1, k) << 9 |
                       LowPixel(low, y / 2 + 1, k - 1) << 8 | LowPixel(low, y / 2, k) << 7 |
                       LowPixel(low, y / 2, k - 1) << 6 | HighPixel(high, y, x - 1) << 5 |
                       HighPixel(high, y, x - 2) << 4 | HighPixel(high, y - 1, x + 1) << 3 |
                       HighPixel(high, y - 1, x) << 2 | HighPixel(high, y - 1, x - 1) << 1 |
                       HighPixel(high, y - 2, x);
        symbols.push_back({cx, HighPixel(high, y, x)});
      }
    }
  }
  return symbols;
}

TEST(CrossCheck, TypicalFlagContextIsTheStandardOne) {
  EXPECT_EQ(Reverse10(jbig::kTypicalLineContext), 0x0E5);
}

TEST(CrossCheck, CoderMatchesOnSymbolSequences) {
  // Many contexts or few, even or very skewed pixels: between them the runs
  // visit every probability state.
  bool visited[jbig::kStateCount] = {};
  // With 3 contexts each one gets about 20000 symbols, enough to go far into the skewed states;
  // with 4096 each gets about 15 and stays near the start.
  const int contextCounts[] = {4096, 64, 3};
  // Odds of 2 give even pixels, while 1 << 30 makes the rarer value practically absent.
  const int lpsOdds[] = {2, 5, 40, 2000, 1 << 30};
  uint32_t seed = 0;
  for (int contexts : contextCounts) {
    for (int odds : lpsOdds) {
      std::mt19937 random(++seed);
      std::vector<Symbol> symbols(60000);
      for (Symbol& s : symbols) {
        s.cx = random() % contexts;
        s.pixel = (random() % odds == 0) ^ (s.cx & 1);
      }
      auto state = std::make_unique<jbig::CoderState>();
      std::vector<uint8_t> ours(1 << 17);
      jbig::StartEncoder(*state, ours.data(), static_cast<uint32_t>(ours.size()));
      {
        jbig::ArithEncoder enc(*state);
        for (const Symbol& s : symbols) {
          // The state is noted before Code, which may move it on.
          visited[state->st[s.cx]] = true;
          enc.Code(s.cx, s.pixel);
        }
      }
      ASSERT_TRUE(jbig::FlushEncoder(*state));
      ours.resize(jbig::EncodedSize(*state));
      SCOPED_TRACE(std::to_string(contexts) + " contexts, odds " + std::to_string(odds));
      ExpectSameBytes(ours, KitEncode(symbols));
      ExpectKitDecodes(ours, symbols);
    }
  }
  // Checked once after all fifteen runs, since no single run has to reach every state.
  for (int i = 0; i < jbig::kStateCount; ++i) EXPECT_TRUE(visited[i]) << "state " << i;
}

TEST(CrossCheck, LowestLayerMatchesTheStandardTemplate) {
  // Widths 13 and 333 end inside a byte, 64 and 1000 on a byte boundary, and 1 x 1 has almost only
  // margins for its context.
  const std::pair<int, int> sizes[] = {{1, 1}, {13, 7}, {64, 64}, {333, 201}, {1000, 300}};
  for (Pattern pattern :
       {Pattern::White, Pattern::Black, Pattern::Random, Pattern::Scanned, Pattern::Checker}) {
    for (const auto& size : sizes) {
      TestPlane plane(size.first, size.second);
      plane.Fill(pattern, size.first ^ size.second);
      const std::vector<uint8_t> ours = jbig_test::EncodeLowestLayer(plane);
      const std::vector<Symbol> symbols = LowestSymbols(plane);
      SCOPED_TRACE(jbig_test::PatternName(pattern) + " " + std::to_string(size.first));
      ExpectSameBytes(ours, KitEncode(symbols));
      ExpectKitDecodes(ours, symbols);
    }
  }
}

}  // namespace

namespace {

TEST(CrossCheck, TwoLayerStreamMatchesTheLayersDefinition) {
  const std::pair<int, int> sizes[] = {{1, 1}, {5, 3}, {8, 5}, {64, 64}, {301, 211}};
  for (Pattern pattern : {Pattern::White, Pattern::Black, Pattern::Random, Pattern::Scanned,
                          Pattern::Checker, Pattern::Dots}) {
    for (const auto& size : sizes) {
      TestPlane high(size.first, size.second);
      high.Fill(pattern, size.first * size.second);
      TestPlane low((size.first + 1) / 2, (size.second + 1) / 2);
      ASSERT_TRUE(jbig::Reduce(high.View(), low.View()));

      auto state = std::make_unique<jbig::CoderState>();
      // Three times the raw rows leaves room for patterns that grow when coded, and the 64 bytes
      // cover the smallest pictures.
      std::vector<uint8_t> ours(high.Rows().size() * 3 + 64);
      jbig::StartEncoder(*state, ours.data(), static_cast<uint32_t>(ours.size()));
      jbig::EncodeLowest(*state, low.View());
      jbig::EncodeDiff(*state, high.View(), low.View());
      ASSERT_TRUE(jbig::FlushEncoder(*state));
      ours.resize(jbig::EncodedSize(*state));

      // Our own numbering is needed here. Both layers share one context table, and lowest-layer
      // contexts 0 to 1023 are also differential contexts; reversing only the first layer's bits
      // would hand the second layer the wrong adapted states.
      std::vector<Symbol> symbols = LowestSymbols(low, false);
      const std::vector<Symbol> diff = DiffSymbols(high, low);
      // The differential symbols must follow the lowest layer's, as the coder runs through both
      // without a reset.
      symbols.insert(symbols.end(), diff.begin(), diff.end());
      SCOPED_TRACE(jbig_test::PatternName(pattern) + " " + std::to_string(size.first) + "x" +
                   std::to_string(size.second));
      ExpectSameBytes(ours, KitEncode(symbols));
      ExpectKitDecodes(ours, symbols);
    }
  }
}

// Each stored stream is checked twice: jbig-kit must produce it up to trailing zeros, and our
// encoder must produce it exactly. Tests that rely on the vectors alone thus rest on an
// independent coder.
TEST(CrossCheck, KnownVectorsAreJbigKits) {
  for (const auto& v : jbig_test::KnownVectors()) {
    TestPlane plane(v.width, v.height);
    for (const auto& p : v.black) plane.Set(p.first, p.second, 1);
    SCOPED_TRACE(v.name);
    ExpectSameBytes(v.stream, KitEncode(LowestSymbols(plane)));
    EXPECT_EQ(jbig_test::EncodeLowestLayer(plane), v.stream);
  }
}

// Block version of Collect: the full encoder delivers runs of bytes, the bare arithmetic coder
// single ones.
void CollectBlock(unsigned char* start, size_t length, void* file) {
  auto* out = static_cast<std::vector<uint8_t>*>(file);
  out->insert(out->end(), start, start + length);
}

// jbig-kit writes its deterministic-prediction table into the image header
// when asked to send it (the standard's byte layout, behind the 20-byte
// header): ours is the standard's default table.
TEST(CrossCheck, DeterministicTableIsTheStandardDefault) {
  // A blank picture is enough, as only the table in the header is compared.
  std::vector<uint8_t> image(16 * 16 / 8, 0);
  unsigned char* planes[1] = {image.data()};
  std::vector<uint8_t> out;
  jbg_enc_state s;
  jbg_enc_init(&s, 16, 16, 1, planes, CollectBlock, &out);
  // The prediction table concerns differential layers, so the stream needs one.
  jbg_enc_layers(&s, 1);
  jbg_enc_options(&s, -1, JBG_TPDON | JBG_TPBON | JBG_DPON | JBG_DPPRIV, 16, 0, 0);
  jbg_enc_out(&s);
  jbg_enc_free(&s);
  // The stream must reach past the header and the 1728 table bytes before std::equal reads them.
  ASSERT_GE(out.size(), 20u + sizeof jbig::kDeterministicTable);
  EXPECT_TRUE(std::equal(std::begin(jbig::kDeterministicTable), std::end(jbig::kDeterministicTable),
                         out.begin() + 20));
}

// jbig-kit's half-size layer of a picture (the standard's reduction, from
// the top line down), read back from a two-layer stream of its own.
TestPlane KitHalfOf(const TestPlane& high) {
  const int w = high.width(), h = high.height(), bpl = (w + 7) / 8;
  std::vector<uint8_t> image(static_cast<size_t>(bpl) * h, 0);
  // Repacks the picture top-down with the leftmost pixel in the high bit, as jbig-kit takes it.
  // Column 10 sets 0x20 in the row's second byte.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (high.Pixel(y, x)) image[y * bpl + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  unsigned char* planes[1] = {image.data()};
  std::vector<uint8_t> stream;
  jbg_enc_state s;
  jbg_enc_init(&s, w, h, 1, planes, CollectBlock, &stream);
  jbg_enc_layers(&s, 1);
  jbg_enc_options(&s, -1, JBG_TPDON | JBG_TPBON | JBG_DPON, h, 0, 0);
  jbg_enc_out(&s);
  jbg_enc_free(&s);
  jbg_dec_state d;
  jbg_dec_init(&d);
  // The limit must be set before any data goes in. Decoding then ends with JBG_EOK_INTR rather
  // than JBG_EOK, and the image held is the half-size one.
  jbg_dec_maxsize(&d, (w + 1) / 2, (h + 1) / 2);  // stop after the lowest layer
  size_t used = 0;
  // EXPECT is used throughout because ASSERT needs a function returning void. A failure does not
  // stop the function, so the copy loop below is bounded by both sizes.
  EXPECT_EQ(jbg_dec_in(&d, stream.data(), stream.size(), &used), JBG_EOK_INTR);
  const int lw = static_cast<int>(jbg_dec_getwidth(&d)),
            lh = static_cast<int>(jbg_dec_getheight(&d));
  TestPlane low((w + 1) / 2, (h + 1) / 2);
  EXPECT_EQ(lw, low.width());
  EXPECT_EQ(lh, low.height());
  const unsigned char* rows = jbg_dec_getimage(&d, 0);
  const int lbpl = (lw + 7) / 8;
  for (int y = 0; y < lh && y < low.height(); ++y)
    for (int x = 0; x < lw && x < low.width(); ++x)
      low.Set(y, x, (rows[y * lbpl + x / 8] >> (7 - x % 8)) & 1);
  // The pixels are already copied into `low`; `rows` points into memory that this call releases.
  jbg_dec_free(&d);
  return low;
}

// Over the standard's reduction, our deterministic prediction never
// predicts a wrong pixel, and it predicts a good share of them.
TEST(CrossCheck, DeterministicPredictionHoldsOverTheStandardsReduction) {
  for (Pattern pattern : {Pattern::Random, Pattern::Scanned, Pattern::Dots, Pattern::Checker}) {
    for (auto size : {std::make_pair(33, 17), std::make_pair(300, 201), std::make_pair(641, 480)}) {
      TestPlane high(size.first, size.second);
      high.Fill(pattern, size.first + size.second);
      // The low plane comes from jbig-kit because the table holds for the standard's top-down
      // reduction, while jbig::Reduce takes rows from the bottom.
      TestPlane low = KitHalfOf(high);
      SCOPED_TRACE(jbig_test::PatternName(pattern) + " " + std::to_string(size.first));
      std::vector<uint8_t> dp(high.width());
      long predicted = 0;
      for (int y = 0; y < high.height(); ++y) {
        // Lines are predicted one by one from the finished high plane, so an earlier wrong
        // prediction could not spread into later ones.
        ASSERT_TRUE(jbig::DeterministicPrediction(high.View(), low.View(), y, dp.data()));
        for (int x = 0; x < high.width(); ++x) {
          if (dp[x] == jbig::kNotPredicted) continue;
          ++predicted;
          ASSERT_EQ(dp[x], high.Pixel(y, x)) << "line " << y << " column " << x;
        }
      }
      // At least one pixel in twenty must be predicted, more than 3015 of the 60300 in the 300 x
      // 201 picture. Otherwise a table that predicts nothing would pass. The checker pattern is
      // held only to correctness.
      if (pattern != Pattern::Checker) {
        EXPECT_GT(predicted, static_cast<long>(high.width()) * high.height() / 20);
      }
    }
  }
}

}  // namespace
