// Colour spaces of image XObjects in the forms common tools write: each
// form, through the filters such tools pair it with, gives the colours of
// the same picture under a device name; the spaces that are not drawn fail
// the image and leave the rest of the page.
#include <gtest/gtest.h>
#include <stdio.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "ContentFixture.h"

namespace {

using pdffix::PdfWriter;

// Pictures of 64 x 48 samples made at build time (make_scanned_fixtures.py).
const char kPictures[] = "fixtures/scanned/pictures/";
// Draw writes these into every image dictionary, so each fixture must have this size. A row of 64
// samples takes 8 bytes at one bit, 64 at eight and 192 at 24, all multiples of four, so the DIB
// rows carry no padding here.
const int kWidth = 64, kHeight = 48;

std::string Fixture(const std::string& name) { return pdffix::ReadFile(kPictures + name); }

// The colours of a drawn image as 0xRRGGBB, rows from the top.
std::vector<uint32_t> Colours(const ImageRecord& image) {
  const std::vector<unsigned char>& dib = image.dib;
  ByteReader header(dib.data(), dib.size());
  // The numeric value of kind is the number of bits a pixel, which selects the unpacking below.
  const int bits = static_cast<int>(image.kind);
  const size_t stride = (static_cast<size_t>(image.width) * bits + 31) / 32 * 4;
  std::vector<uint32_t> out;
  for (int y = 0; y < image.height; ++y) {
    // DIB rows are stored from the bottom up, so the top row of a 48-row picture is stored row 47.
    const unsigned char* row = &dib[image.HeaderSize() + (image.height - 1 - y) * stride];
    for (int x = 0; x < image.width; ++x) {
      if (bits == 24) {
        // Pixels are stored blue, green, red: the bytes 10 20 30 become 0x302010.
        out.push_back(row[3 * x + 2] << 16 | row[3 * x + 1] << 8 | row[3 * x]);
        continue;
      }
      // The leftmost pixel sits in the highest bits: at 4 bits x 0 is the upper half of the byte,
      // and at one bit the byte 0xA5 gives the indexes 1 0 1 0 0 1 0 1.
      int index = bits == 8   ? row[x]
                  : bits == 4 ? row[x / 2] >> (x % 2 ? 0 : 4) & 0xF
                              : row[x / 8] >> (7 - x % 8) & 1;
      // The palette starts behind the 40-byte header with four bytes an entry, so entry 3 is at
      // byte 52. The mask drops the entry's fourth byte, which is no part of the colour.
      out.push_back(header.U32(40 + 4 * index) & 0xFFFFFF);
    }
  }
  return out;
}

// The filter keys of a picture's samples in the fixtures' encodings.
std::string FilterKeys(const std::string& filter, int colours, int bits) {
  char text[200];
  if (filter == "flate") {
    // The predictor works on whole rows, so Colors, BitsPerComponent and Columns must be those the
    // samples were encoded with: for rgb 64 * 3 * 8 bits, or 192 bytes, behind each row's
    // predictor byte. Wrong values would shift every row after the first.
    snprintf(text, sizeof text,
             "/Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors %d "
             "/BitsPerComponent %d /Columns %d >>",
             colours, bits, kWidth);
    return text;
  }
  if (filter == "g4") {
    // A negative K means Group 4 coding. BlackIs1 makes black pixels come out as 1 bits, which
    // decides whether the result matches the raw bilevel samples or their inverse.
    snprintf(text, sizeof text,
             "/Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns %d /Rows %d "
             "/BlackIs1 true >>",
             kWidth, kHeight);
    return text;
  }
  if (filter == "dct") return "/Filter /DCTDecode";
  if (filter == "rl") return "/Filter /RunLengthDecode";
  return "";  // raw
}

// Describes one set of samples. The name is also the stem of the fixture file, to which Draw adds
// the filter: kCmyk through "rl" reads cmyk.rl. The counts go into the dictionary unchecked, so
// they must agree with what the file holds.
struct Picture {
  const char* name;
  int colours;  // samples a pixel
  int bits;     // a sample
};

// rgb and gray are the index picture through the palettes.
const Picture kGray = {"gray", 1, 8}, kRgb = {"rgb", 3, 8}, kCmyk = {"cmyk", 4, 8},
              kBilevel = {"bilevel", 1, 1}, kIndex = {"index", 1, 8},
              kBilevelRgb = {"bilevel-rgb", 3, 8};

// A page that draws XObject 5, the picture through the filter in the
// colour space given, with more objects from 6, then draws a line. The
// image's colours; none when it is not drawn (*lineDrawn: the line was).
std::vector<uint32_t> Draw(const Picture& picture, const std::string& filter,
                           const std::string& space, const std::map<int, std::string>& objects,
                           bool* lineDrawn = nullptr) {
  contentfix::OnePage p;
  p.content = "/Im Do 0 0 m 10 10 l S";
  p.resources = "<< /XObject << /Im 5 0 R >> >>";
  p.objects = objects;
  // Set after the caller's objects are copied in, so number 5 is the image whatever the map holds;
  // callers number theirs from 6.
  p.objects[5] = PdfWriter::Stream(
      "/Type /XObject /Subtype /Image /Width " + std::to_string(kWidth) + " /Height " +
          std::to_string(kHeight) + " /BitsPerComponent " + std::to_string(picture.bits) +
          " /ColorSpace " + space + " " + FilterKeys(filter, picture.colours, picture.bits),
      Fixture(std::string(picture.name) + "." + (filter.empty() ? "raw" : filter)));
  int ok = 0;
  auto doc = contentfix::Open(p.Bytes(), &ok);
  EXPECT_EQ(ok, 1);
  std::vector<uint32_t> colours;
  CommandKind first = doc->GetNextCommand();
  // An image that fails yields no command of its own, so the first command is then already the
  // line's move. When the image is drawn, one more command is taken, and in both cases first ends
  // up at what follows the image.
  if (first == CommandKind::kImage) {
    colours = Colours(doc->Image());
    first = doc->GetNextCommand();
  }
  if (lineDrawn) *lineDrawn = first == CommandKind::kPath && doc->Path().op == PathOp::kMove;
  return colours;
}

// The profile is only filler text, so an ICCBased space can get its colours from N or Alternate
// alone.
std::string Icc(const std::string& keys) { return PdfWriter::Stream(keys, "profile bytes"); }

std::string Hex(const std::string& bytes) {
  std::string out = "<";
  for (size_t i = 0; i < bytes.size(); ++i) {
    char digits[4];
    // The cast keeps bytes above 127 from being sign-extended, which would print 0xFF as ffffffff
    // where char is signed.
    snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(bytes[i]));
    out += digits;
    // A palette of 17 RGB entries is 51 bytes, so breaks fall after bytes 16, 32 and 48, and the
    // reader has to skip them.
    if (i % 16 == 15) out += "\n";  // line breaks inside the string
  }
  return out + ">";
}

// A literal string with raw bytes (NUL and bytes above 127 among them),
// octal and named escapes.
std::string Literal(const std::string& bytes) {
  std::string out = "(";
  for (char c : bytes) {
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      // Line ends are escaped because a PDF reader takes a raw CR, or CR LF, in a literal string
      // as a single line feed, which would change the palette or shorten it.
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c > 0 && c < ' ') {
      // Three digits are written even for small values, so a digit that follows is not drawn into
      // the escape: byte 1 before "2" becomes \0012. NUL fails the c > 0 test and bytes above 127
      // fail one of the two, so both go out raw.
      char octal[8];
      snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    } else {
      out += c;
    }
  }
  return out + ")";
}

// One case of the comparison: picture drawn in space must give the same colours as twin drawn in
// twinSpace. objects holds whatever the space refers to.
struct Form {
  std::string what;
  Picture picture;
  std::string space;
  std::map<int, std::string> objects;
  Picture twin;  // the same picture's samples under a device name
  std::string twinSpace;
};

std::vector<Form> Forms() {
  const std::string palette = Fixture("palette.rgb"), grays = Fixture("palette.gray");
  const std::string lookup = PdfWriter::Stream("/Filter /FlateDecode", pdffix::Flate(palette));
  // For device, Cal and ICCBased spaces picture and twin are the same samples. For the Indexed
  // forms they differ: the picture holds palette indexes, and the twin holds the colours that
  // looking them up must give. ICCBased is expected to act as gray, RGB or CMYK for N 1, 3 or 4,
  // and to follow Alternate when N is missing or unreadable.
  return {
      {"a reference to DeviceGray", kGray, "6 0 R", {{6, "/DeviceGray"}}, kGray, "/DeviceGray"},
      {"three references in a row",
       kGray,
       "6 0 R",
       {{6, "7 0 R"}, {7, "8 0 R"}, {8, "/DeviceGray"}},
       kGray,
       "/DeviceGray"},
      {"ICCBased, N 1", kGray, "[/ICCBased 6 0 R]", {{6, Icc("/N 1")}}, kGray, "/DeviceGray"},
      {"ICCBased, N 1, by reference",
       kGray,
       "6 0 R",
       {{6, "[/ICCBased 7 0 R]"}, {7, Icc("/N 1 /Alternate /DeviceGray")}},
       kGray,
       "/DeviceGray"},
      {"ICCBased without N, Alternate DeviceGray",
       kGray,
       "[/ICCBased 6 0 R]",
       {{6, Icc("/Alternate /DeviceGray")}},
       kGray,
       "/DeviceGray"},
      {"CalGray",
       kGray,
       "[/CalGray << /WhitePoint [0.9505 1 1.089] /Gamma 2.2 >>]",
       {},
       kGray,
       "/DeviceGray"},
      {"a reference to DeviceRGB", kRgb, "6 0 R", {{6, "/DeviceRGB"}}, kRgb, "/DeviceRGB"},
      {"ICCBased, N 3", kRgb, "[/ICCBased 6 0 R]", {{6, Icc("/N 3")}}, kRgb, "/DeviceRGB"},
      {"ICCBased, N 3, by reference",
       kRgb,
       "6 0 R",
       {{6, "[/ICCBased 7 0 R]"}, {7, Icc("/N 3")}},
       kRgb,
       "/DeviceRGB"},
      {"ICCBased, N by reference",
       kRgb,
       "[/ICCBased 6 0 R]",
       {{6, Icc("/N 7 0 R")}, {7, "3"}},
       kRgb,
       "/DeviceRGB"},
      {"ICCBased with an unreadable N, Alternate by reference",
       kRgb,
       "[/ICCBased 6 0 R]",
       {{6, Icc("/N /Three /Alternate 7 0 R")}, {7, "/DeviceRGB"}},
       kRgb,
       "/DeviceRGB"},
      {"CalRGB", kRgb, "[/CalRGB << /WhitePoint [0.9505 1 1.089] >>]", {}, kRgb, "/DeviceRGB"},
      {"ICCBased, N 4, by reference",
       kCmyk,
       "6 0 R",
       {{6, "[/ICCBased 7 0 R]"}, {7, Icc("/N 4")}},
       kCmyk,
       "/DeviceCMYK"},
      {"bilevel, a reference to DeviceGray",
       kBilevel,
       "6 0 R",
       {{6, "/DeviceGray"}},
       kBilevel,
       "/DeviceGray"},
      {"bilevel, ICCBased N 1 by reference",
       kBilevel,
       "6 0 R",
       {{6, "[/ICCBased 7 0 R]"}, {7, Icc("/N 1")}},
       kBilevel,
       "/DeviceGray"},
      {"Indexed, 17 entries, lookup stream",
       kIndex,
       "[/Indexed /DeviceRGB 16 6 0 R]",
       {{6, lookup}},
       kRgb,
       "/DeviceRGB"},
      {"Indexed by reference",
       kIndex,
       "6 0 R",
       {{6, "[/Indexed /DeviceRGB 16 7 0 R]"}, {7, lookup}},
       kRgb,
       "/DeviceRGB"},
      {"Indexed, hexadecimal lookup",
       kIndex,
       "[/Indexed /DeviceRGB 16 " + Hex(palette) + "]",
       {},
       kRgb,
       "/DeviceRGB"},
      {"Indexed, literal lookup",
       kIndex,
       "[/Indexed /DeviceRGB 16 " + Literal(palette) + "]",
       {},
       kRgb,
       "/DeviceRGB"},
      {"Indexed, lookup string by reference",
       kIndex,
       "[/Indexed /DeviceRGB 16 6 0 R]",
       {{6, Literal(palette)}},
       kRgb,
       "/DeviceRGB"},
      {"Indexed, highest index 255, lookup of 17 entries",
       kIndex,
       "[/Indexed /DeviceRGB 255 6 0 R]",
       {{6, lookup}},
       kRgb,
       "/DeviceRGB"},
      {"Indexed, base and highest index by reference",
       kIndex,
       "[/Indexed 6 0 R 7 0 R 8 0 R]",
       {{6, "/DeviceRGB"}, {7, "16"}, {8, lookup}},
       kRgb,
       "/DeviceRGB"},
      {"Indexed over ICCBased N 3",
       kIndex,
       "[/Indexed 6 0 R 16 " + Hex(palette) + "]",
       {{6, "[/ICCBased 7 0 R]"}, {7, Icc("/N 3")}},
       kRgb,
       "/DeviceRGB"},
      {"Indexed over DeviceGray",
       kIndex,
       "[/Indexed /DeviceGray 16 " + Hex(grays) + "]",
       {},
       kGray,
       "/DeviceGray"},
      {"Indexed over ICCBased N 1",
       kIndex,
       "[/Indexed [/ICCBased 6 0 R] 16 " + Literal(grays) + "]",
       {{6, Icc("/N 1")}},
       kGray,
       "/DeviceGray"},
      {"Indexed, two entries, one bit a sample",
       kBilevel,
       "[/Indexed /DeviceRGB 1 " + Hex(Fixture("palette2.rgb")) + "]",
       {},
       kBilevelRgb,
       "/DeviceRGB"},
  };
}

// The filters the tools pair a picture with.
std::vector<std::string> FiltersOf(const Picture& picture) {
  // The index picture gets no dct: a lossy filter may turn index 3 into 4, which is an unrelated
  // colour. g4 codes one-bit samples only, so it goes with bilevel alone.
  const std::string name = picture.name;
  if (name == "gray" || name == "rgb") return {"flate", "dct", "rl"};
  if (name == "bilevel") return {"flate", "g4", "rl"};
  return {"flate", "rl"};
}

TEST(ColorSpaces, EveryFormDrawsThePictureOfItsDeviceSpace) {
  // Stops here when the pictures were not built, instead of failing once for each form and filter.
  ASSERT_FALSE(Fixture("gray.raw").empty()) << "fixtures missing";
  int drawn = 0;
  for (const Form& f : Forms()) {
    for (const std::string& filter : FiltersOf(f.picture)) {
      SCOPED_TRACE(f.what + " through " + filter);
      // The twin's samples as they are; a lossy filter's through the same
      // filter.
      const std::string twinFilter = filter == "dct" ? filter : "";
      std::vector<uint32_t> expected = Draw(f.twin, twinFilter, f.twinSpace, {});
      // Draw returns an empty vector for an image that is not drawn, and two empty vectors would
      // compare equal below, so the twin must be complete first.
      ASSERT_EQ(expected.size(), static_cast<size_t>(kWidth * kHeight));
      const std::set<uint32_t> distinct(expected.begin(), expected.end());
      // A picture of nearly one colour would match even if samples were mixed up. One-bit pictures
      // can show no more than two colours, so they have a limit of their own.
      EXPECT_GE(distinct.size(), f.picture.bits == 1 ? 2u : 10u);
      bool lineDrawn = false;
      EXPECT_EQ(Draw(f.picture, filter, f.space, f.objects, &lineDrawn), expected);
      EXPECT_TRUE(lineDrawn);
      ++drawn;
    }
  }
  // Guards against a table or filter list that has shrunk unnoticed. The present count is 67:
  // twelve gray and rgb forms through three filters make 36, three bilevel forms 9, and ten index
  // forms and one CMYK form through two filters 22.
  EXPECT_GT(drawn, 50);
}

TEST(ColorSpaces, SpacesThatAreNotDrawnLeaveTheRestOfThePage) {
  std::map<int, std::string> longChain;
  // Objects 6 to 17 each refer to the next and 18 holds a device name, so the chain does end in a
  // space that could be drawn. Its length is what must fail it, while the three references in
  // Forms must work.
  for (int n = 6; n < 6 + 12; ++n) longChain[n] = std::to_string(n + 1) + " 0 R";
  longChain[6 + 12] = "/DeviceGray";
  const std::string palette = Hex(Fixture("palette.rgb"));
  // Each case is drawn with the same index picture through flate, so the cases differ in the space
  // alone. Among the highest indexes, 256 is one past what an 8-bit sample can reach, and
  // 4294967312 is 2^32 + 16, which would pass for a valid 16 if it were cut to 32 bits.
  struct Case {
    std::string what;
    std::string space;
    std::map<int, std::string> objects;
  } cases[] = {
      {"a reference to itself", "6 0 R", {{6, "6 0 R"}}},
      {"a loop of two references", "6 0 R", {{6, "7 0 R"}, {7, "6 0 R"}}},
      {"a chain of twelve references", "6 0 R", longChain},
      {"a missing object", "40 0 R", {}},
      {"a number", "6 0 R", {{6, "42"}}},
      {"Separation", "[/Separation /Spot /DeviceCMYK 6 0 R]", {{6, "<< /FunctionType 2 >>"}}},
      {"DeviceN", "[/DeviceN [/A /B] /DeviceCMYK 6 0 R]", {{6, "<< /FunctionType 2 >>"}}},
      {"Lab", "[/Lab << /WhitePoint [0.9505 1 1.089] >>]", {}},
      {"Pattern", "[/Pattern /DeviceRGB]", {}},
      {"ICCBased, N 2", "[/ICCBased 6 0 R]", {{6, Icc("/N 2")}}},
      {"ICCBased without N, Alternate Lab",
       "[/ICCBased 6 0 R]",
       {{6, Icc("/Alternate [/Lab << /WhitePoint [0.9505 1 1.089] >>]")}}},
      {"ICCBased, profile missing", "[/ICCBased 40 0 R]", {}},
      {"ICCBased, a loop for N", "[/ICCBased 6 0 R]", {{6, Icc("/N 7 0 R")}, {7, "7 0 R"}}},
      {"Indexed, highest index 256", "[/Indexed /DeviceRGB 256 " + palette + "]", {}},
      {"Indexed, highest index -1", "[/Indexed /DeviceRGB -1 " + palette + "]", {}},
      {"Indexed, highest index 4294967312", "[/Indexed /DeviceRGB 4294967312 " + palette + "]", {}},
      {"Indexed, highest index 16.5", "[/Indexed /DeviceRGB 16.5 " + palette + "]", {}},
      {"Indexed, lookup that does not decode",
       "[/Indexed /DeviceRGB 16 6 0 R]",
       {{6, PdfWriter::Stream("/Filter /FlateDecode", "not zlib data")}}},
      {"Indexed, lookup through an unknown filter",
       "[/Indexed /DeviceRGB 16 6 0 R]",
       {{6, PdfWriter::Stream("/Filter /JBIG2Decode", "data")}}},
      {"Indexed, lookup a number", "[/Indexed /DeviceRGB 16 42]", {}},
      {"Indexed, lookup a dictionary written in place", "[/Indexed /DeviceRGB 16 << /A 1 >>]", {}},
      {"Indexed, string not closed", "[/Indexed /DeviceRGB 16 <0011", {}},
      {"Indexed over DeviceCMYK", "[/Indexed /DeviceCMYK 16 " + palette + "]", {}},
      {"Indexed over ICCBased N 4",
       "[/Indexed [/ICCBased 6 0 R] 16 " + palette + "]",
       {{6, Icc("/N 4")}}},
      {"Indexed over Indexed",
       "[/Indexed [/Indexed /DeviceRGB 16 " + palette + "] 16 " + palette + "]",
       {}},
      {"Indexed over a resource name", "[/Indexed /CS0 16 " + palette + "]", {}},
  };
  for (const Case& c : cases) {
    bool lineDrawn = false;
    // An empty result means that no image command came. The line must still follow, which shows
    // that the failed image did not end the page.
    EXPECT_TRUE(Draw(kIndex, "flate", c.space, c.objects, &lineDrawn).empty()) << c.what;
    EXPECT_TRUE(lineDrawn) << c.what;
  }
  // Sixteen bits a sample are not drawn, whatever the space.
  bool lineDrawn = false;
  // rgb.raw holds 64 * 48 * 3 = 9216 bytes, and one 16-bit sample a pixel needs only 6144, so the
  // image cannot fail for lack of data. The space has N 1 to suit the single sample, which leaves
  // the depth as the reason.
  EXPECT_TRUE(
      Draw({"rgb", 1, 16}, "", "6 0 R", {{6, "[/ICCBased 7 0 R]"}, {7, Icc("/N 1")}}, &lineDrawn)
          .empty());
  EXPECT_TRUE(lineDrawn);
}

}  // namespace
