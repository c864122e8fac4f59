// The interpreter over hand-made content: commands in order, the graphics
// state, the operand stack, names, text state and rewinding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFixture.h"
#include "ErrorCodes.h"

namespace {

using contentfix::Commands;
using contentfix::OnePage;
using Lines = std::vector<std::string>;

// Opens a page with the given content and resources. The caller has to check ok before reading
// commands, since a page that failed to open yields none.
std::unique_ptr<ContentDocument> Page(const std::string& content, int* ok,
                                      const std::string& resources = "<< >>") {
  OnePage p;
  p.content = content;
  p.resources = resources;
  return contentfix::Open(p.Bytes(), ok);
}

// Points go through the whole matrix; a rectangle keeps its corner and
// its two sides through the linear part.
TEST(Interpreter, PathCommandsInOrderThroughTheMatrix) {
  int ok = 0;
  // With this matrix 10 20 becomes 2 × 10 + 50 and 2 × 20 + 50, which is 70 90. The sides of the
  // rectangle are scaled but not shifted: 30 and 40 become 60 0 and 0 80. The h gives no line of
  // its own, and F is listed as "f".
  auto doc = Page(
      "2 0 0 2 50 50 cm 10 20 m 30 40 l 1 2 3 4 5 6 c 1 1 2 2 v h S "
      "10 20 30 40 re f 0 0 m 5 5 l s 1 j 2 J W n b B b* B* f* W* F",
      &ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(Commands(*doc), (Lines{"m 70 90",
                                   "l 110 130",
                                   "c 52 54 56 58 60 62",
                                   "v 52 52 54 54",
                                   "S",
                                   "re 70 90 60 0 0 80",
                                   "f",
                                   "m 50 50",
                                   "l 60 60",
                                   "s",
                                   "j",
                                   "J",
                                   "W",
                                   "n",
                                   "b",
                                   "B",
                                   "b*",
                                   "B*",
                                   "f*",
                                   "W*",
                                   "f"}));
  // Path() still holds the last path command after the content has ended.
  EXPECT_EQ(doc->Path().op, PathOp::kFill);
}

// cm multiplies its matrix onto the current one (its own applied first);
// q and Q save and restore the product.
TEST(Interpreter, MatrixIsConcatenated) {
  // In the first case 1 1 goes through the later matrix first, to 10 11, and then through the
  // earlier one, to 20 22. The second and third cases hold the same two matrices in opposite
  // order, so a swapped product would show: x becomes 1 × 2 + 10 = 12 in one and (1 + 10) × 2 = 22
  // in the other. In the quarter turn, x is -20 and y is 10.
  struct Case {
    std::string content;
    Lines commands;
  } cases[] = {
      {"2 0 0 2 0 0 cm 3 0 0 3 7 8 cm 1 1 m", {"m 20 22"}},  // scale 6, shift 14, 16
      {"1 0 0 1 10 0 cm 2 0 0 2 0 0 cm 1 1 m", {"m 12 2"}},
      {"2 0 0 2 0 0 cm 1 0 0 1 10 0 cm 1 1 m", {"m 22 2"}},
      // A page in tenths of a point, a picture's own matrix inside it.
      {"q 0.1 0 0 0.1 0 0 cm q 10 0 0 10 5 5 cm 1 1 m Q 1 1 m Q 1 1 m",
       {"m 1.5 1.5", "m 0.1 0.1", "m 1 1"}},
      // A page turned upside down, and a quarter turn.
      {"1 0 0 -1 0 792 cm 10 20 m 10 20 30 40 re", {"m 10 772", "re 10 772 30 0 0 -40"}},
      {"0 1 -1 0 0 0 cm 10 20 m", {"m -20 10"}},
  };
  for (const Case& c : cases) {
    int ok = 0;
    auto doc = Page(c.content, &ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(Commands(*doc), c.commands) << c.content;
  }
}

// Q brings back the fill colour and the matrix, but a stroke colour set after q stays in force, so
// red is still there at the end.
TEST(Interpreter, SavedStateKeepsFillButNotStrokeColour) {
  int ok = 0;
  auto doc = Page("0.5 g q 1 0 0 RG 1 0 0 rg 2 0 0 2 0 0 cm Q 1 1 m", &ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(Commands(*doc), (Lines{"m 1 1"}));
  EXPECT_EQ(doc->StrokeColor(), MakeColor(255, 0, 0));
  // 0.5 × 255 is 127.5, and the fraction is cut off, not rounded up.
  EXPECT_EQ(doc->FillColor(), MakeColor(127, 127, 127));
  EXPECT_EQ(doc->Ctm().a, 1);
}

TEST(Interpreter, Colours) {
  // SCN after CS leaves the stroke colour at its starting value 0. The commented-out "1 g" would
  // show as white fill if the scanner ran it.
  struct Case {
    std::string content;
    PdfColor fill, stroke;
  } cases[] = {
      {"0 1 1 0 k 0 0 0 1 K", MakeColor(255, 0, 0), MakeColor(0, 0, 0)},
      {"0.2 0.4 1 rg 1 G", MakeColor(51, 102, 255), MakeColor(255, 255, 255)},
      {"/CS0 cs 0.3 scn 1 0 0 rg /CS0 CS 1 SCN", MakeColor(255, 0, 0), 0},
      // "% 1 g" is a comment.
      {"0 g % 1 g\n", 0, 0},
      // Components far beyond 0..1 are clamped before they become bytes.
      {"99999999999 g 99999999999 0 0 RG", MakeColor(255, 255, 255), MakeColor(255, 0, 0)},
  };
  for (const Case& c : cases) {
    int ok = 0;
    auto doc = Page(c.content, &ok);
    ASSERT_EQ(ok, 1);
    // The operators take effect as commands are fetched. Colours yield no command themselves, so
    // the content has to be run to its end before they can be compared.
    Commands(*doc);
    EXPECT_EQ(doc->FillColor(), c.fill) << c.content;
    EXPECT_EQ(doc->StrokeColor(), c.stroke) << c.content;
  }
}

TEST(Interpreter, NamesEndAtEveryDelimiter) {
  int ok = 0;
  // Between most of these tokens there is no white space, so (, [, < and / have to end the
  // operator before them. TJ hands over its array as written, numbers included, while a hex string
  // is decoded: 41 42 43 gives ABC.
  auto doc = Page("BT/F1 12 Tf(Hello)Tj[(A)-500(B)]TJ/F2 9 Tf<414243>Tj ET", &ok,
                  "<< /Font << /F1 5 0 R /F2 6 0 R >> >>");
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(Commands(*doc), (Lines{"text Hello", "text [(A)-500(B)]", "text ABC"}));
  ASSERT_NE(doc->CurrentFont(), nullptr);
  EXPECT_STREQ(doc->CurrentFont()->name, "F2");
  EXPECT_EQ(doc->FontSize(), 9);
  EXPECT_EQ(doc->Fonts().size(), 2u);
}

TEST(Interpreter, NamesSpeltLikeOperatorsAreOperands) {
  int ok = 0;
  // The slash must stay with the name. Without it, the font name /Tj would show a text too early,
  // and /S before gs would add a second stroke to the list.
  auto doc = Page("BT /Tj 5 Tf (x) Tj ET /S gs 1 1 m S", &ok, "<< /Font << /Tj 5 0 R >> >>");
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(Commands(*doc), (Lines{"text x", "m 1 1", "S"}));
  ASSERT_NE(doc->CurrentFont(), nullptr);
  EXPECT_STREQ(doc->CurrentFont()->name, "Tj");
}

TEST(Interpreter, TextStateOperators) {
  int ok = 0;
  // Tm starts the line at 72 700 with a vertical scale of 2, so the moves in y below are doubled.
  auto doc = Page(
      "BT 1 0 0 2 72 700 Tm 10 TL T* (a) Tj 5 -20 TD (b) ' 3 4 (c) \" 2 Tc 7 Tz "
      "1 Tr 4 Ts /Missing 10 Tf ET",
      &ok);
  ASSERT_EQ(ok, 1);
  ASSERT_EQ(doc->GetNextCommand(), CommandKind::kText);
  EXPECT_EQ(doc->Text().lineY, 680);  // leading 10 × d 2
  ASSERT_EQ(doc->GetNextCommand(), CommandKind::kText);
  EXPECT_EQ(doc->Text().lineX, 77);
  EXPECT_EQ(doc->Text().lineY, 680 - 40 - 40);  // TD moves -40 and sets leading 40
  // TD turns -20 into a leading of 20 and stores it already scaled by 2. The quote operator then
  // moves down by the stored 40 and must not scale it again.
  EXPECT_EQ(doc->Text().leading, 40);
  ASSERT_EQ(doc->GetNextCommand(), CommandKind::kText);
  EXPECT_STREQ(doc->TextString(), "c");
  EXPECT_EQ(doc->Text().charSpacing, 4);
  // The double quote takes word spacing first and character spacing second, then the string: 3 is
  // for words, 4 for characters.
  EXPECT_EQ(doc->Text().wordSpacing, 3);
  // Operators after a text run only when the next command is asked for. Character spacing is
  // therefore 4 above and becomes 2 once this call has gone through the rest.
  EXPECT_EQ(doc->GetNextCommand(), CommandKind::kNone);
  EXPECT_EQ(doc->Text().charSpacing, 2);
  EXPECT_EQ(doc->Text().horizontalScaling, 7);
  EXPECT_EQ(doc->Text().renderMode, 1);
  EXPECT_EQ(doc->Text().rise, 4);
  // A name that is not in the Font resources leaves no current font.
  EXPECT_EQ(doc->CurrentFont(), nullptr);
}

TEST(Interpreter, MissingOperandsAreRecordedAndPassedOver) {
  int ok = 0;
  // Operands are popped from the end and missing ones read as 0, so "10 m" gives y = 10 and x = 0.
  // The cm without operands makes a matrix of zeros, which sends the later 5 5 to 0 0. A Q without
  // a saved state is passed over.
  auto doc = Page("l Q Q 10 m cm 5 5 l", &ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(Commands(*doc), (Lines{"l 0 0", "m 0 10", "l 0 0"}));
  // The same code also reports popping from an empty stack, not just pushing onto a full one.
  EXPECT_EQ(doc->ErrorCode(), pvx::kErrStackOverflow);
}

TEST(Interpreter, TextWithoutAStringBeforeItIsEmpty) {
  int ok = 0;
  // The 12 is a number and must not be taken for text. Tj still yields a text command, whose
  // string is empty.
  auto doc = Page("BT 12 Tf Tj ET", &ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(Commands(*doc), (Lines{"text "}));
  EXPECT_STREQ(doc->TextString(), "");
}

TEST(Interpreter, FlagsLeaveOutPathsAndImages) {
  int ok = 0;
  auto doc = Page("0 0 m 1 1 l S BT (t) Tj ET BI /W 8 /H 1 /IM true ID \xFF EI", &ok);
  ASSERT_EQ(ok, 1);
  // The flags are set after opening and before the first command. Left-out operators must still be
  // read past, inline image data included, or the text between them would be lost.
  doc->SetDrawPaths(0);
  doc->SetShowPictures(0);
  EXPECT_EQ(Commands(*doc), (Lines{"text t"}));
  // Rewinding gives the full list, so the flags act while commands are fetched and nothing was
  // dropped from the content itself.
  ASSERT_EQ(doc->ReGetPage(1), 1);
  doc->SetDrawPaths(1);
  doc->SetShowPictures(1);
  EXPECT_EQ(Commands(*doc), (Lines{"m 0 0", "l 1 1", "S", "text t", "image 1 8x1"}));
}

TEST(Interpreter, RewindStartsAgainWithAFreshState) {
  int ok = 0;
  // The q is left open on purpose: were its matrix to survive the rewind, the second run would
  // give "m 12 12" in place of "m 6 6".
  auto doc = Page("1 0 0 rg q 2 0 0 2 0 0 cm 3 3 m", &ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(Commands(*doc), (Lines{"m 6 6"}));
  EXPECT_EQ(doc->ReGetPage(1), 1);
  EXPECT_EQ(doc->FillColor(), 0u);
  EXPECT_EQ(doc->Ctm().a, 1);
  EXPECT_EQ(doc->OperandCount(), 0u);
  EXPECT_EQ(Commands(*doc), (Lines{"m 6 6"}));
  // The document has one page, so page 2 is out of range and reported through the return value and
  // the error code.
  EXPECT_EQ(doc->ReGetPage(2), 0);
  EXPECT_EQ(doc->ErrorCode(), pvx::kErrPageRange);
}

TEST(Interpreter, InlineImages) {
  // In the first case a row of 16 one-bit samples is 2 bytes, so two rows are 4 bytes: the text
  // "EI S" is all data and the real EI comes after it. In the eight-bit case the data byte 0x53 is
  // the letter S, which would show as a stroke if it were scanned as an operator. The 800 by 800
  // image needs 80000 bytes and has 2, yet is still reported; an eight-bit one without its EI
  // yields nothing.
  struct Case {
    std::string content;
    Lines commands;
  } cases[] = {
      // Bilevel rows are read by count, so data bytes that look like "EI"
      // or operators do not end them.
      {std::string("BI /W 16 /H 2 /BPC 1 ID \x45\x49 S\x0A EI 0 0 m"), {"image 1 16x2", "m 0 0"}},
      {"BI /W 8 /H 2 /IM true /D [1 0] ID \x0F\xF0 EI 1 1 m", {"image 1 8x2", "m 1 1"}},
      // Filtered data up to "EI".
      {"BI /W 8 /H 2 /BPC 1 /F /AHx ID 0FF0> EI 2 2 m", {"image 1 8x2", "m 2 2"}},
      // Eight-bit inline images are skipped, not drawn.
      {"BI /W 2 /H 1 /BPC 8 /CS /G ID \x53\x20 EI 3 3 m", {"m 3 3"}},
      // Data cut by the end of the stream.
      {"BI /W 800 /H 800 /BPC 1 ID \x01\x02", {"image 1 800x800"}},
      {"BI /W 8 /H 1 /BPC 8 ID no end", {}},
  };
  for (const Case& c : cases) {
    int ok = 0;
    auto doc = Page(c.content, &ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(Commands(*doc), c.commands) << c.content;
  }
}

}  // namespace
