/*
 * Checks how page content is read, from single tokens up to whole command lists. The hash test
 * calls OperatorHash directly, and the reader tests move a ContentCursor over bytes in memory and
 * look at both the value and the place where the cursor stops. The remaining tests go through
 * Parse, which writes a small document file, opens it and hands back the page's commands. In that
 * language an operator comes before its operands, and a command's hash tells which operator it
 * came from.
 */
#include <float.h>
#include <gtest/gtest.h>

#include "ContentReader.h"
#include "HovFile.h"
#include "HovWriter.h"
#include "WQBSEFile.h"

using namespace hov;

namespace {

// One UTF-16 unit per byte. The loop variable is unsigned so that a byte such as 0xCB becomes
// 0x00CB and not a sign-extended 0xFFCB.
std::u16string Latin1(const std::string& bytes) {
  std::u16string s;
  for (unsigned char b : bytes) s.push_back(b);
  return s;
}

// Commands of a one-page document with the given content and font "F1".
std::vector<CommandRecord> Parse(const std::string& content) {
  HovWriter w;
  uint16_t font = w.AddFont(-12, 400, "Face");
  uint16_t page = w.AddPage(10, 10, w.AddContent(content), {{kFontResource, font, "F1"}});
  w.SetPageLists({{page}});
  HovFile f(w.Build());
  WQBSEFile doc(Latin1);
  std::vector<CommandRecord> out;
  // An empty result stands both for a document that failed to load and for content without
  // commands. The list is copied because doc ends with this function.
  if (doc.Open(f.path.c_str()) && doc.GetPage(1)) out = doc.Commands();
  return out;
}

// The expected values follow hash = hash * 33 + character, starting from 0: "Ls" is 76 * 33 + 115
// = 2623. "MR" is 77 * 33 + 82, the same 2623, so the two names cannot be told apart by hash.
TEST(ContentLanguage, OperatorHashes) {
  struct Case {
    const char* name;
    uint32_t hash;
  } cases[] = {{"B", 66},      {"F", 70},      {"J", 74},       {"S", 83},       {"b", 98},
               {"c", 99},      {"d", 100},     {"f", 102},      {"j", 106},      {"l", 108},
               {"m", 109},     {"n", 110},     {"w", 119},      {"Ls", 2623},    {"MR", 2623},
               {"RE", 2775},   {"RG", 2777},   {"SM", 2816},    {"Tc", 2871},    {"Td", 2872},
               {"Tf", 2874},   {"Tj", 2878},   {"re", 3863},    {"rg", 3865},    {"ARC", 73558},
               {"CIR", 75454}, {"SMI", 93001}, {"arc", 109494}, {"cir", 111390}, {"pie", 125534}};
  for (const Case& c : cases) EXPECT_EQ(OperatorHash(c.name), c.hash) << c.name;
}

TEST(ContentLanguage, NumberReader) {
  struct Case {
    const char* text;
    bool ok;
    float value;
    size_t left;  // bytes after the cursor
  } cases[] = {
      {" 12 ", true, 12, 1},     {"-5", true, 5, 0},  {"x.25y", true, 0.25f, 1},
      {"1.5.7 ", true, 1.5f, 1}, {"007", true, 7, 0}, {"  ", false, 0, 0},
      {"-", false, 0, 0},        {"3.", true, 3, 0},
  };
  // Bytes before the first digit or point are passed over, the minus sign included, so "-5" reads
  // as 5. In "1.5.7 " the second point and the 7 are consumed without counting, which leaves just
  // the space. A failed read has run to the end.
  for (const Case& c : cases) {
    std::string s = c.text;
    ContentCursor cur = {reinterpret_cast<const uint8_t*>(s.data()),
                         reinterpret_cast<const uint8_t*>(s.data()) + s.size()};
    float v = -1;
    EXPECT_EQ(ReadNumber(cur, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
    EXPECT_EQ(static_cast<size_t>(cur.end - cur.p), c.left) << c.text;
  }
  // 400 nines lie far above the float range; the reader clamps to FLT_MAX instead of giving
  // infinity.
  std::string huge(400, '9');
  ContentCursor cur = {reinterpret_cast<const uint8_t*>(huge.data()),
                       reinterpret_cast<const uint8_t*>(huge.data()) + huge.size()};
  float v = 0;
  ASSERT_TRUE(ReadNumber(cur, &v));
  EXPECT_EQ(v, FLT_MAX);
}

TEST(ContentLanguage, IntegerNameAndStringReaders) {
  auto cursor = [](const std::string& s) {
    return ContentCursor{reinterpret_cast<const uint8_t*>(s.data()),
                         reinterpret_cast<const uint8_t*>(s.data()) + s.size()};
  };
  // The letter and the minus sign are skipped to reach 42, the long number is clamped to
  // INT32_MAX, and the third read finds just a space.
  std::string ints = "a-42b 99999999999999 ";
  ContentCursor c = cursor(ints);
  int32_t i = 0;
  ASSERT_TRUE(ReadInteger(c, &i));
  EXPECT_EQ(i, 42);
  ASSERT_TRUE(ReadInteger(c, &i));
  EXPECT_EQ(i, INT32_MAX);
  EXPECT_FALSE(ReadInteger(c, &i));

  // A slash, hyphen or space ends a name. A name longer than kMaxOperandName is cut, yet the
  // cursor passes all 100 letters, so the rest does not turn up as another name.
  std::string names = " /Im1-x " + std::string(100, 'q');
  c = cursor(names);
  std::string name;
  ASSERT_TRUE(ReadName(c, &name));
  EXPECT_EQ(name, "Im1");
  ASSERT_TRUE(ReadName(c, &name));
  EXPECT_EQ(name, "x");
  ASSERT_TRUE(ReadName(c, &name));
  EXPECT_EQ(name, std::string(kMaxOperandName, 'q'));
  EXPECT_EQ(c.p, c.end);

  // The last parenthesis closes the raw literal, so the data itself ends after "open".
  std::string strings = R"( (a\)b\\c) x(open)";
  c = cursor(strings);
  std::string text;
  ASSERT_TRUE(ReadString(c, &text));
  EXPECT_EQ(text, "a)b\\c");
  EXPECT_FALSE(ReadString(c, &text));  // no closing ")"
  EXPECT_EQ(c.p, c.end);
  // The data ends on a backslash that has nothing left to escape.
  std::string trailingEscape = "(ab\\";
  c = cursor(trailingEscape);
  EXPECT_FALSE(ReadString(c, &text));
}

TEST(ContentLanguage, ParsesOperatorsAndOperands) {
  auto cmds = Parse(
      "rg 255 0 0 RG 1 2 3 w 2 m 10 10 l 100 -10 c 1 2 3 4 5 6 7 8 re 1 2 3 4 RE 5 6 7 8 "
      "cir 0 0 4 4 CIR 1 1 2 2 f F b B S n J 1 j 2 Ls 3 MR 4 Tc 0.5 Td 7 8 Tf F1 12 "
      "Tj (hi there) ARC 1 2 3 4 5 6 7 8 arc 1 2 3 4 5 6 7 8 pie 1 2 3 4 5 6 7 8");
  std::vector<uint32_t> hashes;
  for (const auto& c : cmds) hashes.push_back(c.hash);
  // "Ls" and "MR" both appear as kLineStyle because their hashes are equal.
  EXPECT_EQ(hashes,
            std::vector<uint32_t>(
                {op::krg, op::kRG,  op::kw,   op::km,   op::kl,         op::kc,         op::kre,
                 op::kRE, op::kcir, op::kCIR, op::kf,   op::kF,         op::kb,         op::kB,
                 op::kS,  op::kn,   op::kJ,   op::kj,   op::kLineStyle, op::kLineStyle, op::kTc,
                 op::kTd, op::kTf,  op::kTj,  op::kARC, op::karc,       op::kpie}));
  ASSERT_EQ(cmds.size(), hashes.size());
  EXPECT_EQ(cmds[0].integers, std::vector<int32_t>({255, 0, 0}));
  EXPECT_EQ(cmds[4].numbers, std::vector<float>({100, 10}));  // minus sign skipped
  EXPECT_EQ(cmds[5].numbers.size(), 8u);
  EXPECT_EQ(cmds[20].numbers, std::vector<float>({0.5f}));
  // The index is the font's place among the page's fonts, and F1 is the first; the size that
  // follows the name lands in numbers.
  EXPECT_EQ(cmds[22].index, 0);
  EXPECT_EQ(cmds[22].numbers, std::vector<float>({12}));
  EXPECT_EQ(cmds[23].text, u"hi there");
}

TEST(ContentLanguage, NamesThatAreNotOperators) {
  struct Case {
    const char* content;
    std::vector<uint32_t> hashes;
  } cases[] = {
      {"abcde 1 2 m 3 4", {op::km}},             // five letters: skipped with its numbers
      {"d 1 2 m 3 4", {op::km}},                 // "d" makes no command
      {"Q q x 5 S", {op::kS}},                   // other names
      {"Tj (re 1 2 3 4) n", {op::kTj, op::kn}},  // letters inside a string
      {"mm 1 2", {}},
  };
  // A name that makes no command is dropped and its numbers are passed over up to the next name,
  // so "mm 1 2" ends with an empty list.
  for (const Case& c : cases) {
    std::vector<uint32_t> hashes;
    for (const auto& cmd : Parse(c.content)) hashes.push_back(cmd.hash);
    EXPECT_EQ(hashes, c.hashes) << c.content;
  }
}

TEST(ContentLanguage, OperandsCutOffByTheEndMakeNoCommand) {
  const char* cases[] = {"m 10", "rg 1 2",     "c 1 2 3 4 5 6 7",    "Tj (open",
                         "Tf",   "SM Im1 1 2", "SMI 1 2 3 4 BI abc", "J"};
  for (const char* content : cases) {
    // The leading "n" proves that the document was loaded: exactly that command must remain, and
    // the cut-off one must leave nothing behind.
    auto cmds = Parse(std::string("n ") + content);
    ASSERT_EQ(cmds.size(), 1u) << content;
    EXPECT_EQ(cmds[0].hash, op::kn) << content;
  }
}

TEST(ContentLanguage, InlineImageKeptOnlyAfterBI) {
  // The kept bytes run from right after BI to right before EI, both spaces included, which makes
  // six. The second SMI is followed by XY and is dropped, but reading goes on to the final n.
  auto cmds = Parse("SMI 1 2 3 4 BI \x01\x02zz EI m 1 1 SMI 1 2 3 4 XY n");
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].hash, op::kSMI);
  EXPECT_EQ(cmds[0].numbers, std::vector<float>({1, 2, 3, 4}));
  EXPECT_EQ(cmds[0].bytes, std::vector<uint8_t>({' ', 1, 2, 'z', 'z', ' '}));
  EXPECT_EQ(cmds[1].hash, op::km);
  EXPECT_EQ(cmds[2].hash, op::kn);
}

}  // namespace
