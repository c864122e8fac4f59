/*
 * Checks WQBSEFile from opening a document to reading its pages, with files that HovWriter builds
 * and that a test may then damage byte by byte. Most tests follow the order the class needs: Open
 * first, then GetPage, then the page head, commands, fonts and resources of that page. Damage to
 * the header, block or object table makes Open fail with an error code, while damage to a single
 * object shows up when the page using it is loaded. The last tests feed in cut and altered files
 * and ask just that the calls return.
 */
#include <gtest/gtest.h>
#include <stdio.h>

#include "ByteReader.h"
#include "HovFile.h"
#include "HovWriter.h"
#include "WQBSEFile.h"

using namespace hov;

namespace {

// Maps each byte to the unit of the same value, so that face names can be compared with literals
// whatever the system's code page is.
std::u16string Latin1(const std::string& bytes) {
  std::u16string s;
  for (unsigned char b : bytes) s.push_back(b);
  return s;
}

int OpenCode(const Bytes& bytes) {
  HovFile f(bytes);
  WQBSEFile doc(Latin1);
  int ok = doc.Open(f.path.c_str());
  // Success is reported as -1 because 0 is already the code for no error. Each call uses a new
  // WQBSEFile, so an earlier error cannot show through.
  return ok ? -1 : doc.GetError();
}

// Three pages of 100 x 200, 300 x 400, ... points.
HovWriter ThreePages() {
  // Contents become objects 1, 3 and 5, pages 2, 4 and 6, and the page list 7. The writer is
  // returned before Build so that a test can still change its fields.
  HovWriter w;
  std::vector<uint16_t> pages;
  for (int i = 0; i < 3; ++i) {
    uint16_t content = w.AddContent("m 1 2");
    pages.push_back(w.AddPage(static_cast<uint16_t>(100 + 200 * i),
                              static_cast<uint16_t>(200 + 200 * i), content));
  }
  w.SetPageLists({pages});
  return w;
}

TEST(WQBSEFile, OpensAndReadsPageHeads) {
  HovWriter w = ThreePages();
  HovFile f(w.Build());
  WQBSEFile doc(Latin1);
  ASSERT_EQ(doc.Open(f.path.c_str()), 1);
  EXPECT_EQ(doc.GetPageCount(), 3);
  // Open selects no page, so the head stays zero until GetPage succeeds.
  EXPECT_EQ(doc.CurrentPageHead().width, 0);
  ASSERT_EQ(doc.GetPage(2), 1);
  EXPECT_EQ(doc.CurrentPageHead().width, 300);
  EXPECT_EQ(doc.CurrentPageHead().height, 400);
  ASSERT_EQ(doc.Commands().size(), 1u);
  EXPECT_EQ(doc.Commands()[0].hash, op::km);
  EXPECT_EQ(doc.GetError(), kErrNone);
}

TEST(WQBSEFile, VersionsAcceptedAndRefused) {
  struct Case {
    uint32_t version;
    // Here -1 means that the file opens. 0x00010000 is refused although its low half is 0, so all
    // 32 bits count.
    int code;
  } cases[] = {{0, -1},
               {1, -1},
               {2, kErrVersion},
               {0x00010001, kErrVersion},
               {0x00010000, kErrVersion},
               {0xFFFFFFFF, kErrVersion}};
  for (const Case& c : cases) {
    HovWriter w = ThreePages();
    w.version = c.version;
    EXPECT_EQ(OpenCode(w.Build()), c.code) << c.version;
  }
}

TEST(WQBSEFile, MagicTextUpToItsNul) {
  struct Case {
    std::string magic;
    // Text behind the NUL is ignored, so "xyz" does no harm. "WQB SEX" has a letter where the NUL
    // should be and is refused, and capitals matter.
    int code;
  } cases[] = {
      {std::string("WQB SE\0xyz", 10), -1},       {std::string("WQB SF\0", 7), kErrNotWQBSE},
      {std::string("wQB SE\0", 7), kErrNotWQBSE}, {std::string("WQB SEX", 7), kErrNotWQBSE},
      {std::string("WQBSE\0", 6), kErrNotWQBSE},
  };
  for (const Case& c : cases) {
    HovWriter w = ThreePages();
    w.magic = c.magic;
    EXPECT_EQ(OpenCode(w.Build()), c.code) << c.magic;
  }
}

TEST(WQBSEFile, OpenFailures) {
  WQBSEFile doc(Latin1);
  EXPECT_EQ(doc.Open(nullptr), 0);
  EXPECT_EQ(doc.GetError(), kErrNullPointer);
  EXPECT_EQ(doc.Open("no such file.hov"), 0);
  EXPECT_EQ(doc.GetError(), kErrOpenFile);
  EXPECT_STREQ(doc.GetErrorText(), "Open file error!");
  EXPECT_EQ(OpenCode(Bytes()), kErrNotWQBSE);
  Bytes headerOnly = ThreePages().Build();
  // The header ends at 164 and the block at 182. A file of 170 bytes thus passes the magic and
  // version checks and fails while the block is read.
  headerOnly.resize(170);
  EXPECT_EQ(OpenCode(headerOnly), kErrFileIO);
}

TEST(WQBSEFile, ErrorTexts) {
  WQBSEFile doc(Latin1);
  EXPECT_STREQ(doc.GetErrorText(), "No Error!");
  const char* texts[] = {"No Error!",
                         "Null pointer!",
                         "Open file error!",
                         "Not recognise error!",
                         "Not support version!",
                         "Not a WQBSE file!",
                         "File io error!",
                         "Invalid number!",
                         "Invalid page index!"};
  for (int code = 0; code <= 8; ++code) {
    // A new object for each code, because the first error set on an object stays.
    WQBSEFile d(Latin1);
    d.SetError(code);
    EXPECT_STREQ(d.GetErrorText(), texts[code]);
  }
  // Codes end at 8; a 9 is not taken over, so the object still reports no error.
  doc.SetError(9);
  EXPECT_STREQ(doc.GetErrorText(), "No Error!");
  EXPECT_EQ(doc.GetError(), 0);
}

TEST(WQBSEFile, FirstErrorWinsAndOpenResets) {
  HovWriter w = ThreePages();
  HovFile f(w.Build());
  WQBSEFile doc(Latin1);
  ASSERT_EQ(doc.Open(f.path.c_str()), 1);
  // Page numbers start at 1, so with three pages both 0 and 4 are out of range.
  EXPECT_EQ(doc.GetPage(0), 0);
  EXPECT_EQ(doc.GetPage(4), 0);
  EXPECT_EQ(doc.GetError(), kErrPageIndex);
  // The page error came first and must not be replaced. Opening again, even without Close, clears
  // it.
  doc.SetError(kErrFileIO);
  EXPECT_EQ(doc.GetError(), kErrPageIndex);
  ASSERT_EQ(doc.Open(f.path.c_str()), 1);
  EXPECT_EQ(doc.GetError(), kErrNone);
}

TEST(WQBSEFile, PageListsChainInOrder) {
  HovWriter w;
  std::vector<uint16_t> pages;
  for (int i = 0; i < 5; ++i)
    pages.push_back(w.AddPage(static_cast<uint16_t>(10 + i), 20, w.AddContent("n")));
  w.SetPageLists({{pages[0], pages[1], pages[2]}, {pages[3], pages[4]}});
  // There are 12 objects: five contents, five pages and two lists. The chunks hold 4, 3 and the
  // remaining 5, so the objects needed here are spread over all three.
  w.chunkSizes = {4, 3};
  HovFile f(w.Build());
  WQBSEFile doc(Latin1);
  ASSERT_EQ(doc.Open(f.path.c_str()), 1);
  ASSERT_EQ(doc.GetPageCount(), 5);
  for (unsigned n = 1; n <= 5; ++n) {
    ASSERT_EQ(doc.GetPage(n), 1) << n;
    EXPECT_EQ(doc.CurrentPageHead().width, 9 + n);
  }
}

TEST(WQBSEFile, PageCountIsTheBlocks) {
  HovWriter w = ThreePages();
  // The list still names three pages, but the number in the block decides, so page 3 is refused.
  w.pageCount = 2;
  HovFile f(w.Build());
  WQBSEFile doc(Latin1);
  ASSERT_EQ(doc.Open(f.path.c_str()), 1);
  EXPECT_EQ(doc.GetPageCount(), 2);
  EXPECT_EQ(doc.GetPage(2), 1);
  EXPECT_EQ(doc.GetPage(3), 0);
}

TEST(WQBSEFile, PageListChainThatLoopsEnds) {
  HovWriter w;
  uint16_t p1 = w.AddPage(11, 20, w.AddContent("n"));
  uint16_t p2 = w.AddPage(12, 20, w.AddContent("n"));
  // List A (next = B) and list B (next = A): a loop.
  uint16_t a = static_cast<uint16_t>(p2 + 1);
  // The contents and pages take numbers 1 to 4, so the lists become 5 and 6, each naming the other
  // as next. Going round again would fill all four places of the page count; stopping after one
  // round leaves 3 and 4 empty.
  w.AddPageList(static_cast<uint16_t>(a + 1), {p1});
  w.AddPageList(a, {p2});
  w.firstPageList = a;
  w.pageCount = 4;
  HovFile f(w.Build());
  WQBSEFile doc(Latin1);
  ASSERT_EQ(doc.Open(f.path.c_str()), 1);
  EXPECT_EQ(doc.GetPage(1), 1);
  EXPECT_EQ(doc.GetPage(2), 1);
  EXPECT_EQ(doc.CurrentPageHead().width, 12);
  EXPECT_EQ(doc.GetPage(3), 0);  // never listed
  // A failed GetPage also clears the head of the page shown before.
  EXPECT_EQ(doc.CurrentPageHead().width, 0);
}

TEST(WQBSEFile, PageListsBeyondThePageCountAreDropped) {
  HovWriter w = ThreePages();
  w.pageCount = 1;
  HovFile f(w.Build());
  WQBSEFile doc(Latin1);
  ASSERT_EQ(doc.Open(f.path.c_str()), 1);
  EXPECT_EQ(doc.GetPage(1), 1);
}

TEST(WQBSEFile, PageListCountBeyondItsObjectEndsTheList) {
  HovWriter w;
  uint16_t p1 = w.AddPage(11, 20, w.AddContent("n"));
  Bytes list;
  Put16(list, 0);
  // The one entry that is present does not count either: the list is given up as a whole, and page
  // 1 fails although the file opens.
  Put16(list, 500);  // count far beyond the body
  Put16(list, p1);
  w.firstPageList = w.AddObject(list);
  // Must be set by hand, since the automatic count comes from SetPageLists, which is not used
  // here.
  w.pageCount = 1;
  HovFile f(w.Build());
  WQBSEFile doc(Latin1);
  ASSERT_EQ(doc.Open(f.path.c_str()), 1);
  EXPECT_EQ(doc.GetPage(1), 0);
}

TEST(WQBSEFile, ObjectTableChunksChainAndAreBounded) {
  HovWriter base = ThreePages();
  // With seven objects this makes four chunks, the last holding the remaining two. The undamaged
  // document is opened first, so that the failures below can be put down to the damage.
  base.chunkSizes = {1, 2, 2};
  {
    HovFile f(base.Build());
    WQBSEFile doc(Latin1);
    ASSERT_EQ(doc.Open(f.path.c_str()), 1);
    EXPECT_EQ(doc.GetPage(3), 1);
  }
  struct Case {
    const char* what;
    // Offset 176 holds the object count and 178 the position of the first chunk. Within a chunk
    // the entry count is at 4 and the first index at 6. The writer is passed along because it
    // knows where its chunks lie.
    void (*damage)(HovWriter& w, Bytes& b);
    int code;
  } cases[] = {
      {"first chunk beyond the file",
       [](HovWriter&, Bytes& b) { Poke32(b, 178, static_cast<uint32_t>(b.size())); }, kErrFileIO},
      {"chunk index beyond the object count",
       [](HovWriter& w, Bytes& b) { Poke16(b, w.FirstChunkOffset() + 6, 60000); }, kErrFileIO},
      {"chunk count beyond the object count",
       [](HovWriter& w, Bytes& b) { Poke16(b, w.FirstChunkOffset() + 4, 40); }, kErrFileIO},
      {"object count smaller than the table", [](HovWriter&, Bytes& b) { Poke16(b, 176, 2); },
       kErrFileIO},
      {"entries cut off by the file's end", [](HovWriter&, Bytes& b) { b.resize(b.size() - 5); },
       kErrFileIO},
  };
  for (const Case& c : cases) {
    HovWriter w = base;
    // Built from the same copy that damage receives, since the offsets belong to that writer's
    // last Build. The first chunk is written last, so cutting 5 bytes off the end hits its entry.
    Bytes b = w.Build();
    c.damage(w, b);
    EXPECT_EQ(OpenCode(b), c.code) << c.what;
  }
}

TEST(WQBSEFile, ObjectTableChainThatLoopsEnds) {
  HovWriter w = ThreePages();
  w.chunkSizes = {3};
  Bytes b = w.Build();
  // Point the last chunk back at the first.
  uint32_t first = w.FirstChunkOffset();
  // A chunk begins with the offset of the next one, so reading at the first chunk finds the
  // second. Writing the first offset there closes the loop.
  uint32_t second = ByteReader(b.data(), b.size()).U32(first);
  Poke32(b, second, first);
  HovFile f(b);
  WQBSEFile doc(Latin1);
  ASSERT_EQ(doc.Open(f.path.c_str()), 1);
  // All entries were read before the chain came round, so the last page still loads.
  EXPECT_EQ(doc.GetPage(3), 1);
}

TEST(WQBSEFile, DamagedObjectsFailThePage) {
  struct Case {
    const char* what;
    // A table entry is 12 bytes, with the object's offset first and its length at 4. With a single
    // chunk, object n's entry lies 8 + 12 * (n - 1) bytes into it.
    void (*damage)(HovWriter& w, Bytes& b, uint16_t page, uint16_t content);
  } cases[] = {
      {"object length below its head",
       [](HovWriter& w, Bytes& b, uint16_t page, uint16_t) {
         // Entry of the page object: find it through the first chunk (one chunk).
         size_t e = w.FirstChunkOffset() + 8 + 12 * (page - 1);
         // The length includes the 4-byte head, so 3 is less than the smallest possible object.
         Poke32(b, e + 4, 3);
       }},
      {"object beyond the file",
       [](HovWriter& w, Bytes& b, uint16_t page, uint16_t) {
         size_t e = w.FirstChunkOffset() + 8 + 12 * (page - 1);
         // The page object is 36 bytes long, and in 32 bits this offset plus 36 would wrap round
         // to 20. A check of that sum alone would take it for a place inside the file.
         Poke32(b, e, 0xFFFFFFF0);
       }},
      {"object length beyond the file",
       [](HovWriter& w, Bytes& b, uint16_t page, uint16_t) {
         size_t e = w.FirstChunkOffset() + 8 + 12 * (page - 1);
         Poke32(b, e + 4, 0x7FFFFFFF);
       }},
      {"object carries another number", [](HovWriter& w, Bytes& b, uint16_t page,
                                           uint16_t) { Poke16(b, w.ObjectOffset(page), 99); }},
      {"page head cut short",
       [](HovWriter& w, Bytes& b, uint16_t page, uint16_t) {
         size_t e = w.FirstChunkOffset() + 8 + 12 * (page - 1);
         // Leaves 10 bytes of body, half of the 20-byte page head.
         Poke32(b, e + 4, 4 + 10);
       }},
      {"resource count beyond the page object",
       [](HovWriter& w, Bytes& b, uint16_t page, uint16_t) {
         // The 4 steps over the object's head; the resource count is at 18 in the body and the
         // content number at 16.
         Poke16(b, w.ObjectOffset(page) + 4 + 18, 1000);
       }},
      {"content object number beyond the table",
       [](HovWriter& w, Bytes& b, uint16_t page, uint16_t) {
         Poke16(b, w.ObjectOffset(page) + 4 + 16, 5000);
       }},
      {"content object carries another number",
       [](HovWriter& w, Bytes& b, uint16_t, uint16_t content) {
         Poke16(b, w.ObjectOffset(content), 1);
       }},
      {"font object too short",
       [](HovWriter& w, Bytes& b, uint16_t, uint16_t) {
         size_t e = w.FirstChunkOffset() + 8 + 12 * 0;  // object 1: the font
         // Leaves 20 bytes of the font, which ends before the face name.
         Poke32(b, e + 4, 4 + 20);
       }},
  };
  for (const Case& c : cases) {
    HovWriter w;
    w.AddFont(-12, 400, "Tahoma");
    uint16_t content = w.AddContent("Tf F1 12 m 1 1");
    // The font was added first, so its number is 1; the content is 2 and the page 3.
    uint16_t page = w.AddPage(50, 60, content, {{kFontResource, 1, "F1"}});
    w.SetPageLists({{page}});
    Bytes b = w.Build();
    c.damage(w, b, page, content);
    HovFile f(b);
    WQBSEFile doc(Latin1);
    // Open does not notice the damage, because the table as a whole is still sound. GetPage has to
    // find it and must leave neither commands nor a page head behind.
    ASSERT_EQ(doc.Open(f.path.c_str()), 1) << c.what;
    EXPECT_EQ(doc.GetPage(1), 0) << c.what;
    EXPECT_TRUE(doc.Commands().empty()) << c.what;
    EXPECT_EQ(doc.CurrentPageHead().width, 0) << c.what;
  }
}

TEST(WQBSEFile, FontsAndResourcesOfThePage) {
  HovWriter w;
  uint16_t font = w.AddFont(-16, 700, "Song");
  // All 32 bytes of the name field are used. The reader keeps 31 characters, as the last place
  // belongs to the terminator.
  uint16_t longFace = w.AddFont(-16, 400, std::string(32, 'x'));  // no NUL in the file
  uint16_t image = w.AddObject(MakeDib24({{0xFF0000}}));
  uint16_t content = w.AddContent("Tf F1 12 Tf F2 9 Tf F9 3 SM Im1 1 2 3 4 SM Im9 1 2 3 4");
  uint16_t page =
      w.AddPage(50, 60, content,
                {{kFontResource, font, "F1"}, {1, image, "Im1"}, {kFontResource, longFace, "F2"}});
  w.SetPageLists({{page}});
  HovFile f(w.Build());
  WQBSEFile doc(Latin1);
  ASSERT_EQ(doc.Open(f.path.c_str()), 1);
  ASSERT_EQ(doc.GetPage(1), 1);
  ASSERT_EQ(doc.Resources().size(), 3u);
  EXPECT_EQ(doc.Resources()[1].name, "Im1");
  // Fonts are counted apart from the other resources: F2 is the third resource of the page but the
  // second font, so its index is 1.
  ASSERT_EQ(doc.Fonts().size(), 2u);
  EXPECT_EQ(doc.Fonts()[0].name, "F1");
  EXPECT_EQ(doc.Fonts()[0].font.height, -16);
  EXPECT_EQ(doc.Fonts()[0].font.weight, 700);
  EXPECT_EQ(doc.Fonts()[0].font.charSet, 1);
  EXPECT_EQ(doc.Fonts()[0].font.faceName, u"Song");
  EXPECT_EQ(doc.Fonts()[1].font.faceName, std::u16string(31, u'x'));
  EXPECT_EQ(doc.FindFont("F2"), 1);
  EXPECT_EQ(doc.FindResource("Im1"), 1);

  const auto& cmds = doc.Commands();
  ASSERT_EQ(cmds.size(), 5u);
  EXPECT_EQ(cmds[0].index, 0);
  EXPECT_EQ(cmds[1].index, 1);
  // An unknown name still makes a command, with index -1 and its numbers read, so the operators
  // after it stay in step.
  EXPECT_EQ(cmds[2].index, -1);
  EXPECT_EQ(cmds[2].numbers, std::vector<float>({3}));
  EXPECT_EQ(cmds[3].hash, op::kSM);
  EXPECT_EQ(cmds[3].index, 1);
  EXPECT_EQ(cmds[3].numbers, std::vector<float>({1, 2, 3, 4}));
  EXPECT_EQ(cmds[4].index, -1);

  std::vector<uint8_t> body;
  // The body comes back without the 4-byte head, byte for byte as it was added.
  ASSERT_TRUE(doc.ReadObject(image, &body));
  EXPECT_EQ(body, MakeDib24({{0xFF0000}}));
}

TEST(WQBSEFile, TurningPagesReplacesCommands) {
  HovWriter w;
  uint16_t p1 = w.AddPage(10, 10, w.AddContent("m 1 1 l 2 2 S"));
  uint16_t p2 = w.AddPage(10, 10, w.AddContent("n"));
  w.SetPageLists({{p1, p2}});
  HovFile f(w.Build());
  WQBSEFile doc(Latin1);
  ASSERT_EQ(doc.Open(f.path.c_str()), 1);
  ASSERT_EQ(doc.GetPage(1), 1);
  EXPECT_EQ(doc.Commands().size(), 3u);
  ASSERT_EQ(doc.GetPage(2), 1);
  ASSERT_EQ(doc.Commands().size(), 1u);
  EXPECT_EQ(doc.Commands()[0].hash, op::kn);
  // Loading the same page again must replace its command and not add a second one.
  ASSERT_EQ(doc.GetPage(2), 1);
  EXPECT_EQ(doc.Commands().size(), 1u);
}

TEST(WQBSEFile, CloseForgetsTheDocument) {
  HovWriter w = ThreePages();
  HovFile f(w.Build());
  WQBSEFile doc(Latin1);
  ASSERT_EQ(doc.Open(f.path.c_str()), 1);
  ASSERT_EQ(doc.GetPage(1), 1);
  doc.Close();
  EXPECT_EQ(doc.GetPageCount(), 0);
  EXPECT_EQ(doc.GetPage(1), 0);
  std::vector<uint8_t> body;
  // Object 1 existed while the document was open, so the refusal comes from Close having dropped
  // the table.
  EXPECT_FALSE(doc.ReadObject(1, &body));
}

// Opens the document and loads every page; the result does not matter, only
// that it comes back.
void OpenAndReadAll(const Bytes& bytes) {
  HovFile f(bytes);
  WQBSEFile doc(Latin1);
  if (!doc.Open(f.path.c_str())) return;
  // Runs from 0 to one past the count, so the invalid numbers at both ends are tried too.
  for (int n = 0; n <= doc.GetPageCount() + 1; ++n) doc.GetPage(static_cast<unsigned>(n));
}

// Brings together what the reader has to follow: a font, an image resource, an inline image, a
// string with an escape, two chained page lists and three table chunks. Cuts and changes can
// therefore hit each of these.
HovWriter RichDocument() {
  HovWriter w;
  uint16_t font = w.AddFont(-12, 400, "Face");
  uint16_t image = w.AddObject(MakeDib24({{0xFF0000, 0x00FF00}}));
  uint16_t c1 = w.AddContent("rg 255 0 0 re 1 2 3 4 f Tf F1 12 Tj (a\\)b) SM Im1 1 2 3 4");
  uint16_t c2 = w.AddContent("SMI 1 2 3 4 BI xx EI c 1 2 3 4 5 6 7 8 S");
  uint16_t p1 = w.AddPage(10, 20, c1, {{kFontResource, font, "F1"}, {1, image, "Im1"}});
  uint16_t p2 = w.AddPage(30, 40, c2);
  w.SetPageLists({{p1}, {p2}});
  w.chunkSizes = {2, 3};
  return w;
}

TEST(WQBSEFile, EveryTruncationComesBack) {
  Bytes whole = RichDocument().Build();
  // Tries each length from the empty file up to one byte less than the whole.
  for (size_t n = 0; n < whole.size(); ++n) OpenAndReadAll(Bytes(whole.begin(), whole.begin() + n));
}

TEST(WQBSEFile, DamagedBytesComeBack) {
  Bytes whole = RichDocument().Build();
  // A fixed seed, so that a round that fails can be repeated with the same damage.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (int round = 0; round < 400; ++round) {
    Bytes b = whole;
    for (int k = 0, flips = 1 + next() % 4; k < flips; ++k) {
      size_t at = next() % b.size();
      // About a third of the changes write 0xFF, which turns counts, lengths and offsets into very
      // large ones more often than random values would. Each round changes one to four places,
      // starting from the intact document.
      b[at] = (next() % 3 == 0) ? 0xFF : static_cast<uint8_t>(next());
    }
    OpenAndReadAll(b);
  }
}

}  // namespace
