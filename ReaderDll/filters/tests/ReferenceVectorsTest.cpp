// Streams made by outside encoders (Python's zlib, base64 and binascii, ghostscript's
// LZWEncode and RunLengthEncode) decode to their original bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Ascii85Decoder.h"
#include "AsciiHexDecoder.h"
#include "FlateDecoder.h"
#include "LzwDecoder.h"
#include "RunLengthDecoder.h"
#include "VectorFiles.h"

namespace {

// Only LZW uses the entry's parameter, as its EarlyChange. An unknown filter name gives null,
// which the caller turns into a test failure.
std::unique_ptr<FilterDecoder> MakeDecoder(const VectorEntry& v, FilterDecoder* source) {
  if (v.filter == "flate") return std::make_unique<FlateDecoder>(source, 1, 1, 1, 8);
  if (v.filter == "a85") return std::make_unique<Ascii85Decoder>(source);
  if (v.filter == "hex") return std::make_unique<AsciiHexDecoder>(source);
  if (v.filter == "lzw") return std::make_unique<LzwDecoder>(source, 1, 1, 1, 8, v.parameter);
  if (v.filter == "rl") return std::make_unique<RunLengthDecoder>(source);
  return nullptr;
}

TEST(ReferenceVectors, DecodeToTheOriginal) {
  std::vector<VectorEntry> entries = ReadVectorIndex();
  // A missing index file also gives an empty list, and without this check the loop would then pass
  // without decoding anything.
  ASSERT_FALSE(entries.empty()) << "no vectors in " << VectorFolder();
  for (const VectorEntry& v : entries) {
    Bytes raw, enc;
    ASSERT_TRUE(ReadFileBytes(VectorFolder() + v.name + ".raw", &raw)) << v.name;
    ASSERT_TRUE(ReadFileBytes(VectorFolder() + v.name + ".enc", &enc)) << v.name;
    MemorySource source(enc.data(), static_cast<int>(enc.size()));
    std::unique_ptr<FilterDecoder> decoder = MakeDecoder(v, &source);
    ASSERT_TRUE(decoder) << v.filter;
    // No size equals -2, so a count that DecodeAll leaves unset fails the comparison below.
    int count = -2;
    Bytes got = DecodeAll(decoder.get(), &count);
    EXPECT_EQ(count, static_cast<int>(raw.size())) << v.name;
    EXPECT_TRUE(got == raw) << v.name;
  }
}

// Cuts the text streams short and expects whatever comes out to match the start of the original,
// with no wrong bytes at the end.
TEST(ReferenceVectors, TruncatedFlateGivesAPrefix) {
  int checked = 0;
  for (const VectorEntry& v : ReadVectorIndex()) {
    if (v.filter != "flate" || v.name.find("_text_") == std::string::npos) continue;
    Bytes raw, enc;
    ASSERT_TRUE(ReadFileBytes(VectorFolder() + v.name + ".raw", &raw));
    ASSERT_TRUE(ReadFileBytes(VectorFolder() + v.name + ".enc", &enc));
    // A zlib stream ends in a 4-byte checksum, so dropping 5 bytes takes the checksum and one byte
    // of data. The subtraction is unsigned and needs streams of at least 5 bytes.
    for (size_t cut : {enc.size() / 3, enc.size() / 2, enc.size() - 5}) {
      MemorySource source(enc.data(), static_cast<int>(cut));
      FlateDecoder decoder(&source, 1, 1, 1, 8);
      Bytes got = DecodeAll(&decoder);
      // Must stop the test before std::equal, which reads as many bytes from raw as got holds.
      ASSERT_LE(got.size(), raw.size()) << v.name << " " << cut;
      EXPECT_TRUE(std::equal(got.begin(), got.end(), raw.begin())) << v.name << " " << cut;
      // Without the last byte of data only its few symbols are missing.
      if (cut == enc.size() - 5) {
        // The margin is added on the left because raw.size() - 4096 would wrap around for a small
        // original.
        EXPECT_GE(got.size() + 4096, raw.size()) << v.name;
      }
    }
    ++checked;
  }
  // Fails when no entry passes the filter and name test above, as the loop would then have checked
  // nothing.
  EXPECT_GT(checked, 0);
}

}  // namespace
