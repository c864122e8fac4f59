/*
 * Compresses pictures into a caller's buffer and keeps one decoded picture for measuring and
 * drawing. The two directions are separate: compressing records the picture type but leaves the
 * held picture alone, while decoding replaces the held picture and leaves the type as it was. The
 * held picture is owned, so copying the object duplicates it.
 */
#include "WQBImage.h"

#include <string.h>

#include <new>
#include <vector>

#include "Image.h"
#include "JbigPicture.h"
#include "PictureCodec.h"

namespace {

// A picture of its own with the same header, colour table and rows.
CImage* Duplicate(CImage* source) {
  if (source == NULL || source->bih == NULL) return NULL;
  CImage* copy = new CImage(*source);
  if (copy->bits == NULL) {
    delete copy;
    return NULL;
  }
  // The height is widened to size_t before multiplying, so that the byte count of a large picture
  // does not overflow an int.
  memcpy(copy->bits, source->bits, size_t(source->height) * source->bytesPerLine);
  copy->dataSize = source->dataSize;
  return copy;
}

}  // namespace

WQB_Image::WQB_Image() : picture_(NULL), pictureType_(0) {}

WQB_Image::WQB_Image(const WQB_Image& source)
    : picture_(Duplicate(source.picture_)), pictureType_(source.pictureType_) {}

WQB_Image& WQB_Image::operator=(const WQB_Image& source) {
  if (this != &source) {
    // The copy is made before the old picture is deleted: if the allocation throws, this object
    // still holds its old picture. A source without a picture leaves this one empty too.
    CImage* copy = Duplicate(source.picture_);
    delete picture_;
    picture_ = copy;
    pictureType_ = source.pictureType_;
  }
  return *this;
}

WQB_Image::~WQB_Image() { delete picture_; }

void WQB_Image::CompressImage(CImage* image, char* out, int& size) {
  const int room = size;
  // Cleared first, so that the failure returns below report nothing written; the capacity lives on
  // in room. On failure pictureType_ keeps its earlier value.
  size = 0;
  if (image == NULL || image->bih == NULL || out == NULL || room <= 0) return;
  try {
    if (image->bih->biBitCount == 1) {
      const unsigned long n =
          JBIGEncodePicture(*image, reinterpret_cast<unsigned char*>(out), unsigned(room));
      if (n == 0) return;
      size = int(n);
      pictureType_ = wqb::kJbigPicture;
      return;
    }
    const std::vector<unsigned char> stream = wqb::EncodeJpegPicture(*image);
    // The JPEG stream is built in a vector of its own, so one that is too large leaves the buffer
    // untouched; the JBIG encoder writes straight into it.
    if (stream.empty() || stream.size() > size_t(room)) return;
    memcpy(out, stream.data(), stream.size());
    size = int(stream.size());
    pictureType_ = wqb::kJpegPicture;
  } catch (const std::bad_alloc&) {
    size = 0;
  }
}

void WQB_Image::CompressFileToMem(char* path, char* out, int& size) {
  CImage image(path);
  if (path == NULL || !image.Load()) {
    size = 0;
    return;
  }
  CompressImage(&image, out, size);
}

void WQB_Image::DecompressDataToMem(char* data, int size) {
  // Stays NULL for null data, a size of 0 or less, or when memory runs out. The old picture is
  // deleted even then, so a failed decode leaves the object empty.
  CImage* decoded = NULL;
  try {
    if (data != NULL && size > 0)
      decoded = wqb::DecodeJbigPicture(reinterpret_cast<unsigned char*>(data), size).release();
  } catch (const std::bad_alloc&) {
    decoded = NULL;
  }
  delete picture_;
  picture_ = decoded;
}

int WQB_Image::GetImageWidth() { return picture_ ? picture_->GetWidth() : 0; }

int WQB_Image::GetImageHeight() { return picture_ ? picture_->GetHeight() : 0; }

int WQB_Image::GetPictureType() { return pictureType_; }

void WQB_Image::Show(HDC dc, RECT rect) {
  if (picture_) picture_->Show(dc, rect);
}
