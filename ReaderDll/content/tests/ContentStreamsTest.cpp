// Content streams and resources of a page: several streams in order, the
// filter chain, lying lengths, loops and unknown filters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFixture.h"
#include "ErrorCodes.h"
#include "StreamDictionary.h"

namespace {

using contentfix::Commands;
using contentfix::OnePage;
using pdffix::PdfWriter;
using Lines = std::vector<std::string>;

TEST(ContentStreams, SeveralStreamsAreOneSequence) {
  OnePage p;
  // No stream here ends in white space, so the reader must itself part "m" from the "10" of the
  // next stream; glued together they would read as "m10". The newline inside the Contents array
  // must count as white space too.
  p.content = "0 0 m";
  p.contents = "[4 0 R 5 0 R\n6 0 R]";
  p.objects[5] = PdfWriter::Stream("", "10 10 l 7");
  p.objects[6] = PdfWriter::Stream("", "S");
  int ok = 0;
  auto doc = contentfix::Open(p.Bytes(), &ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(doc->Streams().size(), 3u);
  // "7" at the end of one stream stays an operand; "S" pops it.
  EXPECT_EQ(Commands(*doc), (Lines{"m 0 0", "l 10 10", "S"}));
  // The left-over 7 from the second stream would make this 1 if S in the third stream did not take
  // it.
  EXPECT_EQ(doc->OperandCount(), 0u);
}

TEST(ContentStreams, FilterChains) {
  const std::string content = "1 2 m 3 4 l S";
  const std::string flate = pdffix::Flate(content);
  struct Case {
    std::string what;
    std::string dictionary;
    std::string data;
  } cases[] = {
      {"A85 then Flate", "/Filter [/ASCII85Decode /FlateDecode ]", pdffix::Ascii85(flate)},
      {"abbreviations", "/Filter[/AHx/Fl]", pdffix::AsciiHex(flate)},
      {"name ends at >>", "/Filter/FlateDecode", flate},
      {"parameters", "/DecodeParms << /Predictor 1 >> /Filter /FlateDecode", flate},
  };
  for (const Case& c : cases) {
    OnePage p;
    // Contents points at object 5, so the empty object 4 that OnePage always writes plays no part.
    // The cases must all yield the same three commands, whichever way the filters are written.
    // Filters apply in array order: ASCII85 text is undone first, and its result goes to Flate.
    // Predictor 1 stands for no prediction, so that case needs only a reader that gets past the
    // nested dictionary.
    p.contents = "5 0 R";
    p.objects[5] = PdfWriter::Stream(c.dictionary, c.data);
    int ok = 0;
    auto doc = contentfix::Open(p.Bytes(), &ok);
    ASSERT_EQ(ok, 1) << c.what;
    EXPECT_EQ(Commands(*doc), (Lines{"m 1 2", "l 3 4", "S"})) << c.what;
  }
}

TEST(ContentStreams, LengthsThatLie) {
  // These are 13 bytes. A reader that trusted the Length of 3 in the "short" case would see just
  // "1 2" and yield no command.
  const std::string content = "1 2 m 3 4 l S";
  struct Case {
    std::string what;
    std::string object;
    Lines commands;
  } cases[] = {
      // Unfiltered: read up to "endstream" whatever Length says.
      {"short", PdfWriter::Stream("", content, 3), {"m 1 2", "l 3 4", "S"}},
      {"long", PdfWriter::Stream("", content, 999999), {"m 1 2", "l 3 4", "S"}},
      {"missing", "<< >>\nstream\n" + content + "\nendstream", {"m 1 2", "l 3 4", "S"}},
      // Filtered: at most the bytes before "endstream" are decoded.
      {"long flate",
       PdfWriter::Stream("/Filter /FlateDecode", pdffix::Flate(content), 2000000000),
       {"m 1 2", "l 3 4", "S"}},
      {"negative flate",
       PdfWriter::Stream("/Filter /FlateDecode", pdffix::Flate(content), -5),
       {"m 1 2", "l 3 4", "S"}},
      {"referenced",
       PdfWriter::Stream("/Filter /Fl", pdffix::Flate(content)),
       {"m 1 2", "l 3 4", "S"}},
  };
  for (Case c : cases) {
    OnePage p;
    p.contents = "5 0 R";
    p.objects[5] = c.object;
    if (c.what == "referenced") {
      // The text looked for must match what PdfWriter::Stream wrote, with the compressed size as
      // its number. Object 6 then holds that number alone, so the length has to be fetched through
      // a reference before the data can be decoded.
      p.objects[5] = pdffix::Replace(
          c.object, "/Length " + std::to_string(pdffix::Flate(content).size()), "/Length 6 0 R");
      p.objects[6] = std::to_string(pdffix::Flate(content).size());
    }
    int ok = 0;
    auto doc = contentfix::Open(p.Bytes(), &ok);
    ASSERT_EQ(ok, 1) << c.what;
    EXPECT_EQ(Commands(*doc), c.commands) << c.what;
  }
}

// One bad entry fails the whole page, even next to a good one: "[4 0 R 9 0 R]" has a valid stream
// first and is still refused. The two ring cases also check that following references comes to an
// end.
TEST(ContentStreams, BadContentsFailThePage) {
  struct Case {
    std::string what;
    std::string contents;
    std::map<int, std::string> objects;
  } cases[] = {
      {"unknown filter", "5 0 R", {{5, PdfWriter::Stream("/Filter /Magic", "x")}}},
      {"unknown filter in a list", "5 0 R", {{5, PdfWriter::Stream("/Filter [/Fl /Magic]", "x")}}},
      {"array that holds itself", "5 0 R", {{5, "[4 0 R 5 0 R]"}}},
      {"two arrays in a ring", "5 0 R", {{5, "[6 0 R]"}, {6, "[5 0 R]"}}},
      {"missing object", "[4 0 R 9 0 R]", {}},
      {"no stream keyword", "5 0 R", {{5, "<< /Length 3 >>"}}},
  };
  for (const Case& c : cases) {
    OnePage p;
    p.contents = c.contents;
    p.objects = c.objects;
    // Starts at 1 so that the 0 expected below has to come from Open.
    int ok = 1;
    auto doc = contentfix::Open(p.Bytes(), &ok);
    EXPECT_EQ(ok, 0) << c.what;
    EXPECT_EQ(doc->CurrentPage(), 0) << c.what;
    // After a failed GetPage the document must still take calls: no page is current, there are no
    // commands, and ReGetPage cannot bring the page back.
    EXPECT_EQ(doc->GetNextCommand(), CommandKind::kNone) << c.what;
    EXPECT_EQ(doc->ReGetPage(1), 0) << c.what;
  }
  // The same stream twice is drawn twice.
  OnePage twice;
  twice.content = "0 0 m";
  // A guard against rings must refuse an array met again inside itself, but not a stream that is
  // merely listed twice.
  twice.contents = "[4 0 R 4 0 R]";
  int ok = 0;
  auto doc = contentfix::Open(twice.Bytes(), &ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(Commands(*doc), (Lines{"m 0 0", "m 0 0"}));
}

TEST(ContentStreams, ResourcesDirectAndReferenced) {
  OnePage p;
  p.content = "/Im1 Do";
  // Resources and its Font entry are references while XObject is written in place, so the reader
  // has to handle both forms at two depths. Object 9 is never defined, yet F1 and F2 are expected
  // in the list, so listing a font must not depend on its object.
  p.resources = "6 0 R";
  p.objects[6] =
      "<< /ProcSet [/PDF /ImageB] /Font 7 0 R /XObject << /Im1 8 0 R "
      "/AVeryLongNameOfMoreThanNineteenCharacters 8 0 R >> >>";
  p.objects[7] = "<< /F1 9 0 R /F2 9 0 R >>";
  p.objects[8] = PdfWriter::Stream(
      "/Type /XObject /Subtype /Image /Width 8 /Height 1 /ColorSpace /DeviceGray "
      "/BitsPerComponent 1",
      "\x80");
  int ok = 0;
  auto doc = contentfix::Open(p.Bytes(), &ok);
  ASSERT_EQ(ok, 1);
  ASSERT_EQ(doc->Fonts().size(), 2u);
  EXPECT_STREQ(doc->Fonts()[1].name, "F2");
  ASSERT_EQ(doc->XObjects().size(), 2u);
  // Names are cut to 19 characters, so two long names that differ only after that point would look
  // the same.
  EXPECT_STREQ(doc->XObjects()[1].name, "AVeryLongNameOfMore");
  EXPECT_EQ(Commands(*doc), (Lines{"image 1 8x1"}));
}

TEST(ContentStreams, DecodeStreamDataNeedsFilters) {
  std::vector<unsigned char> out;
  const unsigned char data[] = "3431>";
  // An empty filter list gives false, not a plain copy, so callers must deal with unfiltered data
  // themselves. Null data gives false as well.
  EXPECT_FALSE(DecodeStreamData(data, 5, StreamParams(), {}, &out));
  EXPECT_FALSE(DecodeStreamData(nullptr, 5, StreamParams(), {kAsciiHexDecode}, &out));
  ASSERT_TRUE(DecodeStreamData(data, 5, StreamParams(), {kAsciiHexDecode}, &out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "41");
  // The first pass turns 34 31 into the text "41", and the second turns that into the byte 0x41,
  // "A". The second pass sees no ">" and must stop at the end of its input. The output vector is
  // reused, and the result must replace the earlier "41", not follow it.
  ASSERT_TRUE(DecodeStreamData(data, 5, StreamParams(), {kAsciiHexDecode, kAsciiHexDecode}, &out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "A");
}

}  // namespace
