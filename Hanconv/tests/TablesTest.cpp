// Single cells of the two code tables, through the conversions.
#include <gtest/gtest.h>

#include <string>

#include "Convert.h"

namespace {

// The convert function rewrites a buffer in place, given its length in bytes. The from and to
// codes are two bytes each, kept as C strings, so neither byte may be zero.
struct Cell {
  const char* name;
  int (*convert)(uint8_t*, int);
  const char* from;
  const char* to;
};

class CellTest : public testing::TestWithParam<Cell> {};

TEST_P(CellTest, MapsOneCode) {
  // A copy, because the conversion writes into its argument. For Guo the string holds B9 FA before
  // the call and must hold B0 EA after it.
  std::string code = GetParam().from;
  GetParam().convert(reinterpret_cast<uint8_t*>(&code[0]), 2);
  EXPECT_EQ(std::string(GetParam().to), code);
}

// Codes without a counterpart expect a filler: A1 40 towards Big5, A1 A1 towards GB. The second
// byte of Big5Dong must stay a hex escape, since a plain F after \xAA would be read as another hex
// digit.
const Cell kCells[] = {
    {"Guo", hanconv::GbToBig5, "\xB9\xFA", "\xB0\xEA"},
    {"Fa", hanconv::GbToBig5, "\xB7\xA2", "\xB5\x6F"},
    {"Shu", hanconv::GbToBig5, "\xCA\xE9", "\xAE\xD1"},
    {"Ai", hanconv::GbToBig5, "\xB0\xAE", "\xB7\x52"},
    {"MiddleDotLookAlike", hanconv::GbToBig5, "\xA1\xA4", "\xA1\x45"},
    {"LessEqualLookAlike", hanconv::GbToBig5, "\xA1\xDC", "\xA1\xD8"},
    {"UndefinedSymbol", hanconv::GbToBig5, "\xA2\xA1", "\xA1\x40"},
    {"UndefinedHanzi", hanconv::GbToBig5, "\xD7\xFA", "\xA1\x40"},
    {"HanziWithoutBig5", hanconv::GbToBig5, "\xC8\xFE", "\xA1\x40"},
    {"Big5Guo", hanconv::Big5ToGb, "\xB0\xEA", "\xB9\xFA"},
    {"Big5Dong", hanconv::Big5ToGb, "\xAA\x46", "\xB6\xAB"},
    {"Big5Nei", hanconv::Big5ToGb, "\xA4\xBA", "\xC4\xDA"},
    {"Big5Yi", hanconv::Big5ToGb, "\xA4\x40", "\xD2\xBB"},
    {"Big5MiddleDotBack", hanconv::Big5ToGb, "\xA1\x45", "\xA1\xA4"},
    {"Big5WithoutGb", hanconv::Big5ToGb, "\xA3\xE1", "\xA1\xA1"},
    {"Big5Undefined", hanconv::Big5ToGb, "\xC8\xFE", "\xA1\xA1"},
};

INSTANTIATE_TEST_SUITE_P(Hanconv, CellTest, testing::ValuesIn(kCells),
                         [](const testing::TestParamInfo<Cell>& info) {
                           // GoogleTest needs each name to be unique and made of letters, digits
                           // and underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
