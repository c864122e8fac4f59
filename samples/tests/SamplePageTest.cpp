// The sample's pages drawn by the typeset page document: every line of
// text inks its own cells and nothing else is inked but the rules; the
// text read back over each line is the line's GB text.
#include <gtest/gtest.h>
#include <string.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DibCanvas.h"
#include "PageCommands.h"
#include "SampleFile.h"
#include "WitsS72.h"

namespace {

// Drawn at twice a memory device context's 96 dots per inch, so that thin
// strokes of the body size still cover whole pixels.
const int kDeviceDpi = 96;
const float kZoom = 2.0f;
const int kDpi = 192;

// The text the build sets, line by line (spaces are empty cells).
const std::vector<std::vector<const char*>> kPageLines = {
    {"数字文献阅读样张", "第一章 总说", "本样张由构建过程生成 供阅读器打开检验",
     "全文采用国家标准汉字编码 每页含标题与正文", "版面单位为七百四十二分之一英寸",
     "页面大小与常见办公纸张相同", "第一页"},
    {"第二章 图文", "本页正文之下有一幅彩色图片", "图片以压缩格式存放在本页命令之后",
     "阅读器解码后按版面位置画出", "图一 彩色条纹", "第二页"},
    {"图文续篇", "目录分为两级 章为一级 节为二级", "每个目录项记有标题与页码",
     "点击目录即可跳到对应页面", "第三页"},
    {"第三章 版式", "标题使用黑体大字 正文使用宋体", "标题之下画有一条横线", "页码写在页面底部正中",
     "第四页"},
};

const char* const kCatalogue[] = {"第一章 总说", "样张来源",    "第二章 图文",
                                  "图文续篇",    "第三章 版式", "字号与线条"};

// UTF-8 to GB through the system's code page 936 tables; spaces dropped
// when asked.
std::string Gb(const char* utf8, bool keepSpaces = false) {
  wchar_t wide[256];
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 256);
  char gb[512];
  WideCharToMultiByte(936, 0, wide, n, gb, sizeof gb, nullptr, nullptr);
  std::string out;
  for (const char* c = gb; *c; ++c)
    if (keepSpaces || *c != ' ') out += *c;
  return out;
}

int ToPixels(int pageUnits) { return pageUnits * kDpi / 742; }

// One line of text as the stream sets it, in page units.
struct Line {
  int y = 0, size = 0;  // cell top and height
  std::vector<int> x;   // cell lefts
  std::string gb;
};

struct Rule {
  int x1, x2, y;
};

// Lines and rules of a stream: characters grouped by the current y.
void Walk(const std::vector<uint16_t>& words, int docType, std::vector<Line>* lines,
          std::vector<Rule>* rules) {
  int y = 0, size = 0;
  for (size_t i = 0; i < words.size();) {
    const uint16_t* p = &words[i];
    long n = ElementLength(p, words.size() - i, docType);
    ASSERT_GT(n, 0);
    if (p[0] < 0x8000 && n == 2) {
      if (lines->empty() || lines->back().y != y) lines->push_back(Line{y, size, {}, {}});
      lines->back().x.push_back(p[0]);
      lines->back().gb += static_cast<char>(p[1] >> 8);
      lines->back().gb += static_cast<char>(p[1] & 0xFF);
    } else if (p[0] == 0x8001) {
      y = p[1] & 0x3FFF;
    } else if (p[0] == 0x8002) {
      uint16_t h = (p[1] >> 5) & 31, v = p[1] & 31;
      CWitsS72::TypeSizeToPage(&h, &v);
      size = v * 742 / 289;
    } else if (p[0] == 0x8006) {
      rules->push_back(Rule{p[2], p[4], p[3]});
    }
    i += static_cast<size_t>(n);
  }
}

class SamplePage : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sample::Load(sample::kPath, &doc, &error)) << error;
    CWitsS72::Init();
  }
  sample::Document doc;
};

TEST_P(SamplePage, TextInksItsCellsAndReadsBack) {
  const int index = GetParam();
  ASSERT_LT(static_cast<size_t>(index), doc.pages.size());
  const std::vector<uint16_t>& words = doc.pages[index].words;
  const int docType = static_cast<int>(doc.header.docType);
  ASSERT_NE(docType, 0);  // drawn by the typeset interpreter

  std::vector<Line> lines;
  std::vector<Rule> rules;
  Walk(words, docType, &lines, &rules);
  std::vector<const char*> expected = kPageLines[index];
  if (!SAMPLE_HAS_PICTURE && index == 1) expected.erase(expected.end() - 2);  // the caption
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].gb, Gb(expected[i])) << i;
  // The title line is set larger than the body.
  EXPECT_GT(lines[0].size, lines[2].size);
  ASSERT_EQ(rules.size(), 1u);

  CWitsS72 page;
  _SB_FILE_HEAD_ head;
  memcpy(&head, doc.head.data(), sizeof head);
  page.SetFileHeader(head);
  page.SetDocType(docType);
  page.SetResolution(kDeviceDpi, kDeviceDpi);
  page.SetDisplayRatio(kZoom);
  page.SetPageData(reinterpret_cast<const char*>(words.data()), static_cast<int>(words.size() * 2));
  const int width = ToPixels(doc.pageWidth), height = ToPixels(doc.pageHeight);
  DibCanvas canvas(width, height);
  page.ShowPage(canvas.dc(), RECT{0, 0, width, height}, 0, 0, 0);
  GdiFlush();

  auto dark = [&](int x, int y) {
    uint32_t c = canvas.At(x, y);
    return ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) < 3 * 128;
  };
  auto darkIn = [&](const RECT& r) {
    int n = 0;
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, height); ++y)
      for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, width); ++x)
        n += dark(x, y);
    return n;
  };

  std::vector<RECT> inked;  // where ink is allowed
  std::string all;
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    const Line& l = lines[i];
    for (int x : l.x) {
      RECT cell = {ToPixels(x), ToPixels(l.y), ToPixels(x + l.size), ToPixels(l.y + l.size)};
      EXPECT_GT(darkIn(cell), 4) << x;
    }
    RECT box = {ToPixels(l.x.front()), ToPixels(l.y), ToPixels(l.x.back() + l.size),
                ToPixels(l.y + l.size)};
    char text[256] = {};
    EXPECT_EQ(page.GetText(box, text, sizeof text), static_cast<int>(l.gb.size()));
    EXPECT_EQ(std::string(text), Gb(expected[i]));
    // The faces reach a little past the cell, below most.
    int reach = ToPixels(l.size / 6);
    inked.push_back(RECT{box.left - reach, box.top - reach, box.right + reach, box.bottom + reach});
    all += l.gb;
  }
  for (const Rule& r : rules) {
    RECT band = {ToPixels(r.x1), ToPixels(r.y) - 2, ToPixels(r.x2) + 1, ToPixels(r.y) + 3};
    EXPECT_GT(darkIn(band), (band.right - band.left) * 9 / 10);
    inked.push_back(band);
  }
  int stray = 0;
  RECT strayBox = {width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool allowed = false;
      for (const RECT& r : inked) allowed = allowed || PtInRect(&r, POINT{x, y});
      if (allowed || !dark(x, y)) continue;
      ++stray;
      strayBox = {std::min<LONG>(strayBox.left, x), std::min<LONG>(strayBox.top, y),
                  std::max<LONG>(strayBox.right, x), std::max<LONG>(strayBox.bottom, y)};
    }
  EXPECT_EQ(stray, 0) << strayBox.left << "," << strayBox.top << " - " << strayBox.right << ","
                      << strayBox.bottom;

  char text[1024] = {};
  page.GetText(RECT{0, 0, width, height}, text, sizeof text);
  EXPECT_EQ(std::string(text), all);
}

INSTANTIATE_TEST_SUITE_P(Pages, SamplePage, ::testing::Range(0, 4));

TEST(SampleCatalogue, TitlesInGb) {
  sample::Document doc;
  std::string error;
  ASSERT_TRUE(sample::Load(sample::kPath, &doc, &error)) << error;
  ASSERT_EQ(doc.catalogue.size(), 6u);
  for (size_t i = 0; i < doc.catalogue.size(); ++i)
    EXPECT_EQ(doc.catalogue[i].title, Gb(kCatalogue[i], true)) << i;
}

}  // namespace
