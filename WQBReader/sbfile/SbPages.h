// The page-file side of the alternative reader of typeset page files,
// without Windows types: the file's head, where its pages begin, and the
// words of the current page, read as the kind of file says.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "PageCommands.h"
#include "TypesetTypes.h"

namespace wqb {

// The kinds of file, one for each class of the reader:
// - kBase: a 64-byte head, pages from byte 64, a 40,960-byte page buffer;
// - kRaw: no head (a fixed page size), pages from byte 0;
// - kHead: as kBase;
// - kSecondFamily: as kBase, the head starting with the second family's
//   version 6.00 text, and that family's command set.
// All but kBase have an 81,920-byte page buffer.
enum class SbKind { kBase, kRaw, kHead, kSecondFamily };

class SbPages {
 public:
  enum : int {
    kPathBytes = 260,
    kMaxOffsets = 200,  // so at most 199 pages
    kPageBufferBytes = 40960,
    kLargePageBufferBytes = 81920,
  };

  explicit SbPages(SbKind kind) : kind_(kind) {}
  ~SbPages() { CloseFile(); }
  SbPages(const SbPages&) = delete;
  SbPages& operator=(const SbPages&) = delete;

  // Opens the file and finds its pages (at most kMaxOffsets - 1); false
  // when it cannot be opened or is not of this kind.
  bool OpenFile(const char* path);
  void CloseFile();
  // Makes page i (from 0) current and reads it; false for a page outside
  // the file.
  bool ReadPageAt(int i);
  // Reads the page at the file position into the page buffer: 0 at the end
  // of a page, 1 at the end of the document or the file. A page longer
  // than the buffer keeps its beginning and is read to its end.
  int ReadPageWords();
  // Words of the element at p in the page buffer (a character's x-word and
  // code word, a lone x-word, or a command with its operands), or -1 when
  // it runs past `avail`.
  long ElementWords(const uint16_t* p, size_t avail) const;

  int PageCount() const { return pageCount_; }
  int CurrentPage() const { return curPage_; }
  const _SB_FILE_HEAD_& Head() const { return head_; }
  // The current page's words; null without an open file.
  const uint16_t* PageWords() const { return pageBuffer_; }
  size_t PageWordCount() const { return pageWords_; }
  // Words the page buffer holds.
  size_t PageCapacity() const { return pageCapacity_; }

 private:
  // Operand words of a command, read through `peek` as far as needed; -1
  // when they cannot be known within `limit`, kToNextCommand for a command
  // whose words run up to the next command word (left out).
  long CommandOperands(uint16_t command, OperandPeek peek, void* source, size_t limit) const;
  static const long kToNextCommand = -2;
  // Reads or makes the head; false when the file is not of this kind.
  bool ReadHead();
  // Where the first page starts.
  long FirstPage() const { return kind_ == SbKind::kRaw ? 0 : sizeof(_SB_FILE_HEAD_); }
  size_t PageBufferBytes() const {
    return kind_ == SbKind::kBase ? kPageBufferBytes : kLargePageBufferBytes;
  }
  // Stores a word if the buffer has room.
  void Store(uint16_t word);

  SbKind kind_;
  char path_[kPathBytes] = {};
  FILE* file_ = nullptr;
  uint16_t* pageBuffer_ = nullptr;
  size_t pageCapacity_ = 0;  // words
  size_t pageWords_ = 0;     // words of the current page
  _SB_FILE_HEAD_ head_ = {};
  int curPage_ = 0;
  int pageCount_ = 0;
  uint32_t offsets_[kMaxOffsets] = {};  // where each page begins
};

}  // namespace wqb
