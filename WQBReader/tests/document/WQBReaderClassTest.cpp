// The exported reader and document classes used directly: copies, drawing
// without the cached bitmap, and picture export.
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <string>
#include <vector>

#include "CWQBFile.h"
#include "CWQBReader.h"
#include "ContainerFixture.h"
#include "DibCanvas.h"
#include "Image.h"
#include "JbigPicture.h"
#include "JpegFile.h"
#include "TestFiles.h"

namespace {

using fixture::Container;
using fixture::ContainerPage;

// Page units in one inch; at 96 dpi that is 96 pixels.
const uint16_t kInch = 742;

// Set bits are black in this image, as the drawing tests below rely on. The encoder gets more room
// than the raw bitmap takes, and the string keeps just the n bytes it reports.
std::string BlackJbig() {
  CImage image(50, 50);
  memset(image.bits, 0xFF, image.dataSize);
  std::vector<unsigned char> block(image.dataSize + 4096);
  unsigned long n =
      JBIGEncodePicture(image, block.data(), static_cast<unsigned long>(block.size()));
  return std::string(reinterpret_cast<char*>(block.data()), n);
}

// The JPEG is written to a file and read back, because the pictures of the fixture are given as
// bytes. Rows are 8 * 3 = 24 bytes, a multiple of four, so they need no padding.
std::string GreyJpeg() {
  std::vector<BYTE> rows(8 * 8 * 3, 128);
  std::string path = fixture::Path("grey.jpg");
  JpegFile::RGBToJpegFile(path.c_str(), rows.data(), 8, 8, TRUE, 90);
  std::vector<unsigned char> bytes;
  ReadFileBytes(path, &bytes);
  return std::string(bytes.begin(), bytes.end());
}

// One page with a JBIG picture at (1, 1) inch, one inch square.
std::string PicturePath(std::vector<fixture::PictureData> pictures) {
  ContainerPage page;
  // The stream places the picture even when the list is empty. The file name is fixed, so a later
  // call replaces the document of an earlier one.
  page.stream.Words({0x800A, 1, kInch, kInch, kInch, kInch, 'P', 0, 0, 0, 0, 0, 0, 0}).EndPage();
  page.pictures = pictures;
  Container c;
  c.pages = {page};
  return fixture::Write("class.wqb", fixture::Bytes(c));
}

// With the bitmap off, Draw has to render straight to the canvas and leave no bitmap handle
// behind.
TEST(WQBReaderClass, WithoutTheBitmapEveryDrawRendersAtTheViewOffset) {
  CWQBReader reader;
  ASSERT_TRUE(reader.Open(PicturePath({{0, BlackJbig()}}).c_str()));
  ASSERT_TRUE(reader.GetPage(1));
  reader.UseBitmap(0);
  POINT offset = {10, 20};
  reader.SetViewOffset(&offset);
  DibCanvas canvas(900, 1250);
  reader.Draw(nullptr, canvas.dc(), 0);
  EXPECT_EQ(reader.GetBitmapHandle(), nullptr);
  EXPECT_EQ(canvas.At(10 + 184, 20 + 184), 0u);  // 96 + 40 .. 192 + 40, offset added
  // The point (140, 150) lies inside the picture's place without the offset, 136 to 232, but
  // outside the shifted one, which starts at 146 across and 156 down. A black pixel here would
  // mean that the offset was ignored.
  EXPECT_NE(canvas.At(10 + 130, 20 + 130), 0u);
  reader.Close();
}

// SetScale alone leaves the cached bitmap in place: the handle stays the same and the old picture
// is shown again. ReDraw makes the new scale visible.
TEST(WQBReaderClass, ANewZoomShowsOnlyAfterReDraw) {
  CWQBReader reader;
  ASSERT_TRUE(reader.Open(PicturePath({{0, BlackJbig()}}).c_str()));
  ASSERT_TRUE(reader.GetPage(1));
  DibCanvas canvas(900, 1250);
  reader.Draw(nullptr, canvas.dc(), 0);
  HBITMAP cached = reader.GetBitmapHandle();
  reader.SetScale(50);
  // Filling with white first makes sure that a black pixel comes from the next Draw and not from
  // the one before.
  canvas.Fill(RGB(255, 255, 255));
  reader.Draw(nullptr, canvas.dc(), 0);
  EXPECT_EQ(reader.GetBitmapHandle(), cached);
  EXPECT_EQ(canvas.At(184, 184), 0u);  // the old picture, cut to the new size
  reader.ReDraw(1);
  canvas.Fill(RGB(255, 255, 255));
  reader.Draw(nullptr, canvas.dc(), 0);
  // At half size the inch square is 48 pixels wide and ends well before 184, so the point is white
  // again.
  EXPECT_NE(canvas.At(184, 184), 0u);
}

// A copied or assigned reader starts without document or bitmap. The objects are on the heap so
// that the original can be destroyed first and the copy then used and destroyed in turn.
TEST(WQBReaderClass, CopiesDoNotShareTheDocument) {
  CWQBReader* reader = new CWQBReader();
  ASSERT_TRUE(reader->Open(PicturePath({}).c_str()));
  ASSERT_TRUE(reader->GetPage(1));
  CWQBReader* copy = new CWQBReader(*reader);
  EXPECT_EQ(copy->GetPageCount(), 0);
  EXPECT_EQ(copy->GetBitmapHandle(), nullptr);
  CWQBReader other;
  other = *reader;
  EXPECT_EQ(other.GetPageCount(), 0);
  delete reader;
  EXPECT_EQ(copy->GetPage(1), 0);
  delete copy;
}

// The JBIG picture goes to the path passed in, and the JPEG beside it under the same name with the
// extension jpg. The page number counts from 0 here, while CWQBReader::GetPage counts from 1.
TEST(WQBReaderClass, PicturesExportAsBmpOrJpeg) {
  CWQBFile file;
  ASSERT_TRUE(file.Open(PicturePath({{0, BlackJbig()}, {1, GreyJpeg()}}).c_str()));
  std::string bmp = fixture::Path("export.bmp");
  std::string jpg = fixture::Path("export.jpg");
  // Files left by an earlier run would satisfy the checks below, so they go first.
  remove(bmp.c_str());
  remove(jpg.c_str());
  int flag = 0;
  ASSERT_TRUE(file.LoadPageData(0, bmp.c_str(), &flag));
  EXPECT_EQ(flag, 1);
  CImage saved(bmp.c_str());
  ASSERT_TRUE(saved.Load());
  EXPECT_EQ(saved.GetWidth(), 50);
  std::vector<unsigned char> jpeg;
  ASSERT_TRUE(ReadFileBytes(jpg, &jpeg));
  UINT w = 0, h = 0;
  BYTE* rows = JpegFile::JpegBufferStreamToRGB(jpeg.data(), static_cast<UINT>(jpeg.size()), w, h);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(w, 8u);
  // The decoder returns a buffer that the caller has to release with FreeBuf.
  JpegFile::FreeBuf(rows);
}

}  // namespace
