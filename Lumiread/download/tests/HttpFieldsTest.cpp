// The server's length and range answers.
#include <gtest/gtest.h>

#include "HttpFields.h"

namespace {

TEST(HttpFields, LengthsAreDigitsOnly) {
  uint64_t v = 1;
  EXPECT_TRUE(download::ParseDecimal("0", &v));
  EXPECT_EQ(0u, v);
  EXPECT_TRUE(download::ParseDecimal("0001234", &v));
  EXPECT_EQ(1234u, v);
  EXPECT_TRUE(download::ParseDecimal("1844674407370955160", &v));
  EXPECT_EQ(1844674407370955160u, v);
  for (const char* text : {"", "-1", "+1", " 1", "1 ", "12a", "0x10", "18446744073709551616",
                           "99999999999999999999999"}) {
    // Set afresh for each text, so the check below shows that a refused text leaves the output
    // untouched. 18446744073709551616 is 2^64, one more than uint64_t holds.
    v = 7;
    EXPECT_FALSE(download::ParseDecimal(text, &v)) << text;
    EXPECT_EQ(7u, v) << text;
  }
}

TEST(HttpFields, RangesMustStartWhereAskedInADocumentOfTheSameLength) {
  struct Case {
    const char* range;
    bool fits;
  } cases[] = {
      {"bytes 100-999/1000", true},
      {"bytes 100-999/*", true},
      {"bytes 0100-999/1000", true},
      {"bytes 99-999/1000", false},
      {"bytes 100-999/1001", false},
      {"bytes 100-999/", false},
      {"bytes -999/1000", false},
      {"bytes 100/1000-5", false},
      {"bytes 100-999", false},
      {"Bytes 100-999/1000", false},
      {"items 100-999/1000", false},
      {"bytes  100-999/1000", false},
      {"", false},
  };
  // Each range is checked against start 100 and length 1000: "bytes 99-999/1000" fails on its
  // start and "bytes 100-999/1001" on its length, while "*" for the length is accepted.
  for (const Case& c : cases)
    EXPECT_EQ(c.fits, download::RangeStartsAt(c.range, 100, 1000)) << c.range;
}

}  // namespace
