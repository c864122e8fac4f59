/*
 * Forwards page operations to an owned ZDYFile and makes up the parts of a typeset document that
 * such a container lacks: the file head, picture names and command stream. Open, GotoPage and
 * GetPageData work on one current page, whose pixel size also feeds the stream. GetStreamLength
 * has to run before GetStream, because it fills the buffer that GetStream returns. Without an open
 * container the page counts, sizes and data come back as zero.
 */
#include "ZdyDocFile.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "ZdyFile.h"
#include "container/ContainerFile.h"

namespace {

// "北大二扫1.0" in GB code.
const char kHeadMagic[12] = {'\xB1', '\xB1', '\xB4', '\xF3', '\xB6', '\xFE',
                             '\xC9', '\xA8', '1',    '.',    '0',    '\0'};
const uint16_t kHeadWidth = 5936, kHeadHeight = 8409;
const uint8_t kHeadMark[4] = {0x00, 0x01, 0x02, 0xE6};

const uint16_t kPictureCommand = 0x800A;
const uint16_t kEndPage = 0x8004;
const uint16_t kEndDocument = 0x8005;

// Pixels at 300 dots per inch in page units (1/742 inch), in the 14 bits
// a picture record keeps.
uint16_t PageUnits(long pixels) {
  // Multiplying first keeps the fraction until the end: 2480 pixels give 1840160 / 300 = 6133. The
  // cap of 16383 takes effect above 6624 pixels.
  long units = pixels * 742 / 300;
  return static_cast<uint16_t>(units > 0x3FFF ? 0x3FFF : units);
}

}  // namespace

CZDYDocFile::CZDYDocFile() : container_(NULL), stream_(new char[kStreamBytes]), streamLength_(0) {}

CZDYDocFile::~CZDYDocFile() {
  delete container_;
  delete[] stream_;
}

// Any earlier container is closed first, so after a failed open the object holds none.
int CZDYDocFile::Open(const char* path) {
  Close();
  container_ = new ZDYFile();
  if (!container_->Open(path)) {
    Close();
    return 0;
  }
  container_->SetDisplayRatio(1.0f);
  container_->LoadPage(0, 1);
  return 1;
}

void CZDYDocFile::Close() {
  if (container_) container_->Close();
  delete container_;
  container_ = NULL;
  streamLength_ = 0;
}

// The values are fixed, so this works without an open container and does not follow the size of
// the current page.
_SB_FILE_HEAD_ CZDYDocFile::GetFileHeader() {
  _SB_FILE_HEAD_ head = {};
  memcpy(head.magic, kHeadMagic, sizeof head.magic);
  head.width = kHeadWidth;
  head.height = kHeadHeight;
  memcpy(head.reserved, kHeadMark, sizeof kHeadMark);
  return head;
}

int CZDYDocFile::GetDocType() { return wqb::kScannedPagesType; }

void CZDYDocFile::GotoPage(int number) {
  if (container_) container_->GotoPage(number, 1);
}

SIZE CZDYDocFile::GetPageSize() {
  if (!container_) return SIZE{0, 0};
  return SIZE{container_->GetPageWidth(), container_->GetPageHeight()};
}

// Index 3 gives "ZH3". The buffer needs 14 bytes to take any int with its terminator.
void CZDYDocFile::GetPictureName(int i, char* out) {
  if (out) sprintf(out, "ZH%d", i);
}

int CZDYDocFile::GetPageCount() { return container_ ? container_->GetPageCount() : 0; }

int CZDYDocFile::GetPictureCount() { return 1; }

int CZDYDocFile::GetPageData(char* out, int size) {
  return container_ ? container_->GetPageData(out, size) : 0;
}

// The page size is read once before the loop, so all records share it; after moving to a page of
// another size the stream has to be built again. On failure the length stays 0 and the buffer
// keeps its former content.
int CZDYDocFile::GetStreamLength() {
  streamLength_ = 0;
  if (!container_) return 0;
  const SIZE size = GetPageSize();
  std::vector<uint16_t> words;
  for (int p = 0; p < container_->GetPageCount(); ++p) {
    // Identifier, x and y 0, size, name "ZH" and the page index.
    const uint16_t record[14] = {
        kPictureCommand,         0, 0, 0, PageUnits(size.cx), PageUnits(size.cy), 'Z', 'H',
        static_cast<uint16_t>(p)};
    // The words of the record that have no initializer are zero. With the end-of-page pair a page
    // takes 16 words, 32 bytes.
    words.insert(words.end(), record, record + 14);
    words.push_back(kEndPage);
    words.push_back(static_cast<uint16_t>(p));
  }
  words.push_back(kEndDocument);
  words.push_back(0);
  // 6399 pages need 6399 * 32 + 4 = 204772 bytes and fit in 204800; one more page would need
  // 204804.
  if (words.size() * 2 > size_t(kStreamBytes)) return 0;
  memcpy(stream_, words.data(), words.size() * 2);
  streamLength_ = static_cast<int>(words.size() * 2);
  return streamLength_;
}
