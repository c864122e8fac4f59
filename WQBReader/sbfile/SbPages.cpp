// Opening files, finding and reading their pages.
#include "SbPages.h"

#include <string.h>

#include <new>

#include "WordStream.h"

namespace wqb {

namespace {

// Page size of files without a head, page units.
const uint16_t kRawWidth = 4736, kRawHeight = 6626;

// "华光二扫6.00", the head of the second family's files of that version.
const char kFamily2Magic[12] = {'\xBB', '\xAA', '\xB9', '\xE2', '\xB6', '\xFE',
                                '\xC9', '\xA8', '6',    '.',    '0',    '0'};

// Variants of the shared command table the element lengths follow.
const int kHeadedVariant = 1;
const int kHeaderlessVariant = 0;

}  // namespace

bool SbPages::OpenFile(const char* path) {
  CloseFile();
  if (!path || strlen(path) >= sizeof path_) return false;
  file_ = fopen(path, "rb");
  if (!file_) return false;
  strcpy(path_, path);
  if (!ReadHead()) {
    CloseFile();
    return false;
  }
  pageCapacity_ = PageBufferBytes() / 2;
  pageBuffer_ = new (std::nothrow) uint16_t[pageCapacity_]();
  if (!pageBuffer_ || fseek(file_, FirstPage(), SEEK_SET) != 0) {
    CloseFile();
    return false;
  }
  offsets_[0] = static_cast<uint32_t>(FirstPage());
  pageCount_ = 0;
  while (pageCount_ + 1 < kMaxOffsets && ReadPageWords() == 0) {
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
  return true;
}

bool SbPages::ReadHead() {
  head_ = _SB_FILE_HEAD_();
  if (kind_ == SbKind::kRaw) {
    head_.width = kRawWidth;
    head_.height = kRawHeight;
    return true;
  }
  if (fread(&head_, 1, sizeof head_, file_) != sizeof head_) return false;
  return kind_ != SbKind::kSecondFamily ||
         memcmp(head_.magic, kFamily2Magic, sizeof kFamily2Magic) == 0;
}

void SbPages::CloseFile() {
  if (file_) fclose(file_);
  file_ = nullptr;
  delete[] pageBuffer_;
  pageBuffer_ = nullptr;
  pageCapacity_ = pageWords_ = 0;
  pageCount_ = 0;
  curPage_ = 0;
  memset(offsets_, 0, sizeof offsets_);
}

bool SbPages::ReadPageAt(int i) {
  if (!file_ || i < 0 || i >= pageCount_) return false;
  if (fseek(file_, offsets_[i], SEEK_SET) != 0) return false;
  curPage_ = i;
  ReadPageWords();
  return true;
}

void SbPages::Store(uint16_t word) {
  if (pageWords_ < pageCapacity_) pageBuffer_[pageWords_++] = word;
}

long SbPages::CommandOperands(uint16_t command, OperandPeek peek, void* source,
                              size_t limit) const {
  switch (kind_) {
    case SbKind::kRaw:
      return OperandCount(command, kHeaderlessVariant, peek, source, limit);
    case SbKind::kSecondFamily: {
      const long n = SecondFamilyOperandCount(command);
      if (n < 0) return kToNextCommand;
      return static_cast<size_t>(n) <= limit ? n : -1;
    }
    default:
      return OperandCount(command, kHeadedVariant, peek, source, limit);
  }
}

long SbPages::ElementWords(const uint16_t* p, size_t avail) const {
  if (avail == 0) return -1;
  if (p[0] < 0x8000) return (avail > 1 && IsCharacterCode(p[1])) ? 2 : 1;
  OperandBuffer operands = {p + 1, avail - 1};
  const long n = CommandOperands(p[0], PeekBufferWords, &operands, avail - 1);
  return n < 0 ? -1 : n + 1;
}

// The page's words: characters with their code words, commands with their
// operands; the page ends after 0x8004 and its operand, the document at
// 0x8005 or the end of the file.
int SbPages::ReadPageWords() {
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

}  // namespace wqb
