// Code replacement written into the document's file and seen when the
// document is read again; the page lookup by page flag.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "CWQBFile.h"
#include "CWQBReader.h"
#include "ContainerFixture.h"
#include "DibCanvas.h"

namespace {

using fixture::Container;
using fixture::ContainerPage;

// 啊中啊 on the first page, 文啊 on the second, 啊 alone on the third.
Container Document() {
  Container c;
  const std::vector<std::vector<uint16_t>> pages = {
      {0xB0A1, 0xD6D0, 0xB0A1}, {0xCEC4, 0xB0A1}, {0xB0A1}};
  const uint16_t flags[] = {1, 5, 0};
  for (size_t p = 0; p < pages.size(); ++p) {
    ContainerPage page;
    page.stream.Cmd(0x8070, {100}).Cmd(0x8071, {100}).Cmd(0x8001, {742});
    uint16_t x = 742;
    for (uint16_t code : pages[p]) page.stream.Char(x += 300, code);
    page.stream.EndPage();
    page.flag = flags[p];
    c.pages.push_back(page);
  }
  return c;
}

// The whole page's text as the reader's column selection gives it.
std::string Selected(CReader& reader, unsigned page) {
  EXPECT_EQ(reader.GetPage(page), 1);
  DibCanvas canvas(900, 1250);
  reader.Draw(nullptr, canvas.dc(), 0);
  char buffer[64] = {};
  RECT all = {0, 0, 900, 1250};
  reader.SelectText(&all, 1, buffer, sizeof buffer);
  return buffer;
}

TEST(ReplaceCharCode, EveryCharacterOfTheCodeIsRewrittenInTheFile) {
  const std::string path = fixture::Write("replace.wqb", fixture::Bytes(Document()));
  CWQBFile doc;
  ASSERT_TRUE(doc.Open(path.c_str()));
  ASSERT_TRUE(doc.LoadPageData(1, "", nullptr));
  EXPECT_EQ(doc.ReplaceCharCode("B0A1", 0xB5E4), 4);  // 啊 becomes 典
  EXPECT_EQ(doc.CurPage(), 1);
  // The document reads the new codes through its new handle.
  char text[32] = {};
  doc.SetResolution(742, 742);
  doc.GetText(RECT{0, 0, 9000, 9000}, text, sizeof text);
  EXPECT_STREQ(text, "\xCE\xC4\xB5\xE4");
  ASSERT_TRUE(doc.LoadPageData(0, "", nullptr));
  EXPECT_EQ(doc.SaveAsRecompressed(fixture::Path("replace_copy.wqb").c_str(), 0), 0);
  EXPECT_EQ(doc.ReplaceCharCode("b5e4", 0xD7D6), 4) << "lower-case digits";
  doc.CloseTypesetFile();

  CWQBReader reader;
  ASSERT_TRUE(reader.Open(path.c_str()));
  EXPECT_EQ(Selected(reader, 1), "\xD7\xD6\xD6\xD0\xD7\xD6");  // 字中字
  EXPECT_EQ(Selected(reader, 2), "\xCE\xC4\xD7\xD6");
  reader.Close();
  CWQBReader copy;
  ASSERT_TRUE(copy.Open(fixture::Path("replace_copy.wqb").c_str()));
  EXPECT_EQ(Selected(copy, 3), "\xB5\xE4");
  copy.Close();
}

TEST(ReplaceCharCode, TextsThatMatchNothing) {
  const std::string path = fixture::Write("replace_none.wqb", fixture::Bytes(Document()));
  CWQBFile doc;
  ASSERT_TRUE(doc.Open(path.c_str()));
  for (const char* text : {"", "B0", "B0A", "D6D1", "ZZZZ"}) {
    EXPECT_EQ(doc.ReplaceCharCode(text, 0xB5E4), 0) << text;
  }
  EXPECT_EQ(doc.ReplaceCharCode(nullptr, 0xB5E4), 0);
  EXPECT_EQ(doc.ReplaceCharCode("D6D0A1", 0xB5E4), 1) << "compared over the code's length";
  // A file that cannot be written (another handle denies writing):
  // nothing replaced, the document still reads.
  HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_EQ(doc.ReplaceCharCode("B0A1", 0xB5E4), 0);
  EXPECT_TRUE(doc.LoadPageData(2, "", nullptr));
  CloseHandle(reader);
  CWQBFile closed;
  EXPECT_EQ(closed.ReplaceCharCode("B0A1", 0xB5E4), 0);
}

TEST(FindPageByFlag, TheValueOnAFlaglessPageElseThePageWithThatFlag) {
  CWQBFile doc;
  ASSERT_TRUE(doc.Open(fixture::Write("flags.wqb", fixture::Bytes(Document())).c_str()));
  ASSERT_TRUE(doc.LoadPageData(0, "", nullptr));
  EXPECT_EQ(doc.FindPageByFlag(5), 1);
  EXPECT_EQ(doc.FindPageByFlag(1), 0);
  EXPECT_EQ(doc.FindPageByFlag(9), 0);
  ASSERT_TRUE(doc.LoadPageData(2, "", nullptr));
  EXPECT_EQ(doc.FindPageByFlag(7), 7);
  CWQBFile closed;
  EXPECT_EQ(closed.FindPageByFlag(7), 0);
}

}  // namespace
