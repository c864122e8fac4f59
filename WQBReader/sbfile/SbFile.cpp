// Opening files, finding and reading their pages, and the page mapping.
#include "SbFile.h"

#include <string.h>

#include <new>

#include "WordStream.h"

namespace {

const int kPageUnitsPerInch = 742;
const int kFontUnitsPerInch = 289;

// Page size of files without a head, page units.
const uint16_t kRawWidth = 4736, kRawHeight = 6626;

// "华光二扫6.00", the head of the second family's files of that version.
const char kFamily2Magic[12] = {'\xBB', '\xAA', '\xB9', '\xE2', '\xB6', '\xFE',
                                '\xC9', '\xA8', '6',    '.',    '0',    '0'};

// Variants of the shared command table the element lengths follow.
const int kHeadedVariant = 1;
const int kHeaderlessVariant = 0;

// The operand words behind a command word in the page buffer.
struct BufferWords {
  const uint16_t* p;
  size_t avail;
};

bool PeekBuffer(void* source, size_t i, uint16_t* word) {
  const BufferWords* b = static_cast<const BufferWords*>(source);
  if (i >= b->avail) return false;
  *word = b->p[i];
  return true;
}

}  // namespace

CSbFile::CSbFile() {}

CSbFile::~CSbFile() {
  Close();
  if (font_) DeleteObject(font_);
}

int CSbFile::Open(const char* path) {
  Close();
  if (!path || strlen(path) >= sizeof path_) return 0;
  file_ = fopen(path, "rb");
  if (!file_) return 0;
  strcpy(path_, path);
  if (!ReadHead()) {
    Close();
    return 0;
  }
  pageCapacity_ = PageBufferBytes() / 2;
  pageBuffer_ = new (std::nothrow) uint16_t[pageCapacity_]();
  if (!pageBuffer_ || fseek(file_, FirstPage(), SEEK_SET) != 0) {
    Close();
    return 0;
  }
  offsets_[0] = static_cast<uint32_t>(FirstPage());
  pageCount_ = 0;
  while (pageCount_ + 1 < kMaxOffsets && ReadPage() == 0) {
    offsets_[++pageCount_] = static_cast<uint32_t>(ftell(file_));
  }
  if (pageCount_ == 0) {
    // A file without an end-of-page command is one page.
    offsets_[1] = static_cast<uint32_t>(ftell(file_));
    pageCount_ = 1;
  }
  curPage_ = 0;
  pageWords_ = 0;
  fseek(file_, offsets_[0], SEEK_SET);
  return 1;
}

bool CSbFile::ReadHead() {
  head_ = _SB_FILE_HEAD_();
  return fread(&head_, 1, sizeof head_, file_) == sizeof head_;
}

bool CSbRawFile::ReadHead() {
  head_ = _SB_FILE_HEAD_();
  head_.width = kRawWidth;
  head_.height = kRawHeight;
  return true;
}

bool CSbFamily2File::ReadHead() {
  return CSbFile::ReadHead() && memcmp(head_.magic, kFamily2Magic, sizeof kFamily2Magic) == 0;
}

void CSbFile::Close() {
  if (file_) fclose(file_);
  file_ = nullptr;
  delete[] pageBuffer_;
  pageBuffer_ = nullptr;
  pageCapacity_ = pageWords_ = 0;
  pageCount_ = 0;
  curPage_ = 0;
  memset(offsets_, 0, sizeof offsets_);
}

int CSbFile::GotoPage(int i) {
  if (!file_ || i < 0 || i >= pageCount_) return 0;
  if (fseek(file_, offsets_[i], SEEK_SET) != 0) return 0;
  curPage_ = i;
  ReadPage();
  return 1;
}

int CSbFile::GetPageCount() { return pageCount_; }

int CSbFile::CurPage() { return curPage_; }

void CSbFile::SetDisplayRatio(float ratio) { displayRatio_ = ratio; }

float CSbFile::GetDisplayRatio() { return displayRatio_; }

void CSbFile::Store(uint16_t word) {
  if (pageWords_ < pageCapacity_) pageBuffer_[pageWords_++] = word;
}

long CSbFile::CommandOperands(uint16_t command, OperandPeek peek, void* source, size_t limit) {
  return OperandCount(command, kHeadedVariant, peek, source, limit);
}

long CSbRawFile::CommandOperands(uint16_t command, OperandPeek peek, void* source, size_t limit) {
  return OperandCount(command, kHeaderlessVariant, peek, source, limit);
}

long CSbFamily2File::CommandOperands(uint16_t command, OperandPeek, void*, size_t limit) {
  const long n = SecondFamilyOperandCount(command);
  if (n < 0) return kToNextCommand;
  return static_cast<size_t>(n) <= limit ? n : -1;
}

long CSbFile::ElementWords(const uint16_t* p, size_t avail) {
  if (avail == 0) return -1;
  if (p[0] < 0x8000) return (avail > 1 && IsCharacterCode(p[1])) ? 2 : 1;
  BufferWords operands = {p + 1, avail - 1};
  const long n = CommandOperands(p[0], PeekBuffer, &operands, avail - 1);
  return n < 0 ? -1 : n + 1;
}

// The page's words: characters with their code words, commands with their
// operands; the page ends after 0x8004 and its operand, the document at
// 0x8005 or the end of the file. A page longer than the buffer keeps its
// beginning and is read to its end.
int CSbFile::ReadPage() {
  if (!file_ || !pageBuffer_) return 1;
  pageWords_ = 0;
  WordStream in(file_);
  for (;;) {
    uint16_t w, next;
    if (!in.Next(&w)) return 1;
    long n;
    if (w < 0x8000) {
      n = in.Peek(0, &next) && IsCharacterCode(next) ? 1 : 0;
    } else {
      n = CommandOperands(w, WordStream::PeekOperand, &in, pageCapacity_);
      if (n == kToNextCommand) {
        while (in.Peek(0, &next) && !(next >= 0x8000 && next <= 0x9000)) in.Skip(1);
        continue;
      }
      if (n < 0) return 1;  // the file ends inside the command
    }
    Store(w);
    for (long k = 0; k < n; ++k) {
      if (!in.Next(&next)) return 1;
      Store(next);
    }
    if (w == 0x8005) return 1;
    if (w == 0x8004) return 0;
  }
}

SIZE CSbFile::GetPageSize(HDC dc) {
  resX_ = GetDeviceCaps(dc, LOGPIXELSX);
  resY_ = GetDeviceCaps(dc, LOGPIXELSY);
  const int sx = static_cast<int>(resX_ * displayRatio_),
            sy = static_cast<int>(resY_ * displayRatio_);
  return SIZE{static_cast<LONG>(int64_t(head_.width) * sx / kPageUnitsPerInch),
              static_cast<LONG>(int64_t(head_.height) * sy / kPageUnitsPerInch)};
}

void CSbFile::PagePointToDevice(POINT* p) {
  const int sx = static_cast<int>(resX_ * displayRatio_),
            sy = static_cast<int>(resY_ * displayRatio_);
  p->x = static_cast<LONG>(
      (int64_t(p->x) - head_.originX + originOffsetX_) * sx / kPageUnitsPerInch + deviceOriginX_);
  p->y = static_cast<LONG>(
      (int64_t(p->y) - head_.originY + originOffsetY_) * sy / kPageUnitsPerInch + deviceOriginY_);
}

void CSbFile::PageRectToDevice(RECT* r) {
  POINT a = {r->left, r->top}, b = {r->right, r->bottom};
  PagePointToDevice(&a);
  PagePointToDevice(&b);
  *r = RECT{a.x, a.y, b.x, b.y};
}

int CSbFile::ScaleFontSize(int size) {
  return static_cast<int>(int64_t(size) * static_cast<int>(resY_ * displayRatio_) /
                          kFontUnitsPerInch);
}

void CSbFile::Reserved() {}
