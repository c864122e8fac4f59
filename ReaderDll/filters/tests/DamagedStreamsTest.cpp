// Damaged and hostile streams: every decoder ends cleanly with bounded
// output.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Ascii85Decoder.h"
#include "AsciiHexDecoder.h"
#include "FlateDecoder.h"
#include "LzwDecoder.h"
#include "RunLengthDecoder.h"
#include "VectorFiles.h"

namespace {

using Factory = std::function<std::unique_ptr<FilterDecoder>(FilterDecoder*)>;

// The name labels failures; make builds a fresh decoder over the given source.
struct Named {
  const char* name;
  Factory make;
};

// BombsStopAtTheLimit picks entries 4 (a85) and 6 (rl) by position, so a new decoder belongs at
// the end.
const Named kDecoders[] = {
    {"flate", [](FilterDecoder* s) { return std::make_unique<FlateDecoder>(s, 1, 1, 1, 8); }},
    {"flate png", [](FilterDecoder* s) { return std::make_unique<FlateDecoder>(s, 15, 7, 3, 8); }},
    {"lzw", [](FilterDecoder* s) { return std::make_unique<LzwDecoder>(s, 1, 1, 1, 8, 1); }},
    {"lzw tiff", [](FilterDecoder* s) { return std::make_unique<LzwDecoder>(s, 2, 5, 1, 4, 0); }},
    {"a85", [](FilterDecoder* s) { return std::make_unique<Ascii85Decoder>(s); }},
    {"hex", [](FilterDecoder* s) { return std::make_unique<AsciiHexDecoder>(s); }},
    {"rl", [](FilterDecoder* s) { return std::make_unique<RunLengthDecoder>(s); }},
};

// The output limit is static, shared by all decoders, so the fixture saves the old value and puts
// it back after each test.
class LimitedOutput : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = FilterDecoder::OutputLimit();
    FilterDecoder::SetOutputLimit(kLimit);
  }
  void TearDown() override { FilterDecoder::SetOutputLimit(saved_); }
  static constexpr int kLimit = 1 << 20;
  int saved_ = 0;
};

// Every vector, with bytes flipped by a fixed pseudo-random sequence, through
// every decoder.
TEST_F(LimitedOutput, MutatedVectorsEndCleanly) {
  // A fixed seed damages the same bytes on every run, so a failure can be repeated.
  unsigned seed = 1;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  std::vector<VectorEntry> entries = ReadVectorIndex();
  ASSERT_FALSE(entries.empty()) << "no vectors in " << VectorFolder();
  for (const VectorEntry& v : entries) {
    Bytes enc;
    ASSERT_TRUE(ReadFileBytes(VectorFolder() + v.name + ".enc", &enc));
    // An empty stream has no byte to damage, and the modulo by its size below would divide by
    // zero.
    if (enc.empty() || enc.size() > 20000) continue;
    for (int round = 0; round < 4; ++round) {
      Bytes damaged = enc;
      // Rounds 0 to 3 make 1, 4, 7 and 10 changes. The XOR value lies in 1..255, so no single
      // change leaves its byte as it was.
      for (int k = 0; k < 1 + round * 3; ++k)
        damaged[(next() >> 8) % damaged.size()] ^=
            static_cast<unsigned char>(1 + (next() >> 24) % 255);
      for (const Named& d : kDecoders) {
        // The decoder reads through a pointer to source, so source is declared first and destroyed
        // last.
        MemorySource source(damaged.data(), static_cast<int>(damaged.size()));
        std::unique_ptr<FilterDecoder> decoder = d.make(&source);
        // -2 fails the check below if the count is not filled in.
        int count = -2;
        DecodeAll(decoder.get(), &count);
        EXPECT_GE(count, 0) << v.name << " " << d.name;
        EXPECT_LE(count, kLimit) << v.name << " " << d.name;
      }
    }
  }
}

TEST_F(LimitedOutput, BombsStopAtTheLimit) {
  Bytes rl;
  // 20000 pairs would give 2,560,000 bytes and the 300,000 characters below 1,200,000, both above
  // kLimit (1,048,576), so the count must equal the limit exactly.
  for (int i = 0; i < 20000; ++i) rl.insert(rl.end(), {129, 'r'});  // 128 bytes per pair
  Bytes a85(300000, 'z');                                           // 4 bytes per character
  for (const auto& bomb : {std::make_pair(&kDecoders[6], rl), std::make_pair(&kDecoders[4], a85)}) {
    MemorySource source(bomb.second.data(), static_cast<int>(bomb.second.size()));
    std::unique_ptr<FilterDecoder> decoder = bomb.first->make(&source);
    int count = 0;
    DecodeAll(decoder.get(), &count);
    EXPECT_EQ(count, kLimit) << bomb.first->name;
  }
}

// Runs without the fixture, under whatever limit is in force, so only the lower bound of the count
// is checked.
TEST(DamagedStreams, RandomBytesEndCleanly) {
  unsigned seed = 99;
  auto next = [&seed] { return seed = seed * 22695477u + 1u; };
  for (int round = 0; round < 200; ++round) {
    Bytes junk(1 + (next() >> 16) % 3000);
    for (unsigned char& b : junk) b = static_cast<unsigned char>(next() >> 24);
    // Random bytes seldom pass the zlib header check, so odd rounds supply a header to get the
    // flate decoders as far as the block data.
    if (round % 2) {
      junk[0] = 0x78;  // a valid zlib header in front
      if (junk.size() > 1) junk[1] = 0x9C;
    }
    for (const Named& d : kDecoders) {
      MemorySource source(junk.data(), static_cast<int>(junk.size()));
      std::unique_ptr<FilterDecoder> decoder = d.make(&source);
      int count = -2;
      DecodeAll(decoder.get(), &count);
      EXPECT_GE(count, 0) << d.name;
    }
  }
}

}  // namespace
