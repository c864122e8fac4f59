/*
 * Checks the readers of raw object text against small literal inputs, most of them in tables of
 * cases. Each reader takes a begin and an end pointer, and several tests move the end into the
 * middle of a word to show that nothing beyond it counts. Positions are compared as well as
 * values, because callers go on reading from the returned pointer.
 */
#include "ObjectText.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// An empty token marks the end of the text, the same sign that GetXrefSection uses to leave its
// loop.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  const char* p = text.data();
  const char* end = p + text.size();
  char token[254];
  for (;;) {
    p = pvx::objtext::ReadToken(p, end, token, sizeof token);
    if (!token[0]) break;
    out.push_back(token);
  }
  return out;
}

// Names need no space between them, and a literal or hex string is one token with its brackets. In
// the fifth case the inner pair and the escaped parenthesis do not close the string. "12.5-3"
// stays whole because a minus sign is no delimiter.
TEST(ObjectText, TokensEndAtEveryDelimiter) {
  struct Case {
    std::string text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"/Type/Catalog/Pages 3 0 R", {"/Type", "/Catalog", "/Pages", "3", "0", "R"}},
      {"11 0 R/R9", {"11", "0", "R", "/R9"}},
      {"[4 0 R 5 0 R]", {"[", "4", "0", "R", "5", "0", "R", "]"}},
      {"<</Length 6 0 R/Filter /FlateDecode>>",
       {"<<", "/Length", "6", "0", "R", "/Filter", "/FlateDecode", ">>"}},
      {"(a (b) \\) c)<41 42>{x}", {"(a (b) \\) c)", "<41 42>", "{", "x", "}"}},
      {"  \r\n\t", {}},
      {"12.5-3 obj", {"12.5-3", "obj"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(ObjectText, TokenIsCutToTheDestination) {
  // Four bytes hold three characters and the NUL. The returned pointer still passes all nine
  // characters of the name, so a cut token cannot leave its tail to be read as the next one.
  char small[4];
  std::string text = "/LongName rest";
  const char* end = text.data() + text.size();
  const char* p = pvx::objtext::ReadToken(text.data(), end, small, sizeof small);
  EXPECT_STREQ(small, "/Lo");
  EXPECT_EQ(p, text.data() + 9);  // the whole token is passed
}

// "/TypeX" comes first so that a prefix match would give the wrong value. In the last check the
// range ends after "<< /Type", one character before the key is complete.
TEST(ObjectText, KeysMatchWholeNamesOnly) {
  std::string text = "<< /TypeX 1 /Count 7 /Type/Pages /Kids[3 0 R] >>";
  const char* b = text.data();
  const char* e = b + text.size();
  const char* type = pvx::objtext::FindKey(b, e, "Type");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(std::string(type, 6), "/Pages");
  EXPECT_EQ(pvx::objtext::KeyInteger(b, e, "Count"), 7);
  EXPECT_EQ(pvx::objtext::KeyInteger(b, e, "Size"), -1);
  EXPECT_EQ(pvx::objtext::FindKey(b, e, "Kid"), nullptr);
  // The range ends the search: a key cut by the end is not found.
  EXPECT_EQ(pvx::objtext::FindKey(b, b + 8, "TypeX"), nullptr);
}

TEST(ObjectText, IntegersCutFractionsAndSaturate) {
  struct Case {
    std::string text;
    int value;
  } cases[] = {
      {"/W 595.3 0", 595}, {"x-12y", -12}, {"99999999999999999999", 2147483647},
      {"-.5", 0},          {"1-2", 1},     {"[0 0 612 792]", 0},
  };
  for (const Case& c : cases) {
    // The start value 42 is in none of the cases, so a result of 0 must have been written by the
    // call.
    int v = 42;
    const char* end = c.text.data() + c.text.size();
    ASSERT_NE(pvx::objtext::NextInteger(c.text.data(), end, &v), nullptr) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  int v = 0;
  std::string none = "/Name (text)";
  EXPECT_EQ(pvx::objtext::NextInteger(none.data(), none.data() + none.size(), &v), nullptr);
}

// A reference moves the pointer past its R, while a failed read leaves it in place. ResolveValue
// relies on that to tell a direct value from a reference.
TEST(ObjectText, ReferencesAndValues) {
  std::string text = "12 0 R]";
  const char* p = text.data();
  int n = 0;
  ASSERT_TRUE(pvx::objtext::ReadReference(p, text.data() + text.size(), &n));
  EXPECT_EQ(n, 12);
  EXPECT_EQ(*p, ']');
  for (std::string bad : {"12 0 obj", "12 R", "/A 0 R", "-1 0 R", ""}) {
    const char* q = bad.data();
    EXPECT_FALSE(pvx::objtext::ReadReference(q, bad.data() + bad.size(), &n)) << bad;
    EXPECT_EQ(q, bad.data());
  }

  // The bracket inside "(])" belongs to a string and must not close the array. A reference such as
  // "5 0 R" is skipped as one value, not as three numbers.
  std::string values = "<< /A [1 [2] <</B (])>>] >> 5 0 R /Next";
  const char* end = values.data() + values.size();
  const char* after = pvx::objtext::SkipValue(values.data(), end);
  EXPECT_EQ(std::string(after), " 5 0 R /Next");
  after = pvx::objtext::SkipValue(after, end);
  EXPECT_EQ(std::string(after), " /Next");
  // Unclosed and deeply nested values end at the range's end.
  std::string open = "[[[[";
  EXPECT_EQ(pvx::objtext::SkipValue(open.data(), open.data() + 4), open.data() + 4);
  // A reader that called itself once per bracket would go 10000 levels deep here and could exhaust
  // the stack.
  std::string deep(10000, '[');
  EXPECT_EQ(pvx::objtext::SkipValue(deep.data(), deep.data() + deep.size()),
            deep.data() + deep.size());
}

TEST(ObjectText, DictionaryEntries) {
  // Stray tokens between entries are passed over; a value's nested
  // dictionary does not end the walk; an unclosed dictionary ends at the
  // range's end.
  for (std::string text : {std::string("/A 1 7 /B<</C 2>>/D (>>) /E [1 2]>> /F 3"),
                           std::string("/A 1 7 /B<</C 2>>/D (>>) /E [1 2]")}) {
    const char* p = text.data();
    const char* end = p + text.size();
    char key[254];
    const char* value = nullptr;
    std::vector<std::string> entries;
    // After each call p stands at the end of the value, so the text from value to p is the whole
    // value with any space before it. "/F 3" lies behind the closing ">>" and must not appear.
    while (pvx::objtext::NextEntry(p, end, key, sizeof key, &value))
      entries.push_back(std::string(key) + "=" + std::string(value, p));
    EXPECT_EQ(entries, (std::vector<std::string>{"/A= 1", "/B=<</C 2>>", "/D= (>>)", "/E= [1 2]"}))
        << text;
  }
}

TEST(ObjectText, SearchesStayInsideTheRange) {
  // The length is given because the text holds NUL bytes, at which a plain C string would end. The
  // two words start at 3 and 13 and end at 12 and 22, so ranges of 11 and 21 each cut off one last
  // letter.
  std::string text("ab\0startxref\0startxref", 22);
  const char* b = text.data();
  EXPECT_EQ(pvx::objtext::Find(b, b + text.size(), "startxref"), b + 3);
  EXPECT_EQ(pvx::objtext::FindLast(b, b + text.size(), "startxref"), b + 13);
  EXPECT_EQ(pvx::objtext::FindLast(b, b + 21, "startxref"), b + 3);
  EXPECT_EQ(pvx::objtext::Find(b, b + 11, "startxref"), nullptr);
  // The very first position counts.
  EXPECT_EQ(pvx::objtext::FindLast(b + 3, b + 12, "startxref"), b + 3);
}

// An octal escape takes at most three digits, so "\0619" gives "1" and then "9". A bare CR or a CR
// LF pair becomes one LF, and a backslash before a line end joins the lines. A lone last hex digit
// is padded with zero: "4" gives 0x40, which is "@".
TEST(ObjectText, StringsDecodeWhole) {
  using S = std::string;
  struct Case {
    S text;
    S bytes;
    // The count includes white space skipped before the string, as in the case with 11. "<>" uses
    // 2 bytes, which sets an empty string apart from no string at all.
    size_t used;  // bytes of text read; 0: no string
  } cases[] = {
      {"(a(b)c) x", "a(b)c", 7},
      {"(\\(\\)\\\\\\n\\r\\t\\b\\f\\q)", S("()\\\n\r\t\b\fq"), 20},
      {"(\\101\\0619\\7)", S("A19\a"), 13},
      {S("(\0\xFF\r\n\rx)", 8), S("\0\xFF\n\nx", 5), 8},
      {"(line\\\r\nnext\\\nend)", "linenextend", 18},
      {" <41 42\n4 >", "AB@", 11},
      {"<>", "", 2},
      {"(open", "", 0},
      {"<41 4G>", "", 0},
      {"<< /A 1 >>", "", 0},
      {"/Name", "", 0},
  };
  for (const Case& c : cases) {
    std::string out;
    const char* p = c.text.data();
    const char* after = pvx::objtext::ReadString(p, p + c.text.size(), &out);
    if (!c.used) {
      EXPECT_EQ(after, nullptr) << c.text;
      continue;
    }
    ASSERT_NE(after, nullptr) << c.text;
    EXPECT_EQ(static_cast<size_t>(after - p), c.used) << c.text;
    EXPECT_EQ(out, c.bytes) << c.text;
  }
  // A string never reads past the end of its range.
  std::string text = "(abc)";
  std::string out;
  EXPECT_EQ(pvx::objtext::ReadString(text.data(), text.data() + 4, &out), nullptr);
}

}  // namespace
