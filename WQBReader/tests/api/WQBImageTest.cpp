// The picture compression API: JBIG picture blocks out and back, JPEG
// streams read again by djpeg (the files this test leaves in
// wqbimage-written/), refusals and bounds.
#include <gtest/gtest.h>
#include <windows.h>

#include <direct.h>

#include <cstring>
#include <string>
#include <vector>

#include "DibCanvas.h"
#include "Image.h"
#include "JbigPicture.h"
#include "JpegFile.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "WQBImage.h"

namespace {

// Image files written by the image library's fixture script.
std::string Fixture(const std::string& name) { return "bitonal-fixtures/" + name; }

// ImageMagick's reading of a fixture: top-down R, G, B bytes.
std::vector<unsigned char> Expected(const std::string& name) {
  std::vector<unsigned char> rgb;
  // The read's result is not checked here; the bilevel test compares the vector's size with width
  // * height * 3 before it indexes into it.
  ReadFileBytes(Fixture(name + ".rgb"), &rgb);
  return rgb;
}

// Leaves a stream and its source rows for djpeg to compare afterwards.
void LeaveForDjpeg(const std::string& name, const char* stream, int size, int width, int height,
                   const std::vector<unsigned char>& rgb) {
  // The result is ignored because the folder may exist from an earlier run; if it can't be made,
  // the checked writes below fail instead.
  _mkdir("wqbimage-written");
  const std::string base = "wqbimage-written/" + name;
  ASSERT_TRUE(WriteFileBytes(base + ".jpg", std::vector<unsigned char>(stream, stream + size)));
  // The header of a binary PPM, for a 301 x 211 picture "P6", "301 211" and "255" on lines of
  // their own. The rows follow it directly, three bytes to a pixel.
  const std::string head =
      "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  std::vector<unsigned char> pnm(head.begin(), head.end());
  pnm.insert(pnm.end(), rgb.begin(), rgb.end());
  ASSERT_TRUE(WriteFileBytes(base + ".pnm", pnm));
}

// Callers compare the count before and after a call, so files already lying in the temporary
// folder do no harm, but another process creating or deleting wqb*.tmp files meanwhile would upset
// the check.
int TemporaryFiles() { return CountFiles(TempFolder() + "wqb*.tmp"); }

TEST(WQBImage, BilevelPagesRoundTripThroughJbigBlocks) {
  for (const char* name : {"zdy_text.001.bmp", "zdy_text.A01.tif", "im_bi.bmp"}) {
    WQB_Image api;
    EXPECT_EQ(api.GetImageWidth(), 0);
    std::vector<char> out(1 << 20);
    // The size goes in as the room in the buffer and comes back as the bytes written, or 0 on
    // refusal, so it must be set again before each call.
    int size = int(out.size());
    std::string path = Fixture(name);
    api.CompressFileToMem(&path[0], out.data(), size);
    ASSERT_GT(size, 48) << name;
    EXPECT_EQ(api.GetPictureType(), 0);
    BITMAPINFOHEADER head;
    // The block begins with a 40-byte BITMAPINFOHEADER. It is copied out rather than read through
    // a cast pointer, because the char buffer is no object of that type.
    memcpy(&head, out.data(), sizeof head);
    EXPECT_EQ(head.biBitCount, 1);
    api.DecompressDataToMem(out.data(), size);
    const std::vector<unsigned char> rgb = Expected(name);
    // This must stay fatal: the loop below indexes rgb by the picture's width and height and would
    // run past its end if the sizes disagreed.
    ASSERT_EQ(rgb.size(), size_t(api.GetImageWidth()) * api.GetImageHeight() * 3) << name;
    // Drawn 1:1, the picture shows ImageMagick's pixels.
    const int w = api.GetImageWidth(), h = api.GetImageHeight();
    DibCanvas canvas(w, h);
    api.Show(canvas.dc(), RECT{0, 0, w, h});
    int differing = 0;
    // Counts the pixels where the canvas is black and the expected one light, or the other way
    // round. Only the red byte is looked at, since the three channels agree in a black and white
    // picture; with w = 301 the pixel at x = 2, y = 1 has its red byte at (301 + 2) * 3 = 909.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        differing += (canvas.At(x, y) == 0) != (rgb[(y * w + x) * 3] < 128);
    EXPECT_EQ(differing, 0) << name;
  }
}

TEST(WQBImage, GreyAndColourPicturesBecomeJpegStreams) {
  for (const char* name : {"photo.bmp", "zdy_grey.003.tif"}) {
    WQB_Image api;
    std::vector<char> out(1 << 20);
    int size = int(out.size());
    std::string path = Fixture(name);
    // Taken before compressing, so that the later comparison shows only what this call left
    // behind.
    const int before = TemporaryFiles();
    api.CompressFileToMem(&path[0], out.data(), size);
    ASSERT_GT(size, 0) << name;
    EXPECT_EQ(api.GetPictureType(), 1);
    // FF D8 is the start-of-image marker that opens a JPEG stream.
    EXPECT_EQ(static_cast<unsigned char>(out[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(out[1]), 0xD8);
    EXPECT_EQ(TemporaryFiles(), before) << "the temporary file is gone";
    UINT w = 0, h = 0;
    // Fills in w and h by reference and returns rows that have to be given back through FreeBuf.
    // Only success is checked here; comparing the pixels is left to djpeg.
    BYTE* rows = JpegFile::JpegBufferStreamToRGB(reinterpret_cast<BYTE*>(out.data()), size, w, h);
    ASSERT_NE(rows, nullptr);
    JpegFile::FreeBuf(rows);
    std::string jpeg = name;
    // Cuts the name at its first dot, so "zdy_grey.003.tif" becomes "zdy_grey" and its two output
    // files get plain extensions.
    jpeg.replace(jpeg.find('.'), std::string::npos, "");
    LeaveForDjpeg(jpeg, out.data(), size, int(w), int(h), Expected(name));
  }
  EXPECT_EQ(GetFileAttributesA("WQBTMP000.jpg"), INVALID_FILE_ATTRIBUTES);
}

TEST(WQBImage, CompressingGreyLeavesRgbRowsInTheImage) {
  std::string path = Fixture("zdy_grey.003.tif");
  CImage image(path.c_str());
  ASSERT_EQ(image.Load(), 1);
  WQB_Image api;
  std::vector<char> out(1 << 16);
  int size = int(out.size());
  // Compression converts the caller's own image in place, so the image must not be used as grey
  // afterwards. Its rows are packed without padding: this picture is 97 pixels wide, which gives
  // 291 bytes a row, not the 292 of a DIB row rounded up to four bytes.
  api.CompressImage(&image, out.data(), size);
  EXPECT_GT(size, 0);
  EXPECT_EQ(image.bytesPerLine, image.width * 3);
  EXPECT_EQ(image.bih->biBitCount, 24);
}

TEST(WQBImage, RefusalsReportSizeZero) {
  WQB_Image api;
  std::vector<char> out(1 << 16);
  // A 4-bit picture.
  std::string four = Fixture("four.bmp");
  int size = int(out.size());
  api.CompressFileToMem(&four[0], out.data(), size);
  EXPECT_EQ(size, 0);
  // Room too small for the block or the stream.
  std::string bi = Fixture("zdy_text.001.bmp"), rgb = Fixture("im_rgb.bmp");
  // 60 bytes would hold the 40-byte header but not the whole block, so the call has to give up
  // after more than a header check.
  size = 60;
  api.CompressFileToMem(&bi[0], out.data(), size);
  EXPECT_EQ(size, 0);
  size = 100;
  api.CompressFileToMem(&rgb[0], out.data(), size);
  EXPECT_EQ(size, 0);
  // Missing file, no image, no room.
  std::string missing = Fixture("missing.bmp");
  size = int(out.size());
  api.CompressFileToMem(&missing[0], out.data(), size);
  EXPECT_EQ(size, 0);
  size = int(out.size());
  api.CompressImage(nullptr, out.data(), size);
  EXPECT_EQ(size, 0);
  // An image that was never loaded is refused just like a null pointer.
  CImage empty;
  size = int(out.size());
  api.CompressImage(&empty, out.data(), size);
  EXPECT_EQ(size, 0);
}

TEST(WQBImage, DecompressionKeepsOnlyGoodBlocks) {
  CImage grey(Fixture("zdy_grey.003.tif").c_str());
  ASSERT_EQ(grey.Load(), 1);
  std::vector<unsigned char> block(1 << 16);
  // A grey picture is encoded directly here, so the block holds more than one bit per pixel,
  // unlike those of the bilevel test.
  const unsigned long n = JBIGEncodePicture(grey, block.data(), block.size());
  ASSERT_GT(n, 0u);
  WQB_Image api;
  api.DecompressDataToMem(reinterpret_cast<char*>(block.data()), int(n));
  EXPECT_EQ(api.GetImageWidth(), 97);
  EXPECT_EQ(api.GetImageHeight(), 61);
  WQB_Image copy = api;
  // 20 bytes are half of the BITMAPINFOHEADER. The failed call also drops the picture api held
  // before, so the width falls from 97 to 0.
  api.DecompressDataToMem(reinterpret_cast<char*>(block.data()), 20);  // cut in the header
  EXPECT_EQ(api.GetImageWidth(), 0);
  EXPECT_EQ(copy.GetImageWidth(), 97) << "the copy holds a picture of its own";
  // Offset 14 is the low byte of biBitCount, after three 4-byte fields and one 2-byte field. The
  // rest of the block stays as encoded, so the bit count alone causes the refusal.
  block[14] = 16;  // 16 bits per pixel
  copy.DecompressDataToMem(reinterpret_cast<char*>(block.data()), int(n));
  EXPECT_EQ(copy.GetImageWidth(), 0);
  copy.DecompressDataToMem(nullptr, 100);
  EXPECT_EQ(copy.GetImageHeight(), 0);
}

}  // namespace
