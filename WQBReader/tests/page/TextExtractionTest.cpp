// Text of a typeset page at the GB and the Big5 display code page: by
// rectangle, between two points and by search, and the marks they leave
// drawn on their background colour.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "PageCanvas.h"
#include "PageFixture.h"

namespace {

using canvas::kBlue;
using canvas::kHeight;
using canvas::kWidth;

// One character in both codes.
struct Glyph {
  uint16_t gb;
  const char* big5;
};
const Glyph kZhong = {0xD6D0, "\xA4\xA4"};  // 中
const Glyph kWen = {0xCEC4, "\xA4\xE5"};    // 文
const Glyph kZi = {0xD7D6, "\xA6\x72"};     // 字
const Glyph kDian = {0xB5E4, "\xA8\xE5"};   // 典

// Page units of the layout: at 96 dpi a cell is 33 pixels square, the
// lines start 96 and 144 pixels down, the columns 96 and 129 pixels in.
const uint16_t kLine1 = 742, kLine2 = 1113;
const uint16_t kColumn1 = 742, kColumn2 = 1000;

// 中文 over 字典, in the type size of the canvas.
fixture::PageStream TwoLines() {
  fixture::PageStream s;
  s.Cmd(0x8070, {100}).Cmd(0x8071, {100});
  s.Cmd(0x8001, {kLine1}).Char(kColumn1, kZhong.gb).Char(kColumn2, kWen.gb);
  s.Cmd(0x8001, {kLine2}).Char(kColumn1, kZi.gb).Char(kColumn2, kDian.gb).EndPage();
  return s;
}

class TextAtCodePage : public canvas::Canvas, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    Canvas::SetUp();
    std::string bytes = fixture::Bytes(fixture::Head(), TwoLines());
    doc.SetPageData(bytes.data(), static_cast<int>(bytes.size()));
    CWitsS72::SetDisplayCodePage(GetParam());
  }
  bool Big5() const { return GetParam() == 950; }
  // The characters' text in the display code page, "\r\n" where `|` stands.
  std::string Text(std::initializer_list<const Glyph*> glyphs) const {
    std::string out;
    for (const Glyph* g : glyphs) {
      if (!g) {
        out += "\r\n";
      } else if (Big5()) {
        out += g->big5;
      } else {
        out += static_cast<char>(g->gb >> 8);
        out += static_cast<char>(g->gb & 0xFF);
      }
    }
    return out;
  }
  // The text a call wrote: NUL-terminated within the length (the guard
  // byte after it untouched) when the length leaves room for the NUL.
  static std::string Written(int n, const std::vector<char>& buffer) {
    size_t length = buffer.size() - 1;
    EXPECT_EQ('\x7F', buffer[length]) << "written past the length";
    if (length == 0) return std::string(n, '?');
    EXPECT_EQ('\0', buffer[n]);
    return std::string(buffer.data(), n);
  }
  std::string ByRect(RECT r, int length = 64) {
    std::vector<char> buffer(length + 1, '\x7F');
    return Written(doc.GetText(r, buffer.data(), length), buffer);
  }
  std::string Between(POINT start, POINT end, int length = 64) {
    std::vector<char> buffer(length + 1, '\x7F');
    return Written(doc.GetTextInPoints(start, end, buffer.data(), length), buffer);
  }
  // Pixels of the mark background inside and outside the given cells.
  void CountMarkPixels(const std::vector<RECT>& cells, int* inside, int* outside) {
    *inside = *outside = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (Pixel(x, y) != kBlue) continue;
        bool in = false;
        for (const RECT& c : cells) in |= x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        ++*(in ? inside : outside);
      }
  }
};

TEST_P(TextAtCodePage, WholePageByRectangle) {
  EXPECT_EQ(Text({&kZhong, &kWen, &kZi, &kDian}), ByRect({0, 0, kWidth, kHeight}));
  EXPECT_EQ(4u, doc.Marks().size());
}

TEST_P(TextAtCodePage, SingleCharacterByItsCentre) {
  // 中's centre is at (112, 112) pixels.
  EXPECT_EQ(Text({&kZhong}), ByRect({110, 110, 115, 115}));
  ASSERT_EQ(1u, doc.Marks().size());
  EXPECT_EQ(kColumn1, doc.Marks()[0].x);
  EXPECT_EQ(kLine1, doc.Marks()[0].y);
  EXPECT_STREQ("\xD6\xD0", doc.Marks()[0].text);  // marks keep the GB code
  // Right and bottom edges are outside.
  EXPECT_EQ("", ByRect({100, 100, 112, 112}));
  EXPECT_TRUE(doc.Marks().empty());
}

TEST_P(TextAtCodePage, ColumnBySelection) {
  EXPECT_EQ(Text({&kWen, &kDian}), ByRect({140, 0, 160, kHeight}));
}

struct Limit {
  int length;
  int characters;
};

TEST_P(TextAtCodePage, LengthLimitCutsAtACharacter) {
  const Glyph* all[] = {&kZhong, &kWen, &kZi, &kDian};
  for (Limit c : {Limit{0, 0}, Limit{1, 0}, Limit{2, 0}, Limit{3, 1}, Limit{4, 1}, Limit{5, 2},
                  Limit{8, 3}, Limit{9, 4}}) {
    std::string want;
    for (int i = 0; i < c.characters; ++i) want += Text({all[i]});
    EXPECT_EQ(want, ByRect({0, 0, kWidth, kHeight}, c.length)) << c.length;
    EXPECT_EQ(static_cast<size_t>(c.characters), doc.Marks().size()) << c.length;
  }
}

TEST_P(TextAtCodePage, ReadingOrderAcrossLines) {
  EXPECT_EQ(Text({&kZhong, &kWen, nullptr, &kZi, &kDian}), Between({0, 0}, {kWidth, kHeight}));
  EXPECT_EQ(4u, doc.Marks().size());
  // To an end point in the first cell of the next line.
  EXPECT_EQ(Text({&kZhong, &kWen, nullptr, &kZi}), Between({95, 100}, {100, 150}));
  EXPECT_EQ(3u, doc.Marks().size());
  // From 文 to an end point above the next line.
  EXPECT_EQ(Text({&kWen}), Between({135, 100}, {200, 140}));
}

TEST_P(TextAtCodePage, ReadingOrderLengthLimitTakesSeparatorsIntoAccount) {
  // "\r\n" and the next character need 4 bytes more than the first line.
  EXPECT_EQ(Text({&kZhong, &kWen}), Between({0, 0}, {kWidth, kHeight}, 8));
  EXPECT_EQ(2u, doc.Marks().size());
  EXPECT_EQ(Text({&kZhong, &kWen, nullptr, &kZi}), Between({0, 0}, {kWidth, kHeight}, 9));
  EXPECT_EQ(Text({&kZhong}), Between({0, 0}, {kWidth, kHeight}, 4));
  EXPECT_EQ("", Between({0, 0}, {kWidth, kHeight}, 2));
  EXPECT_TRUE(doc.Marks().empty());
}

TEST_P(TextAtCodePage, PointsAreInTheSpaceOfTheLastRendering) {
  // Drawn 50 pixels right and scrolled 20 pixels down.
  doc.State().devLeft = 50;
  doc.State().scrollY = 20;
  EXPECT_EQ(Text({&kWen}), Between({180, 80}, {190, 90}));
  EXPECT_EQ("", Between({135, 100}, {140, 105}));
  // The rectangle form ignores the rendering.
  EXPECT_EQ(Text({&kWen}), ByRect({140, 100, 160, 120}));
}

TEST_P(TextAtCodePage, SearchInTheDisplayCode) {
  EXPECT_EQ(1, doc.MarkString(Text({&kWen, &kZi}).c_str()));
  ASSERT_EQ(2u, doc.Marks().size());
  EXPECT_EQ(kLine1, doc.Marks()[0].y);
  EXPECT_EQ(kLine2, doc.Marks()[1].y);
  EXPECT_EQ(0, doc.MarkString(Text({&kZi, &kWen}).c_str()));
  EXPECT_TRUE(doc.Marks().empty());
}

TEST_P(TextAtCodePage, MarksAreDrawnOnlyAroundTheMarkedCells) {
  // The second line, 字典: cells from 96 and 129 pixels in, 144 down (a
  // cell reaches 48 pixels down with the font's descent).
  ASSERT_EQ(Text({&kZi, &kDian}), Between({90, 140}, {kWidth, kHeight}));
  doc.DrawMarks(dc);
  int inside = 0, outside = 0;
  CountMarkPixels({{96, 144, 129, 192}, {129, 144, 170, 192}}, &inside, &outside);
  EXPECT_GT(inside, 400);
  EXPECT_EQ(0, outside);
  // The characters are written in the text colour on the background.
  RECT ink = InkBox();
  int text = 0;
  for (int y = ink.top; y <= ink.bottom; ++y)
    for (int x = ink.left; x <= ink.right; ++x) text += Pixel(x, y) == canvas::kWhite;
  EXPECT_GT(text, 20);
}

TEST_P(TextAtCodePage, MarkColoursAreTheCallers) {
  doc.SetMarkBkColor(RGB(0, 255, 0));
  ASSERT_EQ(1, doc.MarkString(Text({&kZhong}).c_str()));
  doc.DrawMarks(dc);
  int green = 0, blue = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      green += Pixel(x, y) == 0x00FF00;
      blue += Pixel(x, y) == kBlue;
    }
  EXPECT_GT(green, 200);
  EXPECT_EQ(0, blue);
}

TEST_P(TextAtCodePage, NothingMarkedDrawsNothing) {
  EXPECT_EQ(0, doc.MarkString(nullptr));
  doc.DrawMarks(dc);
  EXPECT_EQ(0, Inked(0, 0, kWidth, kHeight));
}

INSTANTIATE_TEST_SUITE_P(CodePages, TextAtCodePage, ::testing::Values(936, 950),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return "cp" + std::to_string(i.param);
                         });

}  // namespace
