// GB2312 hanzi to Big5 and back: which do not come back, and why.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Convert.h"

namespace {

using Code = std::string;  // two bytes

Code ToBig5(Code gb) {
  hanconv::GbToBig5(reinterpret_cast<uint8_t*>(&gb[0]), 2);
  return gb;
}

Code ToGb(Code big5) {
  hanconv::Big5ToGb(reinterpret_cast<uint8_t*>(&big5[0]), 2);
  return big5;
}

// The GB2312 hanzi: rows 0xB0..0xF7, without the cells that code page 936
// gives to the private use area.
std::vector<Code> Gb2312Hanzi() {
  std::vector<Code> codes;
  for (int lead = 0xB0; lead <= 0xF7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const Code code = {static_cast<char>(lead), static_cast<char>(trail)};
      uint16_t unit[2];
      hanconv::GbToUtf16(code.c_str(), unit);
      if (unit[0] < 0xE000 || unit[0] > 0xF8FF) codes.push_back(code);
    }
  }
  return codes;
}

struct RoundTrip {
  std::set<Code> unmapped;  // no Big5 counterpart: back as the GB space
  std::set<Code> shared;    // another hanzi has the same traditional form
  std::set<Code> other;     // the traditional form is itself another hanzi
};

RoundTrip Classify(const std::vector<Code>& hanzi) {
  std::map<Code, std::set<Code>> sources;  // Big5 code -> GB codes onto it
  for (const Code& gb : hanzi) sources[ToBig5(gb)].insert(gb);

  RoundTrip trip;
  for (const Code& gb : hanzi) {
    const Code big5 = ToBig5(gb);
    const Code back = ToGb(big5);
    if (back == gb) continue;
    if (big5 == "\xA1\x40") {
      EXPECT_EQ("\xA1\xA1", back);
      trip.unmapped.insert(gb);
    } else if (sources[big5].size() > 1 && sources[big5].count(back)) {
      trip.shared.insert(gb);
    } else {
      trip.other.insert(gb);
    }
  }
  return trip;
}

TEST(RoundTrip, EveryHanziComesBackOrHasAReason) {
  const std::vector<Code> hanzi = Gb2312Hanzi();
  ASSERT_EQ(6763u, hanzi.size());
  const RoundTrip trip = Classify(hanzi);

  // Unmapped: 硷 (chemistry) and the radical 丨 have no Big5 code.
  EXPECT_TRUE(trip.unmapped.count("\xBC\xEF"));
  EXPECT_TRUE(trip.unmapped.count("\xD8\xAD"));
  // Shared: 着 and 著 both become 著 B5DB, which comes back as 著.
  EXPECT_TRUE(trip.shared.count("\xD7\xC5"));
  EXPECT_EQ("\xB5\xDB", ToBig5("\xD6\xF8"));
  EXPECT_EQ("\xD6\xF8", ToGb("\xB5\xDB"));
  // The one left over: 幺 is written 么 in Big5, and 么 is a GB hanzi of
  // its own.
  EXPECT_EQ(std::set<Code>{"\xE7\xDB"}, trip.other);
  EXPECT_EQ("\xA4\x5C", ToBig5("\xE7\xDB"));
  EXPECT_EQ("\xC3\xB4", ToGb("\xA4\x5C"));

  // Most hanzi come back.
  const size_t lost =
      trip.unmapped.size() + trip.shared.size() + trip.other.size();
  EXPECT_LT(lost * 20, hanzi.size());
}

}  // namespace
