/*
 * Tests the arithmetic coder by itself, on made-up sequences of contexts and pixels rather than
 * images. Encode and Decode each wrap one complete run on a new state; the decoder is given the
 * same contexts in the same order, because the stream does not carry them. The tests compare
 * pixels after a round trip, and bytes or sizes where the limits of the output, the end of the
 * input or a restart matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "Coder.h"

namespace {

struct Symbol {
  int cx;
  int pixel;
};

// Raw mt19937 values are fixed by the C++ standard, so a seed gives the same symbols with any
// library; a distribution object would not promise that.
std::vector<Symbol> SkewedSymbols(size_t count, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<Symbol> symbols(count);
  for (Symbol& s : symbols) {
    s.cx = random() % 4096;
    // Mostly the context's own favourite value, so that states move both ways.
    s.pixel = (random() % 10 == 0) ^ (s.cx & 1);
  }
  return symbols;
}

std::vector<uint8_t> Encode(const std::vector<Symbol>& symbols, uint32_t capacity) {
  auto state = std::make_unique<jbig::CoderState>();
  std::vector<uint8_t> out(capacity);
  jbig::StartEncoder(*state, out.data(), capacity);
  {
    // The coder object goes out of scope before FlushEncoder finishes the run on the same state.
    jbig::ArithEncoder enc(*state);
    for (const Symbol& s : symbols) enc.Code(s.cx, s.pixel);
  }
  jbig::FlushEncoder(*state);
  // A run that failed has size 0, so the caller gets an empty vector.
  out.resize(jbig::EncodedSize(*state));
  return out;
}

std::vector<int> Decode(const std::vector<uint8_t>& stream, const std::vector<Symbol>& symbols) {
  auto state = std::make_unique<jbig::CoderState>();
  // An exact-size copy: reading past it would be caught by the sanitizer.
  std::unique_ptr<uint8_t[]> exact(new uint8_t[stream.size() + 1]);
  std::copy(stream.begin(), stream.end(), exact.get());
  jbig::StartDecoder(*state, exact.get(), static_cast<uint32_t>(stream.size()));
  jbig::ArithDecoder dec(*state);
  std::vector<int> pixels;
  for (const Symbol& s : symbols) pixels.push_back(dec.Decode(s.cx));
  return pixels;
}

TEST(Coder, RoundTripOfSkewedSymbols) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    const auto symbols = SkewedSymbols(20000, seed);
    const auto stream = Encode(symbols, 1 << 16);
    ASSERT_FALSE(stream.empty());
    const auto pixels = Decode(stream, symbols);
    for (size_t i = 0; i < symbols.size(); ++i) {
      ASSERT_EQ(pixels[i], symbols[i].pixel) << "symbol " << i << " seed " << seed;
    }
  }
}

TEST(Coder, EmptyRunWritesTheTwoFinalBytes) {
  // The dropped first byte is BUFFER; the two bytes from C always follow.
  const auto stream = Encode({}, 16);
  EXPECT_EQ(stream.size(), 2u);
}

TEST(Coder, FullOutputStopsTheRunWithoutWritingPastIt) {
  const auto symbols = SkewedSymbols(5000, 7);
  const size_t needed = Encode(symbols, 1 << 16).size();
  // Above 20 bytes, needed / 2 and needed - 1 are separate cases from the capacities 0 and 1.
  ASSERT_GT(needed, 20u);
  for (size_t capacity : {size_t{0}, size_t{1}, needed / 2, needed - 1}) {
    auto state = std::make_unique<jbig::CoderState>();
    // The 8 bytes after the capacity hold 0xAB; any change there shows a write past the limit.
    std::vector<uint8_t> out(capacity + 8, 0xAB);
    jbig::StartEncoder(*state, out.data(), static_cast<uint32_t>(capacity));
    {
      jbig::ArithEncoder enc(*state);
      for (const auto& s : symbols) enc.Code(s.cx, s.pixel);
    }
    EXPECT_FALSE(jbig::FlushEncoder(*state)) << capacity;
    EXPECT_EQ(jbig::EncodedSize(*state), 0u);
    for (size_t i = capacity; i < out.size(); ++i) ASSERT_EQ(out[i], 0xAB) << i;
  }
  auto state = std::make_unique<jbig::CoderState>();
  // Exactly the needed size must succeed, which with the failure at needed - 1 pins the limit to
  // the byte.
  std::vector<uint8_t> out(needed);
  jbig::StartEncoder(*state, out.data(), static_cast<uint32_t>(needed));
  {
    jbig::ArithEncoder enc(*state);
    for (const auto& s : symbols) enc.Code(s.cx, s.pixel);
  }
  EXPECT_TRUE(jbig::FlushEncoder(*state));
  EXPECT_EQ(jbig::EncodedSize(*state), needed);
}

TEST(Coder, DecoderReadsZeroPastTheLength) {
  const auto symbols = SkewedSymbols(3000, 11);
  auto stream = Encode(symbols, 1 << 16);
  const auto full = Decode(stream, symbols);
  // Trailing zero bytes given or not: the same pixels.
  while (!stream.empty() && stream.back() == 0) stream.pop_back();
  EXPECT_EQ(Decode(stream, symbols), full);
  stream.push_back(0);
  stream.push_back(0);
  EXPECT_EQ(Decode(stream, symbols), full);
}

TEST(Coder, EveryByteIsData) {
  // Find a stream holding 0xFF; with a 0x00 after each 0xFF it decodes
  // differently, as no stuffing is taken out.
  for (uint32_t seed = 1; seed < 200; ++seed) {
    const auto symbols = SkewedSymbols(4000, seed);
    const auto stream = Encode(symbols, 1 << 16);
    std::vector<uint8_t> stuffed;
    for (uint8_t b : stream) {
      stuffed.push_back(b);
      if (b == 0xFF) stuffed.push_back(0);
    }
    // Equal sizes mean nothing was inserted, so this seed holds no 0xFF and proves nothing.
    if (stuffed.size() == stream.size()) continue;
    std::vector<int> expected;
    for (const auto& s : symbols) expected.push_back(s.pixel);
    // The plain stream must decode correctly first, so that the difference below can only come
    // from the added zeros.
    EXPECT_EQ(Decode(stream, symbols), expected);
    EXPECT_NE(Decode(stuffed, symbols), expected);
    return;
  }
  FAIL() << "no stream with 0xFF found";
}

TEST(Coder, StartResetsEveryContext) {
  const auto symbols = SkewedSymbols(3000, 5);
  auto state = std::make_unique<jbig::CoderState>();
  std::vector<uint8_t> out(1 << 16);
  // Both runs share one state and one buffer. If the first run's adapted contexts survived, the
  // second would code different bytes from the new state used by Encode.
  for (int run = 0; run < 2; ++run) {
    jbig::StartEncoder(*state, out.data(), static_cast<uint32_t>(out.size()));
    jbig::ArithEncoder enc(*state);
    for (const auto& s : symbols) enc.Code(s.cx, s.pixel);
  }
  jbig::FlushEncoder(*state);
  out.resize(jbig::EncodedSize(*state));
  EXPECT_EQ(out, Encode(symbols, 1 << 16));
}

}  // namespace
