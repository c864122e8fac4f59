/*
 * Checks the reader against a two-page document that each test builds afresh and opens through the
 * path of a HovFile. A page can be measured or drawn only after Open and then GetPage, so the
 * drawing tests keep that order before they read pixels back from a Canvas. Buffers passed to
 * calls the reader does not provide are filled with a marker first, which tells an untouched
 * buffer from a cleared one.
 */
#include <gtest/gtest.h>
#include <string.h>

#include "CWQBSEReader.h"
#include "Canvas.h"
#include "HovFile.h"
#include "HovWriter.h"

namespace {

// Two pages: 300 x 400 and 500 x 600 points.
Bytes TwoPages() {
  // The order given to SetPageLists sets the page numbers, so p2 is page 2. Page 1 carries a red
  // square from 15 to 45 points both ways, which the drawing tests look for.
  HovWriter w;
  uint16_t p1 = w.AddPage(300, 400, w.AddContent("rg 255 0 0 re 15 15 30 30 f"));
  uint16_t p2 = w.AddPage(500, 600, w.AddContent("n"));
  w.SetPageLists({{p1, p2}});
  return w.Build();
}

TEST(WQBSEReader, OpensAndSizesPages) {
  HovFile f(TwoPages());
  CWQBSEReader reader;
  CReader* r = &reader;  // through the table, as the dispatch library calls it
  EXPECT_STREQ(r->GetClassNameA(), "CWQBSEReader");
  ASSERT_NE(r->Open(f.path.c_str()), 0);
  EXPECT_EQ(r->GetPageCount(), 2);
  // An open document has no current page until GetPage succeeds, so the size is still 0 by 0.
  tagSIZE none = r->GetCurPageSize();
  EXPECT_EQ(none.cx, 0);
  EXPECT_EQ(none.cy, 0);
  ASSERT_NE(r->GetPage(2), 0);
  tagSIZE size = r->GetCurPageSize();
  EXPECT_EQ(size.cx, 500);
  EXPECT_EQ(size.cy, 600);
  EXPECT_EQ(r->GetPage(0), 0);
  EXPECT_EQ(r->GetPage(3), 0);
  EXPECT_EQ(r->GetCurPageSize().cx, 500);  // a refused number leaves the page
  r->Close();
}

TEST(WQBSEReader, RefusesWhatItCannotOpen) {
  CWQBSEReader reader;
  EXPECT_EQ(reader.Open(nullptr), 0);
  EXPECT_EQ(reader.Open("missing.hov"), 0);
  Bytes damaged = TwoPages();
  // One changed byte near the start must be enough for Open to fail, with the page count still 0.
  damaged[3] = 'X';
  HovFile f(damaged);
  EXPECT_EQ(reader.Open(f.path.c_str()), 0);
  EXPECT_EQ(reader.GetPageCount(), 0);
}

TEST(WQBSEReader, OperationsItDoesNotProvide) {
  HovFile f(TwoPages());
  CWQBSEReader reader;
  ASSERT_NE(reader.Open(f.path.c_str()), 0);
  ASSERT_NE(reader.GetPage(1), 0);
  EXPECT_EQ(reader.HasPageCache(), 0);
  EXPECT_EQ(reader.HasImageCache(), 0);

  tagTZ_CONTENT_HEADER header;
  memset(&header, 0xAB, sizeof header);
  // Both catalogue calls return 0 but treat their output differently: the header is cleared to
  // zeros, the item keeps its 0xAB bytes.
  EXPECT_EQ(reader.GetCatalogHeader(&header), 0);
  tagTZ_CONTENT_HEADER zero = {};
  EXPECT_EQ(memcmp(&header, &zero, sizeof header), 0);
  tagTZ_CONTENT_ITEM item;
  memset(&item, 0xAB, sizeof item);
  EXPECT_EQ(reader.GetCatalogItem(1, &item), 0);
  EXPECT_EQ(static_cast<unsigned char>(item.szTitle[0]), 0xAB);
  EXPECT_EQ(static_cast<unsigned char>(item.szPage[23]), 0xAB);

  for (unsigned mode = 0; mode < 3; ++mode) {
    char buffer[16];
    memset(buffer, 'q', sizeof buffer);
    tagRECT rect = {0, 0, 500, 500};
    EXPECT_EQ(reader.SelectText(&rect, mode, buffer, sizeof buffer), 0);
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(16, 'q'));
  }
  EXPECT_EQ(reader.CoFindText(nullptr), nullptr);
  EXPECT_EQ(reader.CoFindText(reinterpret_cast<tagFINDTEXT*>(&item)), nullptr);

  EXPECT_EQ(reader.GetBitmapHandle(), nullptr);
  Canvas canvas(100, 100);
  reader.Draw(nullptr, canvas.dc(), 0);
  EXPECT_EQ(reader.GetBitmapHandle(), nullptr);
}

TEST(WQBSEReader, ViewOffsetZoomAndFlagDoNotMoveTheDrawing) {
  HovFile f(TwoPages());
  CWQBSEReader reader;
  ASSERT_NE(reader.Open(f.path.c_str()), 0);
  ASSERT_NE(reader.GetPage(1), 0);
  tagPOINT offset = {37, 51};
  reader.SetViewOffset(&offset);
  reader.SetScale(200);
  reader.UseBitmap(1);
  reader.SetBig5(1);
  reader.ShowPicture(0);
  reader.SetPageCache(5);
  reader.SetImageCache(1);
  reader.ReDraw(1);
  for (int flag = 0; flag < 2; ++flag) {
    Canvas canvas(100, 100);
    reader.Draw(nullptr, canvas.dc(), flag);
    // At 96 dots per inch 15 points are 20 pixels and 45 points are 60, so 21 and 58 lie inside
    // the square, 17 and 63 outside. A scale of 200 that counted would start the square at 40 and
    // leave pixel 21 white.
    EXPECT_EQ(canvas.Pixel(21, 21), 0xFF0000u) << flag;
    EXPECT_EQ(canvas.Pixel(58, 58), 0xFF0000u) << flag;
    EXPECT_EQ(canvas.Pixel(17, 17), 0xFFFFFFu) << flag;
    EXPECT_EQ(canvas.Pixel(63, 63), 0xFFFFFFu) << flag;
    EXPECT_EQ(GetMapMode(canvas.dc()), MM_ANISOTROPIC);
  }
}

TEST(WQBSEReader, CopyHasADocumentOfItsOwn) {
  HovFile f(TwoPages());
  CWQBSEReader* reader = new CWQBSEReader;
  ASSERT_NE(reader->Open(f.path.c_str()), 0);
  CWQBSEReader copy(*reader);
  EXPECT_EQ(copy.GetPageCount(), 0);
  copy = *reader;
  EXPECT_EQ(copy.GetPageCount(), 0);
  CReader* base = reader;
  // The source is gone before the copy opens the file, so the copy must not depend on it.
  delete base;  // through the virtual destructor
  ASSERT_NE(copy.Open(f.path.c_str()), 0);
  EXPECT_EQ(copy.GetPageCount(), 2);
}

TEST(WQBSEReader, ManyReadersOneAfterAnother) {
  HovFile f(TwoPages());
  for (int i = 0; i < 3; ++i) {
    CWQBSEReader a, b;
    ASSERT_NE(a.Open(f.path.c_str()), 0);
    ASSERT_NE(a.GetPage(1), 0);
    Canvas canvas(100, 100);
    a.Draw(nullptr, canvas.dc(), 0);
    EXPECT_EQ(canvas.Pixel(40, 40), 0xFF0000u) << i;
  }
}

}  // namespace
