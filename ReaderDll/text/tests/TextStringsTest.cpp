// Strings of text commands read to their true end, from the content stream
// through the interpreter to the layout and the copied text: brackets,
// parentheses and every other byte inside a string are text, never
// operators, and nothing is read past the end of a stream.
#include <gtest/gtest.h>

#include <string>

#include "ContentFixture.h"
#include "CopiedText.h"
#include "TextLayout.h"

namespace {

struct PageText {
  std::string drawn;   // the bytes the runs draw, one after the other
  std::string copied;  // what a selection of the whole page copies
  int paths = 0;       // path commands met
};

// Walks the page as drawing and selecting it do, without a system font:
// each run starts where the text state puts it and moves the next one on.
PageText ReadPage(const contentfix::OnePage& page, bool doubleByte) {
  PageText out;
  int ok = 0;
  auto doc = contentfix::Open(page.Bytes(), &ok);
  EXPECT_EQ(ok, 1);
  if (!ok) return out;
  Selection all;
  all.mode = 1;
  all.right = all.bottom = 100000;
  CopiedText copied;
  for (CommandKind k; (k = doc->GetNextCommand()) != CommandKind::kNone;) {
    if (k == CommandKind::kPath) ++out.paths;
    if (k != CommandKind::kText) continue;
    const TextRecord& t = doc->Text();
    LayoutParams p;
    p.doubleByte = doubleByte;
    p.hem = p.vem = doc->FontSize() * 20;
    TextLayout layout;
    LayoutRun(p, doc->TextString(), t.length, t.isArray, &layout);
    const float x = t.lineX * 20 + t.advanceX, y = (792 - t.lineY) * 20 + t.advanceY;
    out.drawn += layout.text;
    SelectGlyphs(all, x, y, p.vem, &layout);
    copied.Add(layout, x, y);
    doc->AddTextAdvance(layout.endX, layout.endY);
  }
  out.copied = copied.Text();
  return out;
}

PageText ReadContent(const std::string& content, bool doubleByte = false) {
  contentfix::OnePage page;
  page.content = "BT /F1 10 Tf 72 700 Td " + content + " ET";
  return ReadPage(page, doubleByte);
}

TEST(TextStrings, WholeStringsAreDrawnAndCopied) {
  const std::string nul("\0", 1);
  struct Case {
    std::string content;
    std::string drawn;
    std::string copied;
    bool doubleByte;
  } cases[] = {
      // Brackets inside the strings of text arrays, as pdfTeX and ps2pdf
      // write them; a lone "]" and "[".
      {"[([12])-354(in)-355(1998.)]TJ", "[12]in1998.", "[12] in 1998."},
      {"[(as shown in [4])-142.857(and [7, p. 3].)]TJ", "as shown in [4]and [7, p. 3].",
       "as shown in [4] and [7, p. 3]."},
      {"[(a]b) (c[d)] TJ", "a]bc[d", "a]bc[d"},
      // Balanced and nested parentheses.
      {"(g(t) > 0) Tj", "g(t) > 0", "g(t) > 0"},
      {"[(f(g(x))) 0 ((y))] TJ", "f(g(x))(y)", "f(g(x))(y)"},
      // Operators spelt inside strings never run, nor after a NUL byte.
      {"[(see [2] 10 10 50 50 re f)] TJ", "see [2] 10 10 50 50 re f", "see [2] 10 10 50 50 re f"},
      // The NUL is drawn, and never copied.
      {"(a" + nul + " 10 10 50 50 re f) Tj", "a" + nul + " 10 10 50 50 re f", "a 10 10 50 50 re f"},
      {"[(%) 0 (<) (>>)] TJ", "%<>>", "%<>>"},
      // A GBK character whose second byte is "]".
      {"[(\xD6\xD0\x83]\xCE\xC4)] TJ", "\xD6\xD0\x83]\xCE\xC4", "\xD6\xD0\x83]\xCE\xC4", true},
      // Hexadecimal strings with white space between their digits.
      {"<4F 4B> Tj", "OK", "OK"},
      {"[<48 65\r\n6C\n6C 6F> -500 <8 3 5D>] TJ", "Hello\x83]", "Hello \x83]"},
      // Escapes: parentheses, a backslash, another character, a line end.
      {"(a\\(b\\)c) Tj", "a(b)c", "a(b)c"},
      {"(a\\\\) Tj (b) Tj", "a\\b", "a\\b"},
      {"(\\a\\]) Tj", "a]", "a]"},
      {"(con\\\r\ntin\\\nued) Tj", "continued", "continued"},
      {"(1\\n2\\t3) Tj", "123", "123"},
      // The same strings through the other text operators.
      {"14 TL ([1]) ' 1 2 ((2)) \"", "[1](2)", "[1]\r\n(2)"},
  };
  for (const Case& c : cases) {
    PageText t = ReadContent(c.content, c.doubleByte);
    EXPECT_EQ(t.drawn, c.drawn) << c.content;
    EXPECT_EQ(t.copied, c.copied) << c.content;
    EXPECT_EQ(t.paths, 0) << c.content;
  }
}

// A string or array left open runs to the end of its stream and never
// past it: the page's next stream starts afresh.
TEST(TextStrings, OpenStringsEndWithTheirStream) {
  for (const char* open : {"BT /F1 10 Tf (abc", "BT /F1 10 Tf [(abc) -100 (de",
                           "BT /F1 10 Tf [(abc) -100", "BT /F1 10 Tf <4142"}) {
    for (bool filtered : {false, true}) {
      contentfix::OnePage page;
      page.contents = "[5 0 R 6 0 R]";
      page.objects[5] =
          filtered ? pdffix::PdfWriter::Stream("/Filter /ASCIIHexDecode", pdffix::AsciiHex(open))
                   : pdffix::PdfWriter::Stream("", open);
      page.objects[6] = pdffix::PdfWriter::Stream("", "72 700 Td (next) Tj 0 0 10 10 re f ET");
      PageText t = ReadPage(page, false);
      EXPECT_EQ(t.drawn, "next") << open << (filtered ? " (filtered)" : "");
      EXPECT_EQ(t.paths, 2) << open;  // re and f
    }
  }
}

}  // namespace
