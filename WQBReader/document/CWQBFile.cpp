// Opening a container, loading its pages and reading its catalogue.
#include "CWQBFile.h"

#include <string.h>

#include "Image.h"

CWQBFile::CWQBFile() : CWitsS72(kContainerBufferBytes) {}

CWQBFile::~CWQBFile() { CWQBFile::CloseTypesetFile(); }

// The former document is closed before the path is checked, so any failure leaves nothing open.
int CWQBFile::Open(const char* path) {
  CloseTypesetFile();
  // A path of exactly kPathBytes characters is refused too, as strcpy needs room for the
  // terminator.
  if (!path || strlen(path) >= kPathBytes) return 0;
  FILE* f = fopen(path, "rb");
  if (!f) return 0;
  strcpy(path_, path);
  file_ = f;
  curPage_ = 0;
  // The name decides whether a TZ head is expected; Read then insists on its magic.
  bool tz = wqb::FileExtension(path) == "TZ";
  unsigned char head[wqb::kPageFileHeadBytes];
  if (!container_.Read(file_, tz, head)) {
    CloseTypesetFile();
    return 0;
  }
  memcpy(&fileHead_, head, sizeof fileHead_);
  head_ = fileHead_;
  pageCount_ = container_.PageCount();
  docType_ = static_cast<int>(container_.Header().docType);
  // This size is also the limit for a page: LoadPageData refuses a longer stream.
  pageBufferWords_ = fileBufferBytes_ / 2;
  pageBuffer_ = new uint16_t[pageBufferWords_]();
  pageWords_ = pageLength_ = 0;
  delete[] pictures_;
  pictures_ = new PictureRecord[kMaxPictures]();
  SetShowPictures(1);
  return 1;
}

void CWQBFile::CloseTypesetFile() {
  CWitsS72::CloseTypesetFile();
  FreeImages();
  pictureRecords_.clear();
  glyphRecords_.clear();
  // Drops the page table and the borrowed file pointer, so no later read goes through the old
  // handle.
  container_ = wqb::ContainerFile();
  ClearMarks();
}

void CWQBFile::FreeImages() {
  for (auto& slot : pictureSlots_) slot.reset();
  for (auto& slot : glyphSlots_) slot.reset();
}

// An index or page that does not fit returns 0 with the current page kept, though its marks are
// gone. If reading the stream fails later, `index` is already current, with no words and no
// pictures.
int CWQBFile::LoadPageData(int index, const char* exportName, int* exportFlag) {
  ClearMarks();
  if (!file_ || !container_.PageFits(index, pageBufferWords_ * 2)) return 0;
  const wqb::PageEntry& page = container_.Page(index);
  curPage_ = index;
  pictureCount_ = 0;
  memset(pictures_, 0, sizeof(PictureRecord) * kMaxPictures);
  // An earlier scanned page may have put its own size into head_, so each load starts from the
  // stored head.
  head_ = fileHead_;
  pageWords_ = pageLength_ = 0;
  if (!container_.ReadAt(page.dataOffset, pageBuffer_, page.dataSize / 2 * 2)) return 0;
  pageWords_ = static_cast<int>(page.dataSize / 2);
  // The length keeps an odd last byte that the word count drops: 501 bytes give 250 words and
  // length 501.
  pageLength_ = static_cast<int>(page.dataSize);
  pictureCount_ = page.pictureCount;
  LoadPagePictures(exportName, exportFlag);
  LoadGlyphImages();
  // Taken after LoadPagePictures; the slot may still be empty, and then the head keeps the stored
  // size.
  CImage* first = pictureCount_ > 0 ? pictureSlots_[0].get() : nullptr;
  if (GetDocumentType() == wqb::kScannedPagesType && page.pageFlag == 0 && first) {
    // Scanned pages are 300 dots per inch; sizes in page units.
    auto units = [](int pixels) {
      // A picture 3508 pixels high gives 3508 * 742 / 300 = 8676 units; the cap keeps the result
      // within 16 bits.
      long v = static_cast<long>(pixels) * 742 / 300;
      return static_cast<uint16_t>(v > 0xFFFF ? 0xFFFF : v);
    };
    head_.width = units(first->GetWidth());
    head_.height = units(first->GetHeight());
  }
  return 1;
}

int CWQBFile::ReadCatalogHeader(tagTZ_CONTENT_HEADER* header) {
  return header && container_.ReadCatalogHeader(header) ? 1 : 0;
}

// The caller's array must have room for `count` items of 308 bytes, so 3080 bytes for 10.
int CWQBFile::ReadCatalogItems(int count, tagTZ_CONTENT_ITEM* items) {
  return items && container_.ReadCatalogItems(count, items) ? 1 : 0;
}
