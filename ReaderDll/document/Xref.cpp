// Trailer, cross-reference chain and objects read by number.
#include <stdlib.h>
#include <string.h>

#include "DebugLog.h"
#include "ErrorCodes.h"
#include "ObjectText.h"
#include "OperationTrace.h"
#include "PdfDocument.h"

using pvx::objtext::Find;
using pvx::objtext::FindKey;
using pvx::objtext::KeyInteger;

namespace {

const long kTrailerWindow = 1024;  // bytes before the end (and the catalogue)
const long kChunk = 4096;

// A section that starts with an object header: a cross-reference stream.
bool IsObjectHeader(const char* p, const char* end) {
  // Only the third token is compared in full. A longer word cut to seven characters still differs
  // from "obj", so the small buffers cannot cause a false match.
  char a[16], b[16], obj[8];
  p = pvx::objtext::ReadToken(p, end, a, sizeof a);
  p = pvx::objtext::ReadToken(p, end, b, sizeof b);
  pvx::objtext::ReadToken(p, end, obj, sizeof obj);
  return atoi(a) > 0 && strcmp(obj, "obj") == 0;
}

// An empty token is refused too, so callers may pass the result of a read that hit the end of the
// text.
bool IsDigits(const char* s) {
  if (!*s) return false;
  for (; *s; ++s)
    if (*s < '0' || *s > '9') return false;
  return true;
}

}  // namespace

// Finds the newest section from the end of the file, then takes Size, Root, Info and Prev from its
// trailer. It must succeed before GetXref, which starts at startXref_ and checks each slot against
// size_.
int PdfDocument::GetTrailer() {
  OperationTrace trace("CPDFReader::GetTrailer");
  long body = fileLength_ - bodyStart_;
  long catalog = pvx_ ? header_.CatalogSize() : 0;
  // The window ends where the catalogue starts; a short file's window
  // starts at the body's first byte.
  long windowEnd = body - catalog;
  // With a body of 5000 bytes and a catalogue of 1000, the window runs from 2976 to 4000. Without
  // the subtraction a large catalogue would fill the window and hide startxref.
  long windowStart = windowEnd > kTrailerWindow ? windowEnd - kTrailerWindow : 0;
  if (catalog < 0 || windowEnd < 0 || MoveFilePointer(SEEK_SET, windowStart) < 0) {
    SetError(pvx::kErrMoveFilePointer);
    pvx::LogError("CPDFReader::GetTrailer--Move file pointer error.");
    return trace.Result(0);
  }
  char window[kTrailerWindow];
  long got = 0;
  if (!ReadFileData(window, windowEnd - windowStart, &got)) {
    SetError(pvx::kErrReadFile);
    pvx::LogError("CPDFReader::GetTrailer--Read file error.");
    return trace.Result(0);
  }
  // The last match wins because each incremental update appends its own startxref, and the newest
  // one leads to the whole chain.
  const char* startxref = pvx::objtext::FindLast(window, window + got, "startxref");
  if (!startxref) {
    SetError(pvx::kErrNoTrailer);
    pvx::LogError("CPDFReader::GetTrailer--Not find startxref.");
    return trace.Result(0);
  }
  int offset = -1;
  if (!pvx::objtext::NextInteger(startxref + 9, window + got, &offset) || offset < 0 ||
      offset >= body) {
    SetError(pvx::kErrNoStartXref);
    pvx::LogError("CPDFReader::GetTrailer--Not get start cross-reference.");
    return trace.Result(0);
  }
  startXref_ = offset;

  std::string section;
  if (!ReadXrefToBuffer(offset, &section)) {
    SetError(pvx::kErrReadXref);
    pvx::LogError("CPDFReader::GetTrailer--Read xref error.");
    return trace.Result(0);
  }
  const char* begin = section.data();
  const char* end = begin + section.size();
  const char* trailer = Find(begin, end, "trailer");
  if (!trailer) {
    // A section without the word "trailer" may be a cross-reference stream, which begins with an
    // object header such as "12 0 obj". It is told apart only to report a more exact error;
    // opening fails either way.
    if (IsObjectHeader(begin, end)) {
      // Cross-reference streams (and the object streams they index).
      bool encrypted = FindKey(begin, end, "Encrypt") != nullptr;
      SetError(encrypted ? pvx::kErrEncrypted : pvx::kErrReadXref);
      pvx::LogError(encrypted
                        ? "CPDFReader::GetTrailer--Not support encryption."
                        : "CPDFReader::GetTrailer--Cross-reference streams are not supported.");
    } else {
      SetError(pvx::kErrNoTrailer);
      pvx::LogError("CPDFReader::GetTrailer--Not find trailer.");
    }
    return trace.Result(0);
  }
  const char* dict = trailer + 7;
  size_ = KeyInteger(dict, end, "Size");
  // KeyInteger gives -1 for a missing key, so this test refuses an absent Size as well as zero.
  // The upper limit bounds the slots that GetXref can store.
  if (size_ <= 0 || size_ > kMaxXrefSize) {
    SetError(pvx::kErrNoXrefSize);
    pvx::LogError("CPDFReader::GetTrailer--Not get xref nSize.");
    return trace.Result(0);
  }
  info_ = KeyInteger(dict, end, "Info");
  prev_ = KeyInteger(dict, end, "Prev");
  root_ = KeyInteger(dict, end, "Root");
  if (root_ <= 0) {
    SetError(pvx::kErrNoRoot);
    pvx::LogError("CPDFReader::GetTrailer--Not get root.");
    return trace.Result(0);
  }
  if (FindKey(dict, end, "Encrypt")) {
    SetError(pvx::kErrEncrypted);
    pvx::LogError("CPDFReader::GetTrailer--Not support encryption.");
    return trace.Result(0);
  }
  // The tables are emptied before GetXref runs. Entries left from an earlier file would count as
  // newer ones and block the slots of this file.
  xref_.clear();
  offsetByNumber_.clear();
  return trace.Result(1);
}

// Collects text from the offset through the first "%%EOF", so one buffer holds both the table and
// its trailer. It sets no code of its own for a missing marker; both callers set one.
int PdfDocument::ReadXrefToBuffer(long offset, std::string* text) {
  OperationTrace trace("CPDFReader::ReadXrefToBuffer");
  text->clear();
  if (MoveFilePointer(SEEK_SET, offset) < 0) {
    pvx::LogError("CPDFReader::ReadXrefToBuffer--Move file pointer error.");
    return trace.Result(0);
  }
  for (;;) {
    size_t old = text->size();
    text->resize(old + kChunk);
    long got = 0;
    if (!ReadFileData(&(*text)[old], kChunk, &got)) {
      pvx::LogError("CPDFReader::ReadXrefToBuffer--Read file error.");
      return trace.Result(0);
    }
    text->resize(old + got);
    // The search goes back four bytes, one less than the marker's length, to catch one split
    // between chunks. If the first chunk ends in "%%E", the second search starts at 4092 and still
    // sees all five characters.
    const char* from = text->data() + (old > 4 ? old - 4 : 0);
    const char* marker = Find(from, text->data() + text->size(), "%%EOF");
    if (marker) {
      text->resize(marker + 5 - text->data());
      return trace.Result(1);
    }
    // A short read means the end of the file, so no further chunk could bring the marker. Without
    // this test the loop would go on at the end of the file.
    if (got < kChunk) {
      pvx::LogError("CPDFReader::ReadXrefToBuffer--Not found.");
      return trace.Result(0);
    }
  }
}

int PdfDocument::GetXref() {
  OperationTrace trace("CPDFReader::GetXref");
  // Newest section first; a slot keeps the entry of the newest section
  // that lists it.
  std::set<long> seen;
  long offset = startXref_;
  long body = fileLength_ - bodyStart_;
  for (int sections = 0;; ++sections) {
    // The set stops a chain that returns to an offset already read, and the section limit stops
    // one that is merely too long. Both end with the same error.
    if (sections == kMaxXrefSections || !seen.insert(offset).second) {
      SetError(pvx::kErrReadXref);
      pvx::LogError("CPDFReader::GetXref--The Prev chain leads back to a section already read.");
      return trace.Result(0);
    }
    std::string text;
    if (!ReadXrefToBuffer(offset, &text)) {
      SetError(pvx::kErrReadXref);
      return trace.Result(0);
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* trailer = Find(begin, end, "trailer");
    if (!trailer) {
      SetError(pvx::kErrReadXref);
      pvx::LogError("CPDFReader::GetXref--Not find trailer.");
      return trace.Result(0);
    }
    int prev = KeyInteger(trailer, end, "Prev");
    // Only the text before the trailer is parsed as entries, so words of the trailer dictionary
    // are never taken for offsets.
    if (!GetXrefSection(begin, trailer)) return trace.Result(0);
    if (prev == -1) break;
    if (prev < 0 || prev >= body) {
      SetError(pvx::kErrReadXref);
      pvx::LogError("CPDFReader::GetXref--Prev out of range.");
      return trace.Result(0);
    }
    offset = prev;
  }
  // Objects are looked up by the number found in the file, not by their slot. If slot 4 leads to
  // "7 0 obj", ObjectOffset(7) gives that offset. The map runs in slot order and emplace keeps the
  // first entry, so the lowest slot wins when two hold the same number.
  for (const auto& slot : xref_) {
    const XrefEntry& e = slot.second;
    if (e.type == 'n' && e.objectNumber >= 0) offsetByNumber_.emplace(e.objectNumber, e.offset);
  }
  return trace.Result(1);
}

int PdfDocument::GetXrefSection(const char* p, const char* end) {
  OperationTrace trace("CPDFReader::GetXrefSection");
  char token[254];
  p = pvx::objtext::ReadToken(p, end, token, sizeof token);
  if (strcmp(token, "xref") != 0) {
    SetError(pvx::kErrReadXref);
    pvx::LogError("CPDFReader::GetXrefSection-- Not find 'xref'.");
    return trace.Result(0);
  }
  long long index = 0;
  for (;;) {
    p = pvx::objtext::ReadToken(p, end, token, sizeof token);
    if (!token[0]) break;
    // Length tells the two kinds of line apart. An entry opens with a ten-digit offset, as in
    // "0000000017 00000 n", while the first number of a subsection header is shorter.
    if (strlen(token) < 10) {
      // Subsection header: first slot and entry count.
      char count[254];
      p = pvx::objtext::ReadToken(p, end, count, sizeof count);
      // Nine digits at most keep the sum far from overflow. With Size 5, "3 2" passes because 3 +
      // 2 is 5, and "4 2" fails. The count is only checked here; entries are then read until the
      // next short token.
      if (!IsDigits(token) || !IsDigits(count) || strlen(token) > 9 || strlen(count) > 9 ||
          atoll(token) + atoll(count) > size_) {
        SetError(pvx::kErrReadXref);
        pvx::LogError("CPDFReader::GetXrefSection--Subsection %s %s outside Size %d.", token, count,
                      size_);
        return trace.Result(0);
      }
      index = atoll(token);
      continue;
    }
    char generation[254], type[254];
    p = pvx::objtext::ReadToken(p, end, generation, sizeof generation);
    p = pvx::objtext::ReadToken(p, end, type, sizeof type);
    long long offset = IsDigits(token) ? atoll(token) : -1;
    // The index is tested for each entry because a subsection may hold more entries than its
    // header announced. The offset must fit the int kept in XrefEntry.
    if (index >= size_ || offset < 0 || offset > 0x7FFFFFFF) {
      SetError(pvx::kErrReadXref);
      pvx::LogError("CPDFReader::GetXrefSection--Bad entry %s at slot %lld.", token, index);
      return trace.Result(0);
    }
    int slot = static_cast<int>(index++);
    // The index has already moved on, so the entries that follow keep their right slots. A free
    // entry in a newer section also blocks an older one in use, which keeps a deleted object
    // deleted.
    if (xref_.count(slot)) continue;  // a newer section listed it
    XrefEntry entry;
    entry.offset = static_cast<int>(offset);
    entry.generation = atoi(generation);
    entry.type = type[0];
    // Each in-use entry costs a read of the file, which is why slots already taken are skipped
    // first. Free entries keep object number -1 and stay out of the lookup by number.
    if (entry.type == 'n' && !GetObjID(offset, &entry.objectNumber)) return trace.Result(0);
    xref_[slot] = entry;
  }
  return trace.Result(1);
}

int PdfDocument::GetObjID(long offset, int* number) {
  *number = -1;
  if (MoveFilePointer(SEEK_SET, offset) < 0) {
    pvx::LogError("CPDFReader::GetObjID--Move file pointer error.");
    return 0;
  }
  char head[254];
  long got = 0;
  // One byte of the buffer is kept back for the NUL written at head[got].
  if (!ReadFileData(head, 253, &got)) {
    pvx::LogError("CPDFReader::GetObjID--Read file error.");
    return 0;
  }
  head[got] = 0;
  // Some producers point at the line end before the object.
  const char* p = pvx::objtext::SkipWhite(head, head + got);
  char digits[254];
  pvx::objtext::ReadToken(p, head + got, digits, sizeof digits);
  // Text that is not a number leaves -1 and still returns 1, so one bad entry does not stop the
  // file from opening. Nine digits always fit an int.
  if (IsDigits(digits) && strlen(digits) <= 9) *number = atoi(digits);
  return 1;
}

int PdfDocument::ObjectOffset(int number) const {
  auto it = offsetByNumber_.find(number);
  return it == offsetByNumber_.end() ? -1 : it->second;
}

int PdfDocument::ReadObjToBufferByID(int number, std::string* text) {
  OperationTrace trace("CPDFReader::ReadObjToBufferByID");
  text->clear();
  int offset = ObjectOffset(number);
  if (offset < 0) {
    SetError(pvx::kErrNoObjectId);
    pvx::LogError("%s(%d)", "CPDFReader::ReadObjToBufferByID--Object nID not found.", number);
    return trace.Result(0);
  }
  if (MoveFilePointer(SEEK_SET, offset) < 0) return trace.Result(0);
  for (;;) {
    size_t old = text->size();
    text->resize(old + kChunk);
    long got = 0;
    if (!ReadFileData(&(*text)[old], kChunk, &got)) {
      text->clear();
      return trace.Result(0);
    }
    text->resize(old + got);
    // The header lies in the first chunk, so the number is checked once, before more of the file
    // is read. A mismatch clears the text, and the caller gets no part of another object.
    if (old == 0) {
      int found = -1;
      if (!pvx::objtext::NextInteger(text->data(), text->data() + got, &found) || found != number) {
        SetError(pvx::kErrNoObjectId);
        pvx::LogError("CPDFReader::ReadObjToBufferByID--Object nID not match.");
        text->clear();
        return trace.Result(0);
      }
    }
    // Five bytes of overlap are enough for "endobj", which has six letters. The pointer is taken
    // anew in each round because resize may move the text.
    const char* from = text->data() + (old > 5 ? old - 5 : 0);
    const char* endobj = Find(from, text->data() + text->size(), "endobj");
    if (endobj) {
      text->resize(endobj + 6 - text->data());
      return trace.Result(1);
    }
    if (got < kChunk) {
      pvx::LogError("CPDFReader::ReadObjToBufferByID--Not found.");
      text->clear();
      return trace.Result(0);
    }
  }
}

int PdfDocument::ResolveValue(const char*& p, const char*& end, std::string* holder) {
  for (int hops = 0;; ++hops) {
    // The reference is read through a copy, so p still marks the start of the value when the
    // function returns.
    const char* q = p;
    int number = 0;
    if (!pvx::objtext::ReadReference(q, end, &number)) return 1;
    // The test comes after a reference has been recognised. Eight references are followed, a value
    // after the eighth is accepted, and a ninth reference fails; two objects that name each other
    // end here too.
    if (hops == kMaxReferenceHops) return 0;
    // The object is read into a local string because p and end may point into *holder from the
    // previous hop. They stay valid if this read fails.
    std::string text;
    if (!ReadObjToBufferByID(number, &text)) return 0;
    const char* body = text.data();
    char token[32];
    for (int i = 0; i < 3; ++i)  // n g obj
      body = pvx::objtext::ReadToken(body, text.data() + text.size(), token, sizeof token);
    if (strcmp(token, "obj") != 0) return 0;
    // The position is kept as an offset, not a pointer. Swapping short strings may copy their
    // characters, and body would then point into the wrong string.
    size_t at = static_cast<size_t>(body - text.data());
    holder->swap(text);
    p = holder->data() + at;
    end = holder->data() + holder->size();
  }
}
