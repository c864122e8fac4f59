// Encode and decode times of the codec on a scanned-looking A4 page at 300
// dpi. Natively beside jbig-kit's library in process on the same page (one
// stripe, the three-line template, no adaptive-template moves, typical
// prediction; no deterministic prediction, which ours lacks); the Windows
// build times ours alone.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Bench.h"
#include "Coder.h"
#include "DiffLayer.h"
#include "LowestLayer.h"
#include "Reduce.h"
#include "TestPlanes.h"

#if defined(BENCH_REFERENCE)
extern "C" {
#include <jbig.h>
}
#endif

namespace {

using bench::Ms;
using jbig_test::TestPlane;

constexpr int kWidth = 2480;
constexpr int kHeight = 3508;
constexpr int kRounds = 7;

#if defined(BENCH_REFERENCE)
// jbig-kit hands over its output in pieces; `file` is the vector passed to jbg_enc_init, and each
// piece is appended in order.
void Collect(unsigned char* data, size_t length, void* file) {
  auto* out = static_cast<std::vector<unsigned char>*>(file);
  out->insert(out->end(), data, data + length);
}

// The page top-down, (width + 7) / 8 bytes a row, as jbig-kit takes it.
std::vector<unsigned char> Packed(TestPlane& page) {
  const int rowBytes = (kWidth + 7) / 8;
  std::vector<unsigned char> out(static_cast<size_t>(rowBytes) * kHeight);
  // The page stores its bottom row first, so output row 0 comes from stored row kHeight - 1. Only
  // the 310 bytes that hold pixels are copied, while the source offset uses the page's own row
  // length.
  for (int y = 0; y < kHeight; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * rowBytes],
                &page.Rows()[static_cast<size_t>(kHeight - 1 - y) * page.bytesPerLine()], rowBytes);
  return out;
}

std::vector<unsigned char> KitEncode(std::vector<unsigned char>& packed, int layers) {
  std::vector<unsigned char> stream;
  unsigned char* planes[1] = {packed.data()};
  jbg_enc_state s;
  jbg_enc_init(&s, kWidth, kHeight, 1, planes, Collect, &stream);
  jbg_enc_layers(&s, layers);
  // The stripe height is the full page height, which gives one stripe with or without a
  // differential layer. The order argument -1 keeps the library's default. Layers and options must
  // be set before jbg_enc_out writes the header and data.
  jbg_enc_options(&s, -1, layers ? JBG_TPBON | JBG_TPDON : JBG_TPBON, kHeight, 0, 0);
  jbg_enc_out(&s);
  jbg_enc_free(&s);
  return stream;
}

// Decodes a whole stream; true when it gives the packed page back.
bool KitDecode(std::vector<unsigned char>& stream, const std::vector<unsigned char>& packed) {
  jbg_dec_state d;
  jbg_dec_init(&d);
  size_t used = 0;
  const int rc = jbg_dec_in(&d, stream.data(), stream.size(), &used);
  // The size is compared first so that memcmp stays inside the decoded image. The result is taken
  // before jbg_dec_free releases that image.
  const bool same = rc == JBG_EOK && jbg_dec_getsize(&d) == packed.size() &&
                    std::memcmp(jbg_dec_getimage(&d, 0), packed.data(), packed.size()) == 0;
  jbg_dec_free(&d);
  return same;
}
#endif

}  // namespace

int main() {
  TestPlane page(kWidth, kHeight);
  page.Fill(jbig_test::Pattern::Scanned, 2026);
  auto state = std::make_unique<jbig::CoderState>();
  // Each stream gets as many bytes as the raw page. A run that did not fit would report size 0,
  // and the pixel check after decoding would then fail.
  std::vector<uint8_t> stream(page.Rows().size());
  std::vector<uint8_t> twoLayers(page.Rows().size());
  uint32_t size = 0, twoSize = 0;
  bool same = true;

  // StartEncoder resets the shared state, so every round codes the same stream. The size is read
  // after the flush, which writes the last bytes, and decodeLowest relies on it.
  auto encodeLowest = [&] {
    jbig::StartEncoder(*state, stream.data(), static_cast<uint32_t>(stream.size()));
    jbig::EncodeLowest(*state, page.View());
    jbig::FlushEncoder(*state);
    size = jbig::EncodedSize(*state);
  };
  // A decode makes its blank target; the last one is checked afterwards.
  std::unique_ptr<TestPlane> decoded;
  auto decodeLowest = [&] {
    // Decoding ORs black pixels in, so a target left from the round before would hide missing
    // ones. Making the new target is part of the measured time.
    decoded.reset(new TestPlane(kWidth, kHeight));
    jbig::StartDecoder(*state, stream.data(), size);
    jbig::DecodeLowest(*state, decoded->View(), 0, kHeight);
  };
  auto encodeTwo = [&] {
    // Reduce needs a blank low plane, hence a new one each round. The low layer is coded before
    // the differential one within a single run, so the second layer starts with the states the
    // first has adapted.
    TestPlane half((kWidth + 1) / 2, (kHeight + 1) / 2);
    jbig::StartEncoder(*state, twoLayers.data(), static_cast<uint32_t>(twoLayers.size()));
    jbig::Reduce(page.View(), half.View());
    jbig::EncodeLowest(*state, half.View());
    jbig::EncodeDiff(*state, page.View(), half.View());
    jbig::FlushEncoder(*state);
    twoSize = jbig::EncodedSize(*state);
  };
  auto decodeTwo = [&] {
    TestPlane low((kWidth + 1) / 2, (kHeight + 1) / 2);
    decoded.reset(new TestPlane(kWidth, kHeight));
    jbig::StartDecoder(*state, twoLayers.data(), twoSize);
    // The low plane must be complete before DecodeDiff, which takes its contexts and uniform
    // pixels from it. The decoder carries on in the same stream without a new start.
    jbig::DecodeLowest(*state, low.View(), 0, low.height());
    jbig::DecodeDiff(*state, decoded->View(), low.View());
  };
  // Looks at the last decoded page only, so it must run before another decode replaces `decoded`.
  // A failure sticks in `same`.
  auto check = [&] { same = same && decoded && decoded->SamePixels(page); };
  // One unmeasured run of each encoder fills both streams and their sizes.
  encodeLowest();
  encodeTwo();
  const std::string page300 = "A4 300 dpi page";

#if defined(BENCH_REFERENCE)
  std::vector<unsigned char> packed = Packed(page);
  std::vector<unsigned char> kitLowest = KitEncode(packed, 0);
  std::vector<unsigned char> kitTwo = KitEncode(packed, 1);
  bool kitSame = true;
  double a, b;
  bench::BestOfBoth(
      kRounds, encodeLowest, [&] { kitLowest = KitEncode(packed, 0); }, &a, &b);
  bench::Row("JBIG lowest layer encode, " + page300 + bench::Format(" (%.0f KB)", size / 1e3),
             Ms(a), "libjbig " + Ms(b) + bench::Format(" (%.0f KB)", kitLowest.size() / 1e3),
             bench::Ratio(a, b));
  // The jbig-kit call includes its comparison with the packed page; our page is compared
  // afterwards, outside the timing.
  bench::BestOfBoth(
      kRounds, decodeLowest, [&] { kitSame = kitSame && KitDecode(kitLowest, packed); }, &a, &b);
  check();
  bench::Row("JBIG lowest layer decode, " + page300, Ms(a), "libjbig " + Ms(b), bench::Ratio(a, b));
  bench::BestOfBoth(
      kRounds, encodeTwo, [&] { kitTwo = KitEncode(packed, 1); }, &a, &b);
  bench::Row("JBIG two layers reduce + encode, " + page300, Ms(a), "libjbig " + Ms(b),
             bench::Ratio(a, b));
  bench::BestOfBoth(
      kRounds, decodeTwo, [&] { kitSame = kitSame && KitDecode(kitTwo, packed); }, &a, &b);
  check();
  bench::Row("JBIG two layers decode, " + page300, Ms(a), "libjbig " + Ms(b), bench::Ratio(a, b));
  if (!kitSame) std::printf("jbig-kit did not give the page back\n");
#else
  bench::Row("JBIG lowest layer encode, " + page300, Ms(bench::BestOf(kRounds, encodeLowest)), "",
             "");
  bench::Row("JBIG lowest layer decode, " + page300, Ms(bench::BestOf(kRounds, decodeLowest)), "",
             "");
  check();
  bench::Row("JBIG two layers reduce + encode, " + page300, Ms(bench::BestOf(kRounds, encodeTwo)),
             "", "");
  bench::Row("JBIG two layers decode, " + page300, Ms(bench::BestOf(kRounds, decodeTwo)), "", "");
  check();
#endif
  if (!same) std::printf("our decoder did not give the page back\n");
  // The exit code follows our decoder alone; a jbig-kit mismatch is only printed.
  return same ? 0 : 1;
}
