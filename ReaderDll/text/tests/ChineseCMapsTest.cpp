// Strings of the predefined Chinese CMaps converted to GB: the encoding
// each CMap name stands for and the GB bytes of its strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChineseCMaps.h"

namespace {

using pvx::TextEncoding;
constexpr TextEncoding kBytes = TextEncoding::kBytes, kUcs2 = TextEncoding::kUcs2,
                       kUtf16 = TextEncoding::kUtf16, kBig5 = TextEncoding::kBig5;

struct CMapCase {
  const char* name;
  const char* cmap;  // the font's Encoding value
  TextEncoding encoding;
  const char* input;     // hex digits, spaces between them ignored
  const char* expected;  // the same
};

// Failures name the case rather than dump its bytes.
void PrintTo(const CMapCase& c, std::ostream* os) { *os << c.name; }

// The bytes written as hex digits in text; into a vector so that a read
// past the last one is caught.
std::vector<char> Bytes(const char* text) {
  std::vector<char> bytes;
  std::string digits;
  for (const char* p = text; *p; ++p) {
    if (*p != ' ') digits += *p;
  }
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

class ChineseCMapsTest : public testing::TestWithParam<CMapCase> {};

TEST_P(ChineseCMapsTest, ConvertsToGb) {
  const CMapCase& c = GetParam();
  EXPECT_EQ(c.encoding, pvx::EncodingOfCMap(c.cmap));
  if (c.cmap != nullptr && c.cmap[0] != '/') {
    EXPECT_EQ(c.encoding, pvx::EncodingOfCMap(("/" + std::string(c.cmap)).c_str()));
  }
  const std::vector<char> input = Bytes(c.input), expected = Bytes(c.expected);
  std::string out = "<";  // appended after
  pvx::ConvertToGb(c.encoding, input.data(), input.size(), &out);
  EXPECT_EQ("<" + std::string(expected.begin(), expected.end()), out);
}

const CMapCase kCases[] = {
    // UCS-2: big-endian units, each one character.
    {"Ucs2Simplified", "UniGB-UCS2-H", kUcs2, "4E2D 6587", "D6D0 CEC4"},    // 中文
    {"Ucs2Traditional", "UniCNS-UCS2-H", kUcs2, "7C21 9AD4", "BA86 F377"},  // 簡體
    {"Ucs2FullWidthPunctuation", "UniGB-UCS2-H", kUcs2, "FF08 FF0C 3002 FF09",
     "A3A8 A3AC A1A3 A3A9"},  // （，。）
    {"Ucs2AsciiAndHanzi", "UniGB-UCS2-H", kUcs2, "0041 4E2D 0062", "41 D6D0 62"},
    {"Ucs2NulIsAByte", "UniGB-UCS2-H", kUcs2, "0000 007F", "00 7F"},
    {"Ucs2SurrogatePairIsTwoCharacters", "UniGB-UCS2-H", kUcs2, "D83D DE00 4E2D", "3F 3F D6D0"},
    {"Ucs2HangulHasNoGbCode", "UniGB-UCS2-H", kUcs2, "AC00 4E2D", "3F D6D0"},
    {"Ucs2Latin1", "UniGB-UCS2-H", kUcs2, "0080 00A4", "3F A1E8"},
    {"Ucs2EuroIsOneByte", "UniGB-UCS2-H", kUcs2, "20AC 0031", "80 31"},
    // Best fit would write U+00AF as A1A5 (U+02C9) and U+00A5 as A3A4
    // (U+FFE5); only codes that come back as the same character count.
    {"Ucs2NoBestFit", "UniGB-UCS2-H", kUcs2, "00AF 00A5 00B7", "3F 3F A1A4"},
    {"Ucs2PrivateUseAsCp936", "UniGB-UCS2-H", kUcs2, "E000 E864 E865", "AAA1 FEA0 3F"},
    {"Ucs2OddByteDropped", "UniGB-UCS2-H", kUcs2, "4E2D 4E", "D6D0"},
    {"Ucs2OneByteOnly", "UniGB-UCS2-H", kUcs2, "41", ""},
    {"Ucs2Empty", "UniGB-UCS2-H", kUcs2, "", ""},

    // UTF-16: a surrogate pair is one character, a lone surrogate one "?".
    {"Utf16Simplified", "UniGB-UTF16-H", kUtf16, "4E2D 6587", "D6D0 CEC4"},
    {"Utf16Traditional", "UniCNS-UTF16-H", kUtf16, "7C21 9AD4", "BA86 F377"},
    {"Utf16FullWidthPunctuation", "UniCNS-UTF16-H", kUtf16, "FF08 FF0C FF09", "A3A8 A3AC A3A9"},
    {"Utf16AsciiAndHanzi", "UniGB-UTF16-H", kUtf16, "0061 7C21 0020 007A", "61 BA86 20 7A"},
    {"Utf16SurrogatePairIsOneCharacter", "UniGB-UTF16-H", kUtf16, "D83D DE00 4E2D", "3F D6D0"},
    {"Utf16TwoPairs", "UniGB-UTF16-H", kUtf16, "D840 DC00 DBFF DFFF", "3F 3F"},
    {"Utf16LoneLowSurrogate", "UniGB-UTF16-H", kUtf16, "DE00 0041", "3F 41"},
    {"Utf16HighSurrogateBeforeHanzi", "UniGB-UTF16-H", kUtf16, "D83D 4E2D", "3F D6D0"},
    {"Utf16TwoHighSurrogates", "UniGB-UTF16-H", kUtf16, "D83D D83D DE00", "3F 3F"},
    {"Utf16HighSurrogateAtEnd", "UniGB-UTF16-H", kUtf16, "0041 D83D", "41 3F"},
    // The odd byte cannot finish the pair.
    {"Utf16HighSurrogateBeforeOddByte", "UniGB-UTF16-H", kUtf16, "D83D DE", "3F"},
    {"Utf16ThaiHasNoGbCode", "UniGB-UTF16-H", kUtf16, "0E01 0041", "3F 41"},
    {"Utf16OddByteDropped", "UniCNS-UTF16-H", kUtf16, "0041 00", "41"},

    // Big5: bytes below 0x80 alone, a lead with whatever byte follows it.
    {"Big5Simplified", "ETen-B5-H", kBig5, "A4A4 A4E5", "D6D0 CEC4"},   // 中文
    {"Big5Traditional", "ETen-B5-H", kBig5, "C2B2 C5E9", "BA86 F377"},  // 簡體
    {"Big5FullWidthPunctuation", "ETen-B5-H", kBig5, "A15D A141 A143 A15E", "A3A8 A3AC A1A3 A3A9"},
    {"Big5AsciiAndHanzi", "B5pc-H", kBig5, "61 A440 20 62", "61 D2BB 20 62"},  // a一 b
    {"Big5Trail5C", "ETenms-B5-H", kBig5, "B35C 5C A55C", "D453 5C B9A6"},     // 許\功
    {"Big5Trail5D", "HKscs-B5-H", kBig5, "B35D 5D", "D44F 5D"},                // 設]
    {"Big5EuroIsOneByte", "ETen-B5-H", kBig5, "A3E1", "80"},
    {"Big5DotHasNoGbCode", "ETen-B5-H", kBig5, "A145 A4A4", "3F D6D0"},
    {"Big5UndefinedPair", "ETen-B5-H", kBig5, "A3C0 A4A4", "3F D6D0"},
    {"Big5LeadTakesAnyTrail", "ETen-B5-H", kBig5, "A430 A40A 41", "3F 3F 41"},
    {"Big5Bytes80AndFFAlone", "ETen-B5-H", kBig5, "80 61 FF 62", "3F 61 3F 62"},
    // The extension rows: the common extension's circled numbers and kana,
    // a Hong Kong character.
    {"Big5ExtensionRows", "HKscs-B5-H", kBig5, "C6A1 C6E7 9DEF", "A2D9 A4A1 86FE"},  // ①ぁ嘅
    // Other user-defined pairs come as private-use characters; cp936 keeps
    // those up to U+E864 in its own user-defined codes.
    {"Big5UserDefinedPairs", "ETen-B5-H", kBig5, "FA40 8140", "AAA1 3F"},
    {"Big5LeadAtEndDropped", "ETen-B5-H", kBig5, "A4A4 A4", "D6D0"},
    {"Big5OnlyALead", "ETen-B5-H", kBig5, "81", ""},

    // GB and other CMaps: the bytes stay as they are.
    {"GbBytesStay", "GBK-EUC-H", kBytes, "D6D0 61 80 FF 00 B0", "D6D0 61 80 FF 00 B0"},
    {"IdentityBytesStay", "Identity-H", kBytes, "4E2D 00", "4E2D 00"},
    {"SimpleFontEncoding", "WinAnsiEncoding", kBytes, "616263", "616263"},

    // The names, each also with its "/": a Unicode CMap reads 4E 2D as 中,
    // a Big5 or any other CMap as the letters "N-".
    {"NameUniGBUcs2V", "UniGB-UCS2-V", kUcs2, "4E2D", "D6D0"},
    {"NameUniCNSUcs2V", "UniCNS-UCS2-V", kUcs2, "4E2D", "D6D0"},
    {"NameUniGBUtf16V", "UniGB-UTF16-V", kUtf16, "4E2D", "D6D0"},
    {"NameUniCNSUtf16V", "UniCNS-UTF16-V", kUtf16, "4E2D", "D6D0"},
    {"NameETenB5V", "ETen-B5-V", kBig5, "4E2D", "4E2D"},
    {"NameETenmsB5V", "ETenms-B5-V", kBig5, "4E2D", "4E2D"},
    {"NameB5pcV", "B5pc-V", kBig5, "4E2D", "4E2D"},
    {"NameHKscsB5V", "HKscs-B5-V", kBig5, "4E2D", "4E2D"},
    {"NameWithSlash", "/UniCNS-UCS2-H", kUcs2, "4E2D", "D6D0"},
    {"NameTwoSlashes", "//UniGB-UCS2-H", kBytes, "4E2D", "4E2D"},
    {"NameWithMore", "UniGB-UCS2-HX", kBytes, "4E2D", "4E2D"},
    {"NameCut", "UniGB-UCS2-", kBytes, "4E2D", "4E2D"},
    {"NameOtherCase", "unigb-ucs2-h", kBytes, "4E2D", "4E2D"},
    {"NameLeadingSpace", " ETen-B5-H", kBytes, "4E2D", "4E2D"},
    {"NameGbEuc", "GB-EUC-H", kBytes, "4E2D", "4E2D"},
    {"NameOtherUnicodeCMap", "UniJIS-UCS2-H", kBytes, "4E2D", "4E2D"},
    {"NameEmpty", "", kBytes, "4E2D", "4E2D"},
    {"NameSlashOnly", "/", kBytes, "4E2D", "4E2D"},
    {"NameNull", nullptr, kBytes, "4E2D", "4E2D"},
};

INSTANTIATE_TEST_SUITE_P(ChineseCMaps, ChineseCMapsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CMapCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
