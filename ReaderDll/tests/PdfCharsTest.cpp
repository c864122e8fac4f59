/*
 * Compares the character class functions with plain lists for all 256 byte values, including those
 * that are negative as a signed char.
 */
#include "PdfChars.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PdfChars, EveryByteFallsInTheRightClasses) {
  // The length of 6 takes in the literal's own terminating NUL after its five characters.
  const std::string white(" \r\n\t\f", 6);  // NUL included
  const std::string delimiters = "%()<>[]{}/";
  for (int i = 0; i < 256; ++i) {
    const char c = static_cast<char>(i);
    const bool isWhite = white.find(c) != std::string::npos;
    const bool isLineWhite = c == ' ' || c == '\r' || c == '\n';
    const bool isDelimiter = c != 0 && delimiters.find(c) != std::string::npos;
    EXPECT_EQ(pvx::pdfchars::IsWhite(c), isWhite) << i;
    EXPECT_EQ(pvx::pdfchars::IsLineWhite(c), isLineWhite) << i;
    EXPECT_EQ(pvx::pdfchars::IsDelimiter(c), isDelimiter) << i;
    EXPECT_EQ(pvx::pdfchars::EndsToken(c), isWhite || isDelimiter) << i;
  }
}

}  // namespace
