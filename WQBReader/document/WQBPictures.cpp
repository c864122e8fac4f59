// Pictures and glyph images of container pages: decoded when a page loads,
// drawn when its picture commands and user-defined characters are met.
#include <string.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "CWQBFile.h"
#include "Image.h"
#include "PictureCodec.h"
#include "JpegFile.h"
#include "draw/Drawing.h"

namespace {

// Picture commands of a container page draw its decoded pictures.
class ContainerDrawing : public PageDrawing {
 public:
  explicit ContainerDrawing(CWQBFile& file) : PageDrawing(file), file_(file) {}
  void DrawPicture(HDC dc, PictureRecord record) override {
    RECT r = PictureRect(record);
    if (!file_.GetShowPictures()) {
      DrawPicturePlaceholder(dc, r, record);
      return;
    }
    // A picture without a decoded image, or whose record is not found, is left out without a
    // placeholder.
    if (CImage* image = file_.FindPicture(record)) image->Show(dc, r);
  }

 private:
  CWQBFile& file_;
};

}  // namespace

PageDrawing* CWQBFile::MakeDrawing() { return new ContainerDrawing(*this); }

// Index i means the same picture in pictures_, pictureRecords_ and pictureSlots_, and the lookups
// depend on that. A slot stays empty when its picture is unreadable, refused by the decoder or
// loaded while pictures are hidden; the rest of the page still loads.
void CWQBFile::LoadPagePictures(const char* exportName, int* exportFlag) {
  pictureRecords_ = container_.PictureRecords(curPage_);
  for (int i = 0; i < pictureCount_ && i < wqb::kMaxPageImages; ++i) {
    pictureSlots_[i].reset();
    if (i >= static_cast<int>(pictureRecords_.size())) continue;  // not reachable
    const wqb::PagePicture& p = pictureRecords_[i];
    if (!p.readable || !showPictures_) continue;
    // The buffer size comes from the container's record, so a size too large for memory costs this
    // one picture and not the whole page.
    try {
      std::vector<unsigned char> data(p.record.size);
      if (!container_.ReadAt(p.record.offset, data.data(), data.size())) continue;
      if (p.record.type == wqb::kJbigPicture) {
        pictureSlots_[i] = wqb::DecodeJbigPicture(data.data(), data.size());
      } else if (p.record.type == wqb::kJpegPicture) {
        pictureSlots_[i] = wqb::DecodeJpegPicture(data.data(), data.size());
      }
    } catch (const std::bad_alloc&) {
      pictureSlots_[i].reset();
    }
    if (pictureSlots_[i] && exportName && *exportName) {
      ExportPicture(*pictureSlots_[i], exportName, exportFlag);
    }
  }
}

void CWQBFile::ExportPicture(CImage& image, const char* name, int* exportFlag) {
  if (image.bih && image.bih->biBitCount == 1) {
    // A decoded picture has no file header of its own yet.
    DWORD head = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + image.GetPalSize();
    image.fileHeader =
        BITMAPFILEHEADER{0x4D42, head + DWORD(image.height) * image.bytesPerLine, 0, 0, head};
    image.SaveAs(name);
    if (exportFlag) *exportFlag = 1;
    return;
  }
  std::string jpeg = name;
  // "scan.bmp" becomes "scan.jpg"; a name without a dot is used as it is.
  size_t dot = jpeg.find_last_of('.');
  if (dot != std::string::npos) jpeg.replace(dot, std::string::npos, ".jpg");
  int width = image.GetWidth(), height = image.GetHeight();
  image.DIBtoRGB();  // the picture can no longer be drawn
  if (image.bits) {
    JpegFile::RGBToJpegFile(jpeg.c_str(), image.bits, static_cast<UINT>(width),
                            static_cast<UINT>(height), TRUE, 20);
  }
}

void CWQBFile::LoadGlyphImages() {
  for (auto& slot : glyphSlots_) slot.reset();
  glyphRecords_ = container_.GlyphRecords(curPage_);
  for (size_t i = 0; i < glyphRecords_.size(); ++i) {
    const wqb::GlyphRecord& g = glyphRecords_[i];
    if (g.width == 0 || g.height == 0) continue;
    std::unique_ptr<CImage> image(new (std::nothrow) CImage(g.height, g.width));
    // Glyph bytes are read straight into the image's pixel buffer without decoding, so a record
    // longer than that buffer is skipped. The record stays in glyphRecords_ with an empty slot,
    // which keeps both indexes in step.
    if (!image || !image->bits || g.size > image->dataSize) continue;
    if (!container_.ReadAt(g.offset, image->bits, g.size)) continue;
    glyphSlots_[i] = std::move(image);
  }
}

CImage* CWQBFile::FindGlyphImage(const char* code) {
  // The bytes 0xB0 0xA1 give 0xB0A1. Without the casts a signed char of 0x80 or more would extend
  // its sign and never match.
  uint32_t wanted = static_cast<uint8_t>(code[0]) << 8 | static_cast<uint8_t>(code[1]);
  for (size_t i = 0; i < glyphRecords_.size(); ++i) {
    // The first record with the code decides, even when its slot is empty; a later duplicate is
    // not tried.
    if (glyphRecords_[i].code == wanted) return glyphSlots_[i].get();
  }
  return nullptr;
}

CImage* CWQBFile::FindPicture(const PictureRecord& record) {
  for (int i = 0; i < pictureCount_ && i < wqb::kMaxPageImages; ++i) {
    // Compares the raw bytes of the whole record, so it must be passed exactly as stored: a copy
    // with masked coordinates would not match. Of equal records the first wins.
    if (memcmp(&pictures_[i], &record, sizeof record) == 0) return pictureSlots_[i].get();
  }
  return nullptr;
}

void CWQBFile::DrawPictures(HDC dc) {
  pictureCursor_ = 0;
  if (!pictures_ || !showPictures_ || pictureCount_ <= 0) return;
  auto bits = [&](int i) {
    CImage* image = pictureSlots_[i].get();
    return image && image->bih ? image->bih->biBitCount : 0;
  };
  std::vector<int> order;
  for (int i = 0; i < pictureCount_ && i < wqb::kMaxPageImages; ++i) order.push_back(i);
  // Lower depths are drawn first, so colour pictures end up on top of bilevel ones they overlap.
  // Depths 24, 1, 8, 1 are drawn in the order 1, 3, 2, 0; the stable sort keeps page order among
  // equals. Empty slots count as depth 0.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return bits(a) < bits(b); });
  for (int i : order) {
    Drawing().DrawPicture(dc, pictures_[i]);
    ++pictureCursor_;
  }
}

void CWQBFile::DrawGlyphChar(HDC dc, int x, int y, char* code) {
  CharacterCell c = PlaceCharacter(x, y);
  CImage* image = c.touches ? FindGlyphImage(code) : nullptr;
  // Top and bottom both move up 2 pixels, so the height is kept: a cell at y 100 with height 20 is
  // drawn from 98 to 118.
  if (image) image->Show(dc, RECT{c.at.x, c.at.y - 2, c.at.x + c.width, c.at.y - 2 + c.height});
}
