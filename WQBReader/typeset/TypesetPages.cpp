/*
 * Opens a typeset file, works out which of five variants it is, and finds where its pages begin.
 * OpenTypesetFile reads the header, DecideVariant sets docType_ and the first offset from it, and
 * ScanPages then runs LoadPageStream page after page, noting the file position after each.
 * LoadPage later seeks to a noted offset and fills the same pageBuffer_ again, so one page is held
 * at a time. SetPageData puts a caller's words in that buffer instead. CloseTypesetFile frees the
 * buffers and also runs inside each successful open.
 */
#include "TypesetPages.h"

#include <ctype.h>
#include <string.h>

#include <string>

#include "ByteReader.h"

namespace {

// GBK bytes of the two typesetting families' magic names.
const char kFirstFamilyMagic[8] = {'\xB1', '\xB1', '\xB4', '\xF3', '\xB6', '\xFE', '\xC9', '\xA8'};
const char kSecondFamilyMagic[8] = {'\xBB', '\xAA', '\xB9', '\xE2', '\xB6', '\xFE', '\xC9', '\xA8'};

}  // namespace

namespace wqb {

std::string FileExtension(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p) {
    if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
  }
  // Only the last path component is searched, so a dot in a folder name is not taken for an
  // extension.
  const char* dot = strrchr(name, '.');
  std::string ext = dot ? dot + 1 : "";
  for (char& c : ext) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace wqb

TypesetPages::TypesetPages(size_t pageBufferBytes) : fileBufferBytes_(pageBufferBytes) {
  pictures_ = new PictureRecord[kMaxPictures]();
}

TypesetPages::~TypesetPages() {
  CloseTypesetFile();
  delete[] pictures_;
}

int TypesetPages::OpenTypesetFile(const char* path) {
  if (!path || strlen(path) >= kPathBytes) return 0;
  FILE* f = fopen(path, "rb");
  if (!f) return 0;
  // The old file is closed only once the new one is open, so a failed open leaves the current
  // document in place.
  CloseTypesetFile();
  curPage_ = 0;
  strcpy(path_, path);
  file_ = f;
  pageCount_ = 0;
  offsets_ = new uint32_t[kMaxOffsets]();
  offsets_[0] = sizeof(_SB_FILE_HEAD_);
  delete[] pictures_;
  pictures_ = new PictureRecord[kMaxPictures]();
  head_ = _SB_FILE_HEAD_();
  size_t got = fread(&head_, 1, sizeof head_, file_);
  // A partial header is cleared, so half-read fields are not used.
  if (got < sizeof head_) head_ = _SB_FILE_HEAD_();
  DecideVariant();
  pageBufferWords_ = fileBufferBytes_ / 2;
  pageBuffer_ = new uint16_t[pageBufferWords_]();
  pageWords_ = 0;
  buZiCount_ = 0;
  ScanPages();
  fseek(file_, offsets_[0], SEEK_SET);
  return 1;
}

void TypesetPages::DecideVariant() {
  std::string ext = wqb::FileExtension(path_);
  bool first = memcmp(head_.magic, kFirstFamilyMagic, 8) == 0;
  bool second = memcmp(head_.magic, kSecondFamilyMagic, 8) == 0;
  // For S2 the extension decides first; elsewhere a known magic name outranks it, so a PS2 file
  // with the first family's magic becomes variant 2, not 4.
  if (ext == "S2") {
    if (first) {
      docType_ = 1;
      return;
    }
    // Headerless stream: the page size comes from its first eight words.
    uint8_t w[16] = {};
    fseek(file_, 0, SEEK_SET);
    if (fread(w, 1, sizeof w, file_) < sizeof w) memset(w, 0, sizeof w);
    head_ = _SB_FILE_HEAD_();
    ByteReader words(w, sizeof w);
    head_.width = words.U16(2);
    head_.height = words.U16(6);
    head_.originX = words.U16(10);
    head_.originY = words.U16(14);
    offsets_[0] = 0;
    docType_ = 0;
  } else if (first) {
    docType_ = 2;
  } else if (second) {
    docType_ = 3;
  } else if (ext == "S72") {
    docType_ = 1;
  } else if (ext == "PS2") {
    docType_ = 4;
  } else {
    head_.originX = head_.originY = head_.width = head_.height = 0;
    offsets_[0] = 0;
    docType_ = 0;
  }
}

void TypesetPages::ScanPages() {
  fseek(file_, offsets_[0], SEEK_SET);
  // Each page also needs the offset of its end, so the table holds one entry more than there are
  // pages.
  while (pageCount_ + 1 < kMaxOffsets) {
    if (LoadPageStream() != 0) break;
    offsets_[++pageCount_] = static_cast<uint32_t>(ftell(file_));
  }
  // When the very first load already ends the scan, what was read still counts as one page.
  if (pageCount_ == 0) {
    offsets_[1] = static_cast<uint32_t>(ftell(file_));
    pageCount_ = 1;
  }
}

void TypesetPages::CloseTypesetFile() {
  if (file_) fclose(file_);
  file_ = nullptr;
  delete[] offsets_;
  offsets_ = nullptr;
  delete[] pageBuffer_;
  pageBuffer_ = nullptr;
  pageBufferWords_ = 0;
  pageWords_ = 0;
  delete[] pictures_;
  pictures_ = nullptr;
  pictureCount_ = 0;
  buZiCount_ = 0;
  rawPage_.clear();
  pageCount_ = 0;
  displayRatio_ = 1.0f;
  resX_ = resY_ = 72;
  state_ = wqb::TypesetState();
}

int TypesetPages::LoadPage(int index) {
  marks_.clear();
  if (!file_ || index < 0 || index >= pageCount_) return 0;
  curPage_ = index;
  fseek(file_, offsets_[index], SEEK_SET);
  LoadPageStream();
  pageLength_ = static_cast<int>(offsets_[index + 1] - offsets_[index]);
  return 1;
}

uint32_t TypesetPages::GetPageOffset(int i) const {
  // Index pageCount_ is accepted and gives the end of the last page.
  return (offsets_ && i >= 0 && i <= pageCount_) ? offsets_[i] : 0;
}

int TypesetPages::GetPageDataSize() {
  if (docType_ == 0 || docType_ == 1 || docType_ == 3) return pageLength_ / 2;
  return pageWords_;
}

const uint16_t* TypesetPages::GetPageData() {
  if (!(docType_ == 0 || docType_ == 1 || docType_ == 3)) return pageBuffer_;
  // The extra zero word keeps the vector from being empty when the page has no data.
  rawPage_.assign(pageLength_ / 2 + 1, 0);
  if (file_) {
    long here = ftell(file_);
    fseek(file_, offsets_[curPage_], SEEK_SET);
    // Words are little-endian in the file and in memory.
    fread(rawPage_.data(), 2, pageLength_ / 2, file_);
    fseek(file_, here, SEEK_SET);
  }
  return rawPage_.data();
}

void TypesetPages::SetPageData(const char* data, int size) {
  if (!data || size < 0) size = 0;
  delete[] pageBuffer_;
  // Two zeroed spare words follow the data and leave room for an odd last byte: size 5 allocates
  // four words and counts two.
  pageBufferWords_ = static_cast<size_t>(size / 2) + 2;
  pageBuffer_ = new uint16_t[pageBufferWords_]();
  memcpy(pageBuffer_, data ? data : "", size);
  pageWords_ = size / 2;
  pageLength_ = pageWords_ * 2;
  marks_.clear();
}

const PictureRecord* TypesetPages::GetPicture(int i) const {
  // The pointer leads into pictures_, so it is valid only until the next successful open or close.
  return (pictures_ && i >= 0 && i < pictureCount_) ? &pictures_[i] : nullptr;
}

void TypesetPages::GetBuZiAfterChar(int i, char* out) const {
  if (i >= 0 && i < buZiCount_) {
    strcpy(out, buZiContext_[i]);
  } else {
    out[0] = 0;
  }
}

wqb::PZ_INFO TypesetPages::GetBiZiInfo(int i) const {
  wqb::PZ_INFO none = {0, 0};
  return (i >= 0 && i < kMaxBuZi) ? buZi_[i] : none;
}
