/*
 * Draws pages through CWQBSEReader onto a canvas in memory and checks single pixels or counts
 * inked ones. Document writes a file with one page per content string, opens it, and draws each
 * page on request onto a new canvas. The reader stays the same between those calls, which is what
 * the tests of carried colours and leftover paths rely on. Expected positions come from points: 15
 * points are 300 logical units, or pixel 20.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CWQBSEReader.h"
#include "Canvas.h"
#include "HovFile.h"
#include "HovWriter.h"

namespace {

// 0.75 points = 15 logical units = 1 pixel at 96 per inch.
const uint32_t kWhite = 0xFFFFFF;
const uint32_t kRed = 0xFF0000;
const uint32_t kGreen = 0x00FF00;
const uint32_t kBlue = 0x0000FF;
const uint32_t kBlack = 0x000000;

// Pages of the given contents, each with font "F1" and image "Im1".
class Document {
 public:
  Document(const std::vector<std::string>& contents, const Bytes& image = Bytes()) {
    HovWriter w;
    uint16_t font = w.AddFont(-12, 400, "\xCB\xCE\xCC\xE5");  // the GB name of a Song face
    // Without an image argument the pages get the quadrant bitmap; a test passes its own bytes to
    // try a damaged one.
    uint16_t picture = w.AddObject(image.empty() ? Quadrants() : image);
    std::vector<uint16_t> pages;
    for (const std::string& c : contents) {
      pages.push_back(
          w.AddPage(200, 200, w.AddContent(c), {{kHovFontType, font, "F1"}, {1, picture, "Im1"}}));
    }
    w.SetPageLists({pages});
    file_.reset(new HovFile(w.Build()));
    EXPECT_NE(reader.Open(file_->path.c_str()), 0);
  }
  // Draws page n onto a fresh white canvas of 240 x 240 pixels.
  std::unique_ptr<Canvas> Draw(unsigned n) {
    // The canvas is new each time but the reader is not, so whatever the reader keeps from earlier
    // pages shows up here. A page of 200 points is about 266 pixels wide, so the canvas holds its
    // upper left part.
    std::unique_ptr<Canvas> canvas(new Canvas(240, 240));
    EXPECT_NE(reader.GetPage(n), 0);
    reader.Draw(nullptr, canvas->dc(), 0);
    return canvas;
  }
  // 8 x 8 pixels in quadrants: red, green over blue, black.
  static Bytes Quadrants() {
    std::vector<std::vector<uint32_t>> rows(8, std::vector<uint32_t>(8));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        rows[y][x] = y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kBlack);
    return MakeDib24(rows);
  }

  // Declared before the reader: the file is removed once the reader is gone.
  std::unique_ptr<HovFile> file_;
  CWQBSEReader reader;
};

TEST(PageDrawing, FilledRectangleAtKnownPixels) {
  // 15 points are pixel 20 and 30 points are 40 pixels, so the rectangle ends at 60. The outside
  // checks stay a pixel or more away from the edges, where rounding may decide.
  Document doc({"rg 255 0 0 re 15 15 30 30 f"});
  auto c = doc.Draw(1);
  // Logical 300..900 = pixels 20..60.
  EXPECT_EQ(c->Pixel(20, 20), kRed);
  EXPECT_EQ(c->Pixel(40, 40), kRed);
  EXPECT_EQ(c->Pixel(59, 59), kRed);
  EXPECT_EQ(c->Pixel(18, 40), kWhite);
  EXPECT_EQ(c->Pixel(40, 61), kWhite);
  EXPECT_EQ(c->Pixel(61, 40), kWhite);
}

TEST(PageDrawing, LineOnAKnownRow) {
  // m 15 15 l 150 15 with a 1.5-point pen: logical y 300, 30 wide = rows 19 and 20.
  Document doc({"RG 0 0 255 w 1.5 m 15 15 l 150 15 S"});
  auto c = doc.Draw(1);
  // The line runs from pixel 20 to 200, and these three columns lie well inside it.
  for (int x : {30, 100, 190}) {
    EXPECT_EQ(c->Pixel(x, 19), kBlue) << x;
    EXPECT_EQ(c->Pixel(x, 20), kBlue) << x;
    EXPECT_EQ(c->Pixel(x, 17), kWhite) << x;
    EXPECT_EQ(c->Pixel(x, 22), kWhite) << x;
  }
  // Nothing may be inked away from the line; the limits leave a few pixels for its thickness and
  // its end.
  EXPECT_EQ(c->Inked(0, 0, 240, 17), 0);
  EXPECT_EQ(c->Inked(0, 23, 240, 240), 0);
  EXPECT_EQ(c->Inked(203, 0, 240, 240), 0);
}

TEST(PageDrawing, PenWidthInPoints) {
  // w 3: 60 logical units, 4 pixels: rows 18..21 around logical y 300.
  Document doc({"w 3 m 15 15 l 150 15 S"});
  auto c = doc.Draw(1);
  // The content sets no stroke colour, so this also shows that the pen starts out black.
  for (int y = 18; y <= 21; ++y) EXPECT_EQ(c->Pixel(100, y), kBlack) << y;
  EXPECT_EQ(c->Pixel(100, 16), kWhite);
  EXPECT_EQ(c->Pixel(100, 23), kWhite);
}

TEST(PageDrawing, FillColourCarriesAcrossPages) {
  Document doc({"rg 255 0 0 re 15 15 30 30 f", "re 60 60 30 30 f", "rg 0 255 0 re 60 60 30 30 f",
                "re 60 60 30 30 f"});
  // The picture is not needed, but drawing page 1 is what sets the red that page 2 then uses
  // without an rg of its own.
  doc.Draw(1);
  auto page2 = doc.Draw(2);
  EXPECT_EQ(page2->Pixel(100, 100), kRed);
  EXPECT_EQ(page2->Pixel(40, 40), kWhite);  // only page 2's content
  // Drawn just to change the fill colour to green for the pages after it.
  doc.Draw(3);
  EXPECT_EQ(doc.Draw(4)->Pixel(100, 100), kGreen);
  // Drawing page 2 again keeps the green that page 3 set.
  EXPECT_EQ(doc.Draw(2)->Pixel(100, 100), kGreen);
}

TEST(PageDrawing, UnpaintedPathIsNotDrawnAgain) {
  // Page 1 leaves a rectangle in the path; page 2's fill must not paint it.
  Document doc({"re 15 15 30 30", "rg 0 255 0 re 60 60 30 30 f",
                "rg 0 0 255 re 60 60 30 30 f re 15 15 30 30"});
  doc.Draw(1);
  auto page2 = doc.Draw(2);
  EXPECT_EQ(page2->Pixel(100, 100), kGreen);
  EXPECT_EQ(page2->Pixel(40, 40), kWhite);
  // Page 3 itself ends with an unpainted rectangle. Drawing it twice shows that its own leftover
  // is gone as well when it starts again.
  doc.Draw(3);
  auto again = doc.Draw(3);
  EXPECT_EQ(again->Pixel(100, 100), kBlue);
  EXPECT_EQ(again->Pixel(40, 40), kWhite);
}

TEST(PageDrawing, MoveStartsANewFigure) {
  Document doc({"w 1.5 m 15 15 l 60 15 m 15 60 l 60 60 S"});
  auto c = doc.Draw(1);
  EXPECT_EQ(c->Pixel(50, 20), kBlack);
  EXPECT_EQ(c->Pixel(50, 80), kBlack);
  // A line joining the two figures would run from pixel (80, 20) to (20, 80), right through this
  // area.
  EXPECT_EQ(c->Inked(10, 25, 90, 75), 0);  // no joining diagonal
}

TEST(PageDrawing, FillModes) {
  struct Case {
    const char* paint;
    uint32_t inner;
  } cases[] = {{"F", kWhite}, {"f", kRed}, {"B", kWhite}, {"b", kRed}};
  for (const Case& c : cases) {
    // The outer rectangle covers pixels 20 to 140 and the inner one 60 to 100. The capital
    // operators leave the inner one empty, as an alternate fill does with nested figures; the
    // small ones fill it, since both rectangles run the same way round.
    Document doc({std::string("rg 255 0 0 re 15 15 90 90 re 45 45 30 30 ") + c.paint});
    auto canvas = doc.Draw(1);
    EXPECT_EQ(canvas->Pixel(30, 80), kRed) << c.paint;
    EXPECT_EQ(canvas->Pixel(80, 80), c.inner) << c.paint;
  }
}

TEST(PageDrawing, EllipseAndCurve) {
  // The c operator brings all four points of its curve, so it needs no m before it. Their y is 15
  // throughout, which makes the curve a flat line from pixel 160 to 240.
  Document doc({"rg 0 0 255 cir 15 15 75 75 f w 1.5 c 120 15 140 15 160 15 180 15 S"});
  auto c = doc.Draw(1);
  EXPECT_EQ(c->Pixel(60, 60), kBlue);   // centre
  EXPECT_EQ(c->Pixel(24, 24), kWhite);  // corner of the box, outside the ellipse
  EXPECT_EQ(c->Pixel(21, 60), kBlue);
  EXPECT_EQ(c->Pixel(200, 20), kBlack);  // the curve, flat on row 19..20
}

TEST(PageDrawing, NumbersAreNeverNegative) {
  // The number reader skips the minus signs, so this is the rectangle at 15 15 and covers pixel
  // (40, 40).
  Document doc({"rg 255 0 0 re -15 -15 30 30 f"});
  EXPECT_EQ(doc.Draw(1)->Pixel(40, 40), kRed);
}

TEST(PageDrawing, ImageResourceStretchedIntoItsRectangle) {
  Document doc({"SM Im1 15 15 60 60"});
  auto c = doc.Draw(1);
  // Pixels 20..100: quadrants of 40 pixels; their middles are free of the
  // smoothing at the quadrant borders.
  auto alike = [](uint32_t a, uint32_t b) {
    // Compares blue, green and red one after the other and allows each a difference of 8, because
    // stretching the bitmap may shift colours slightly.
    for (int s = 0; s < 24; s += 8)
      if (abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > 8) return false;
    return true;
  };
  EXPECT_PRED2(alike, c->Pixel(40, 40), kRed);
  EXPECT_PRED2(alike, c->Pixel(80, 40), kGreen);
  EXPECT_PRED2(alike, c->Pixel(40, 80), kBlue);
  EXPECT_PRED2(alike, c->Pixel(80, 80), kBlack);
  EXPECT_EQ(c->Inked(0, 0, 240, 17), 0);
  EXPECT_EQ(c->Inked(0, 103, 240, 240), 0);
}

TEST(PageDrawing, DamagedOrMissingImageDrawsNothing) {
  Bytes bad = Document::Quadrants();
  // Byte 5 is the second byte of the width field, so 8 becomes 8 + 0x100 = 264.
  bad[5] = 0x01;  // width 264: bits beyond the object
  // Im1 names the damaged bitmap, while Im2 is not among the page's resources.
  const char* contents[] = {"SM Im1 15 15 60 60", "SM Im2 15 15 60 60"};
  for (const char* content : contents) {
    Document doc({content}, bad);
    EXPECT_EQ(doc.Draw(1)->Inked(0, 0, 240, 240), 0) << content;
  }
}

TEST(PageDrawing, TextWithThePageFont) {
  Document doc({"Tf F1 24 Td 15 15 Tj (ABC\xD6\xD0)"});
  auto c = doc.Draw(1);
  // Looks for some ink where the text belongs and none above or below it. The exact shapes are
  // left open because they depend on the installed fonts.
  EXPECT_GT(c->Inked(20, 20, 140, 70), 20);
  EXPECT_EQ(c->Inked(0, 0, 240, 17), 0);
  EXPECT_EQ(c->Inked(0, 90, 240, 240), 0);
}

TEST(PageDrawing, TextBeforeAnyFontDrawsNothing) {
  // The first Tj comes before any Tf. The second follows a Tf whose name F9 is not a font of the
  // page, which must not select one either.
  Document doc({"Td 15 15 Tj (ABC) Tf F9 24 Tj (ABC)"});
  EXPECT_EQ(doc.Draw(1)->Inked(0, 0, 240, 240), 0);
}

TEST(PageDrawing, SamePageTwiceLooksTheSame) {
  Document doc({"rg 0 255 0 RG 255 0 0 w 1.5 re 15 15 30 30 b m 15 90 l 150 90 S"});
  auto a = doc.Draw(1);
  auto b = doc.Draw(1);
  // Compares every third pixel in both directions, 6400 in all. A colour or path left over from
  // the first drawing would show in the second.
  for (int y = 0; y < 240; y += 3)
    for (int x = 0; x < 240; x += 3) ASSERT_EQ(a->Pixel(x, y), b->Pixel(x, y)) << x << "," << y;
}

TEST(PageDrawing, ArbitraryContentDrawsAndComesBack) {
  const char* tokens[] = {"m",     "l",
                          "c",     "re",
                          "RE",    "f",
                          "F",     "b",
                          "B",     "S",
                          "n",     "w",
                          "rg",    "RG",
                          "Tf",    "Tj",
                          "Td",    "Tc",
                          "SM",    "SMI",
                          "BI",    "EI",
                          "cir",   "CIR",
                          "Ls",    "F1",
                          "Im1",   "(",
                          ")",     "\\",
                          "0",     "1.5",
                          "-7",    "99999999999999999999",
                          "65535", ".",
                          "x"};
  // The fixed seed gives the same pages on every run, so a failure can be repeated. The low bits
  // of such a generator repeat quickly, so the shift drops them.
  uint32_t seed = 777;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  std::vector<std::string> pages;
  for (int p = 0; p < 20; ++p) {
    std::string content;
    for (int k = 0; k < 200; ++k) {
      content += tokens[next() % (sizeof tokens / sizeof tokens[0])];
      content += ' ';
    }
    pages.push_back(content);
  }
  Document doc(pages);
  // The pixels are not looked at. Each page must load, though, since Draw expects GetPage to
  // succeed even for such content.
  for (unsigned n = 1; n <= pages.size(); ++n) doc.Draw(n);
  // Drawing without a window or device context must simply return.
  doc.reader.Draw(nullptr, nullptr, 0);
}

}  // namespace
