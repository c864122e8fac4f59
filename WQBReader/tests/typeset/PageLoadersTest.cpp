/*
 * Checks what ends up in the page buffer when a typeset file is opened and a page is loaded. A
 * test builds a word stream, Loaded writes it to a file with a chosen name and family, and these
 * two decide the document type and with it the loader that runs. Some loaders copy commands as
 * they stand, while the translating one rewrites or drops them, so the loaded words can outnumber
 * those in the file. Loading also collects pictures and supplementary characters, and the last
 * tests compare raw page data with the loaded page.
 */
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "PageFixture.h"
#include "TypesetPages.h"

namespace {

using fixture::Family;
using fixture::Head;
using fixture::PageStream;
using Words = std::vector<uint16_t>;

// Opens a fixture of the given kind and loads its first page.
class Loaded {
 public:
  Loaded(const std::string& name, Family family, const PageStream& s) {
    Head head;
    head.family = family;
    head.width = 5936;
    head.height = 8000;
    path = fixture::Write(name, head, s);
    // The page is loaded only if opening succeeded. Tests assert this flag first, since the buffer
    // and the records mean nothing after a failure.
    opened = doc.OpenTypesetFile(path.c_str()) == 1 && doc.LoadPage(0) == 1;
  }
  // Returns a copy, so a test can keep the words and compare them after later calls on the
  // document.
  Words Buffer() const {
    return Words(doc.GetPageBuffer(), doc.GetPageBuffer() + doc.GetPageWords());
  }
  std::string path;
  TypesetPages doc;
  bool opened = false;
};

TEST(CommonLoader, RuleKeepsSevenOperandsWhenTheSixthIsAnEndWord) {
  PageStream s;
  s.Cmd(0x8006, {1, 2, 3, 4, 5, 0xFF00, 7}).EndPage().EndDocument();
  Loaded p("rule7.S72", Family::kOther, s);
  ASSERT_TRUE(p.opened);
  // The page ends with 0x8004 and its operand; the end-of-document command behind it is left out.
  EXPECT_EQ((Words{0x8006, 1, 2, 3, 4, 5, 0xFF00, 7, 0x8004, 0}), p.Buffer());
  EXPECT_EQ(1, p.doc.GetPageCount());
}

TEST(CommonLoader, RuleKeepsFiveOperandsOtherwise) {
  PageStream s;
  // The two words after the fifth operand are an x-word and the next command.
  s.Cmd(0x8006, {1, 2, 3, 4, 5}).Words({0x1234}).Cmd(0x8001, {50}).EndPage().EndDocument();
  Loaded p("rule5.S72", Family::kOther, s);
  ASSERT_TRUE(p.opened);
  // 0x1234 is no end word, so the rule stops after 5 and 0x1234 stays in the page as a lone
  // x-word.
  EXPECT_EQ((Words{0x8006, 1, 2, 3, 4, 5, 0x1234, 0x8001, 50, 0x8004, 0}), p.Buffer());
}

TEST(CommonLoader, SkipsCommand80F0UpToTheNextCommand) {
  PageStream s;
  // The two words behind 0x80F0 have no high bit, so skipping runs on to 0x8001 and none of the
  // three reaches the buffer.
  s.Words({0x80F0, 0x1111, 0x2222, 0x8001, 0x0005}).EndPage().EndDocument();
  Loaded p("skip.S72", Family::kOther, s);
  ASSERT_TRUE(p.opened);
  EXPECT_EQ((Words{0x8001, 0x0005, 0x8004, 0}), p.Buffer());
}

TEST(CommonLoader, ListsEndAfterTheWordBehindTheEndWord) {
  PageStream s;
  s.Cmd(0x8013, {0, 10, 20, 30, 40, 0xFF00, 0}).Cmd(0x801F, {1, 5, 6, 0xFFFF, 0x0200});
  s.EndPage().EndDocument();
  Loaded p("lists.PS2", Family::kOther, s);
  ASSERT_TRUE(p.opened);
  EXPECT_EQ(4, p.doc.GetDocType());
  // Just the one-word end-of-document command is missing. A list that ended too early or too late
  // would upset the page end or this size.
  EXPECT_EQ(s.words().size() - 1, p.Buffer().size());
  EXPECT_EQ(1, p.doc.GetPageCount());
}

TEST(CommonLoader, CollectsPictureRecordsOfAllThreeForms) {
  PageStream s;
  // An id and four rectangle values come first, then the name with one character to a word.
  s.Cmd(0x800A, {7, 100, 200, 300, 400, 'P', 'I', 'C', '.', 'B', 'M', 'P', 0});
  // Four more words stand between the rectangle and the name here, so the name starts at the tenth
  // operand.
  s.Cmd(0x809A, {8, 1, 2, 3, 4, 0, 0, 0, 0, 'L', 'O', 'N', 'G', 0, 0, 0, 0});
  // A name of 19 bytes, packed two to a word.
  const char name[] = "ab\\cde\\A1234567.TIF";
  Words named = {9, 11, 12, 13, 14, 0, 19};
  // The loop runs to 20 so that the terminating zero fills the high byte of the tenth word. The
  // first byte of a pair goes into the low half.
  for (size_t i = 0; i < 20; i += 2) {
    named.push_back(static_cast<uint16_t>(static_cast<uint8_t>(name[i]) |
                                          static_cast<uint8_t>(name[i + 1]) << 8));
  }
  s.Words({0x810A}).Words(named).EndPage().EndDocument();
  Loaded p("pictures.S72", Family::kFirst, s);
  ASSERT_TRUE(p.opened);
  ASSERT_EQ(3, p.doc.GetPagePictureCount());
  const PictureRecord* a = p.doc.GetPicture(0);
  EXPECT_EQ(7, a->id);
  EXPECT_EQ(400, a->height);
  EXPECT_EQ('P', a->name[0]);
  const PictureRecord* b = p.doc.GetPicture(1);
  EXPECT_EQ(8, b->id);
  EXPECT_EQ('L', b->name[0]);
  EXPECT_EQ('G', b->name[3]);
  const PictureRecord* c = p.doc.GetPicture(2);
  EXPECT_EQ(9, c->id);
  EXPECT_EQ(14, c->height);
  // The folders up to the last backslash are dropped, and of A1234567.TIF only seven characters
  // are kept, followed by a zero.
  const char* expected = "A123456";
  for (int i = 0; i < 7; ++i) EXPECT_EQ(expected[i], c->name[i]) << i;
  EXPECT_EQ(0, c->name[7]);
  EXPECT_EQ(nullptr, p.doc.GetPicture(3));
  // 0x810A consumed 7 + 10 operand words: the end command follows.
  Words buffer = p.Buffer();
  EXPECT_EQ(0x8004, buffer[buffer.size() - 2]);
}

TEST(Loaders, SupplementaryCharacterGetsTheFollowingCharactersAsContext) {
  PageStream s;
  s.Cmd(0x801C, {3}).Char(10, 0xFDA1).Char(20, 0xB0A1).Char(30, 0xB0A2).EndPage().EndDocument();
  Loaded p("buzi.S72", Family::kFirst, s);
  ASSERT_TRUE(p.opened);
  ASSERT_EQ(1, p.doc.GetBuZiCount());
  EXPECT_EQ(0xFDA1, p.doc.GetBiZiInfo(0).code);
  EXPECT_EQ(3, p.doc.GetBiZiInfo(0).font);
  char context[32];
  p.doc.GetBuZiAfterChar(0, context);
  // The context holds the codes as bytes, high byte first, and leaves out the supplementary
  // character itself.
  EXPECT_STREQ("\xB0\xA1\xB0\xA2", context);
  // An index without a record must still overwrite the buffer, here with an empty string, so no
  // earlier context survives.
  for (int bad : {1, -1, 5000}) {
    p.doc.GetBuZiAfterChar(bad, context);
    EXPECT_STREQ("", context) << bad;
  }
  EXPECT_EQ(0, p.doc.GetBiZiInfo(1024).code);
  EXPECT_EQ(0, p.doc.GetBiZiInfo(-1).code);
}

TEST(Loaders, ContextHoldsEightCharactersAtMost) {
  PageStream s;
  s.Char(10, 0xB040);  // a GBK extension code is supplementary too
  for (int i = 0; i < 9; ++i) s.Char(20 + i, static_cast<uint16_t>(0xB0A1 + i));
  s.Char(40, 0xFEFE).Char(50, 0xC1A1).EndPage().EndDocument();
  Loaded p("buzi9.S72", Family::kFirst, s);
  ASSERT_TRUE(p.opened);
  ASSERT_EQ(2, p.doc.GetBuZiCount());
  char context[32];
  p.doc.GetBuZiAfterChar(0, context);
  // Nine characters follow, but eight of two bytes make 16. The last one kept is 0xB0A1 + 7 =
  // 0xB0A8, hence the byte 0xA8.
  EXPECT_EQ(16u, strlen(context));
  EXPECT_EQ('\xA8', context[15]);
  // The second supplementary character has a single character behind it, so its context is
  // shorter.
  p.doc.GetBuZiAfterChar(1, context);
  EXPECT_STREQ("\xC1\xA1", context);
}

TEST(Loaders, CollectedRecordsBelongToTheLastPageRead) {
  PageStream s;
  // The first page has one record of each kind and the second has none, so leftovers would show up
  // in the counts.
  s.Char(10, 0xFDA1).Cmd(0x800A, {1, 0, 0, 0, 0, 'A', 0, 0, 0, 0, 0, 0, 0}).EndPage();
  s.Char(10, 0xB0A1).EndPage().EndDocument();
  Loaded p("reset.S72", Family::kFirst, s);
  ASSERT_TRUE(p.opened);
  EXPECT_EQ(1, p.doc.GetBuZiCount());
  EXPECT_EQ(1, p.doc.GetPagePictureCount());
  ASSERT_EQ(1, p.doc.LoadPage(1));
  EXPECT_EQ(0, p.doc.GetBuZiCount());
  EXPECT_EQ(0, p.doc.GetPagePictureCount());
}

TEST(HeaderlessLoader, ExtensionOnlyOn0xFFFF) {
  PageStream s;
  s.Words({0, 0, 0, 0, 0, 0, 0, 0});  // size words, read as lone x-words
  s.Cmd(0x8010, {1, 2, 3, 4, 5, 0xFFFF, 6});
  s.Cmd(0x8010, {1, 2, 3, 4, 5}).Char(100, 0xB0A1).EndPage().EndDocument();
  Loaded p("ext.S2", Family::kNone, s);
  ASSERT_TRUE(p.opened);
  ASSERT_EQ(0, p.doc.GetDocType());
  Words expected = s.words();
  expected.pop_back();  // the end-of-document command is not part of the page
  EXPECT_EQ(expected, p.Buffer());
}

TEST(TranslatingLoader, RewritesFontCodeIntoFontAndSizes) {
  PageStream s;
  // 0x0C45 equals 3 * 1024 + 2 * 32 + 5. It comes out as font 3 and the type-size codes 2 and 5,
  // which turn into 28 and 42.
  s.Cmd(0x8002, {0x0C45}).Char(100, 0xB0A1).EndPage().EndDocument();
  Loaded p("font.dat", Family::kSecond, s);
  ASSERT_TRUE(p.opened);
  ASSERT_EQ(3, p.doc.GetDocType());
  EXPECT_EQ((Words{0x801C, 3, 0x8070, 28, 0x8071, 42, 100, 0xB0A1, 0x8004, 0}), p.Buffer());
  // The page keeps its end: the loaded words outnumber the file's.
  EXPECT_EQ(10, p.doc.GetPageWords());
  // The length still counts the bytes in the file, 6 words of 2 bytes, while the word count above
  // describes the translated page.
  EXPECT_EQ(12, p.doc.GetPageLength());
  EXPECT_EQ(28, p.doc.State().font.width);
  EXPECT_EQ(42, p.doc.State().font.height);
}

TEST(TranslatingLoader, WritesCommandsWithTheOperandsTheTableReads) {
  PageStream s;
  s.Cmd(0x8006, {9, 1, 2, 3, 4});             // first operand becomes 1
  s.Cmd(0x8008, {0, 1, 2, 3, 4, 0x0005, 6});  // no extension: 5 kept
  s.Cmd(0x8028, {0, 1, 2, 3, 4, 0xFFFF, 6});  // extension: 7 kept
  s.Cmd(0x8016, {0, 1, 2, 3, 4});
  s.Cmd(0x801F, {1, 2, 3});                            // dropped
  s.Cmd(0x800B, {1});                                  // the common set reads 11: dropped
  s.Cmd(0x80F7, {1, 2, 3});                            // dropped
  // 0x9999 has its high bit set but does not end the skipping; 0x8001 does.
  s.Words({0x8012, 0x1111, 0x9999}).Cmd(0x8001, {5});  // skipped to the next command
  // With no end of page before it, the end-of-document command closes the page and stays in the
  // buffer.
  s.Cmd(0x8005);
  Loaded p("translate.dat", Family::kSecond, s);
  ASSERT_TRUE(p.opened);
  Words expected = {0x8006, 1, 1, 2,      3, 4,      0x8008, 0, 1, 2, 3, 4,      0x8028, 0,     1,
                    2,      3, 4, 0xFFFF, 6, 0x8016, 0,      1, 2, 3, 4, 0x8001, 5,      0x8005};
  EXPECT_EQ(expected, p.Buffer());
}

TEST(TranslatingLoader, RectangleBecomesAClosedPointList) {
  PageStream s;
  // The corners (10, 20) and (30, 40) become five points, the first one repeated to close the
  // outline. The two trailing zeros are not carried over.
  s.Cmd(0x8010, {2, 10, 20, 30, 40, 0, 0}).Char(5, 0xB0A1).EndPage().EndDocument();
  Loaded p("rect.dat", Family::kSecond, s);
  ASSERT_TRUE(p.opened);
  EXPECT_EQ(
      (Words{0x8013, 2, 10, 20, 30, 20, 30, 40, 10, 40, 10, 20, 0xFF00, 0, 5, 0xB0A1, 0x8004, 0}),
      p.Buffer());
}

TEST(TranslatingLoader, SizesOf0x8042GoToTheState) {
  PageStream s;
  s.Cmd(0x8042, {0, 60, 80}).EndPage().EndDocument();
  Loaded p("sizes.dat", Family::kSecond, s);
  ASSERT_TRUE(p.opened);
  // The state takes half of each operand, while the command itself stays in the page unchanged.
  EXPECT_EQ(30, p.doc.State().font.width);
  EXPECT_EQ(40, p.doc.State().font.height);
  EXPECT_EQ((Words{0x8042, 0, 60, 80, 0x8004, 0}), p.Buffer());
}

TEST(PageData, RawBytesComeBackWithoutSpoilingTheLoadedPage) {
  PageStream s;
  s.Cmd(0x8002, {0x0C45}).Char(100, 0xB0A1).EndPage().EndDocument();
  Loaded p("raw.dat", Family::kSecond, s);
  ASSERT_TRUE(p.opened);
  Words loaded = p.Buffer();
  // The size is in words, and it is that of the page in the file, not of the 10 words loaded.
  ASSERT_EQ(6, p.doc.GetPageDataSize());
  const uint16_t* raw = p.doc.GetPageData();
  EXPECT_EQ((Words{0x8002, 0x0C45, 100, 0xB0A1, 0x8004, 0}), Words(raw, raw + 6));
  EXPECT_EQ(loaded, p.Buffer());
  EXPECT_EQ(10, p.doc.GetPageWords());
}

TEST(PageData, LoadedStreamOfVariant2) {
  PageStream s;
  s.Char(100, 0xB0A1).EndPage().EndDocument();
  Loaded p("loaded.dat", Family::kFirst, s);
  ASSERT_TRUE(p.opened);
  EXPECT_EQ(4, p.doc.GetPageDataSize());
  // Here the page needs no second reading from the file: the loaded buffer itself is handed out.
  EXPECT_EQ(p.doc.GetPageBuffer(), p.doc.GetPageData());
}

TEST(PageData, SetPageDataReplacesThePage) {
  TypesetPages doc;
  const char bytes[] = "\x01\x80\x05\x00\x04";
  // Five bytes make two whole words, low byte first: 01 80 is 0x8001. The fifth byte counts in
  // neither the word count nor the length.
  doc.SetPageData(bytes, 5);
  EXPECT_EQ(2, doc.GetPageWords());
  EXPECT_EQ(4, doc.GetPageLength());
  EXPECT_EQ(0x8001, doc.GetPageBuffer()[0]);
  EXPECT_EQ(5, doc.GetPageBuffer()[1]);
  EXPECT_EQ(4, doc.GetPageBuffer()[2]);  // the odd byte stays in the buffer
  // A null pointer empties the page whatever length comes with it.
  doc.SetPageData(nullptr, 10);
  EXPECT_EQ(0, doc.GetPageWords());
}

}  // namespace
