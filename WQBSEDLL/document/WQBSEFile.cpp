/*
 * Opens a document by checking its header and then following two chains: table chunks fill
 * objects_ with object positions, and page lists, themselves objects, fill pageIndex_. GetPage
 * looks up a page's object there, reads its head and resources, then its fonts and content, and
 * ends with ParseContent. Reads after the header go through ReadAt, which holds them inside
 * fileSize_. Without a successful Open the page count is 0, so GetPage refuses every number.
 */
#include "WQBSEFile.h"

#include <string.h>

#include <new>
#include <set>

#include "ByteReader.h"

namespace hov {

namespace {

const size_t kHeaderSize = 164;
const size_t kBlockSize = 18;
const size_t kChunkHeadSize = 8;
const size_t kEntrySize = 12;
const size_t kObjectHeadSize = 4;
const size_t kPageHeadSize = 20;
const size_t kResourceSize = 12;
const size_t kLogFontSize = 60;
const size_t kFaceNameSize = 32;
const char kMagic[] = "WQB SE";

const char* const kErrorTexts[] = {
    "No Error!",
    "Null pointer!",
    "Open file error!",
    "Not recognise error!",
    "Not support version!",
    "Not a WQBSE file!",
    "File io error!",
    "Invalid number!",
    "Invalid page index!",
};

// Bytes up to the first NUL, at most size.
std::string Bounded(const uint8_t* p, size_t size) {
  size_t n = 0;
  while (n < size && p[n]) ++n;
  return std::string(reinterpret_cast<const char*>(p), n);
}

}  // namespace

WQBSEFile::WQBSEFile(TextWidener widen) : widen_(widen) {}

WQBSEFile::~WQBSEFile() { Close(); }

void WQBSEFile::SetError(int code) {
  if (error_ == kErrNone) error_ = code;
}

const char* WQBSEFile::GetErrorText() {
  // SetError takes any int, so a code outside the table is turned into kErrNone before it is used
  // as an index.
  if (error_ < 0 || error_ > kErrPageIndex) error_ = kErrNone;
  return kErrorTexts[error_];
}

int WQBSEFile::Open(const char* path) {
  error_ = kErrNone;
  // A null path is refused before Close, so a document that is already open stays open.
  if (!path) {
    SetError(kErrNullPointer);
    return 0;
  }
  Close();
  file_ = fopen(path, "rb");
  // Stays -1 when opening, seeking or telling fails, so the one test below covers all three.
  long size = -1;
  if (file_ && fseek(file_, 0, SEEK_END) == 0) size = ftell(file_);
  if (size < 0) {
    SetError(kErrOpenFile);
    Close();
    return 0;
  }
  fileSize_ = static_cast<uint64_t>(size);
  int ok = 0;
  try {
    ok = ReadHeader();
  } catch (const std::bad_alloc&) {
    SetError(kErrNotRecognised);
  }
  if (!ok) Close();
  return ok;
}

int WQBSEFile::ReadHeader() {
  // Zeroed because the tests below run before the length is checked: a file cut short after its
  // magic shows version 0 and ends as a file error, not as a foreign file.
  uint8_t header[kHeaderSize] = {};
  size_t got = fseek(file_, 0, SEEK_SET) == 0 ? fread(header, 1, kHeaderSize, file_) : 0;
  // sizeof counts the closing NUL, so 7 bytes must match.
  if (memcmp(header, kMagic, sizeof kMagic) != 0) {
    SetError(kErrNotWQBSE);
    return 0;
  }
  if (ByteReader(header, kHeaderSize).U32(8) > 1) {
    SetError(kErrVersion);
    return 0;
  }
  uint8_t block[kBlockSize];
  if (got != kHeaderSize || fread(block, 1, kBlockSize, file_) != kBlockSize) {
    SetError(kErrFileIO);
    return 0;
  }
  ByteReader b(block, kBlockSize);
  firstPageList_ = b.U16(4);
  pageCount_ = b.U16(6);
  // One entry more than the stored count, because object numbers run from 0 up to and including
  // it.
  objects_.assign(b.U16(12) + 1u, ObjectEntry());
  pageIndex_.assign(pageCount_, 0);
  if (!LoadObjectTable(b.U32(14))) return 0;
  // Page lists are objects, so the object table has to be loaded first. A broken list does not
  // fail the open; pages that no list reaches keep object number 0.
  LoadPageList(firstPageList_, 0);
  return 1;
}

bool WQBSEFile::ReadAt(uint32_t offset, void* buffer, uint32_t length) {
  // The sum is made in 64 bits, since a large offset plus length could wrap in 32 and pass the
  // test.
  if (uint64_t(offset) + length > fileSize_) return false;
  return fseek(file_, static_cast<long>(offset), SEEK_SET) == 0 &&
         fread(buffer, 1, length, file_) == length;
}

// Chunks whose entries fall outside the table fail the table; a chain that
// leads back to a chunk already read ends there.
int WQBSEFile::LoadObjectTable(uint32_t offset) {
  std::set<uint32_t> visited;
  while (visited.insert(offset).second) {
    uint8_t head[kChunkHeadSize];
    if (!ReadAt(offset, head, kChunkHeadSize)) {
      SetError(kErrFileIO);
      return 0;
    }
    ByteReader h(head, kChunkHeadSize);
    uint32_t next = h.U32(0);
    uint32_t count = h.U16(4), first = h.U16(6);
    // A chunk with first 5 and count 3 fills entries 5 to 7, so the table needs at least 8. When
    // chunks overlap, the one read later wins.
    if (first + count > objects_.size()) {
      SetError(kErrFileIO);
      return 0;
    }
    std::vector<uint8_t> entries(count * kEntrySize);
    if (count && !ReadAt(offset + kChunkHeadSize, entries.data(), count * kEntrySize)) {
      SetError(kErrFileIO);
      return 0;
    }
    ByteReader e(entries.data(), entries.size());
    for (uint32_t i = 0; i < count; ++i) {
      objects_[first + i].offset = e.U32(i * kEntrySize);
      objects_[first + i].length = e.U32(i * kEntrySize + 4);
    }
    if (next == 0 || next == 0xFFFFFFFF) break;
    offset = next;
  }
  return 1;
}

// Damaged entries set kErrFileIO, but a number outside the table, a closed file or a head with
// another number only return false. Callers must go by the result, not by the error code.
bool WQBSEFile::ReadObjectBytes(uint32_t n, std::vector<uint8_t>* bytes) {
  if (n >= objects_.size() || !file_) return false;
  const ObjectEntry& e = objects_[n];
  // The minimum length lets the object number be read below and lets ReadObject drop the head.
  // Testing against the file size before the resize keeps a false length from asking for more
  // memory than the file has bytes.
  if (e.length < kObjectHeadSize || uint64_t(e.offset) + e.length > fileSize_) {
    SetError(kErrFileIO);
    return false;
  }
  bytes->resize(e.length);
  if (!ReadAt(e.offset, bytes->data(), e.length)) {
    SetError(kErrFileIO);
    return false;
  }
  return ByteReader(bytes->data(), bytes->size()).U16(0) == n;
}

bool WQBSEFile::ReadObject(uint32_t n, std::vector<uint8_t>* body) {
  if (!ReadObjectBytes(n, body)) return false;
  body->erase(body->begin(), body->begin() + kObjectHeadSize);
  return true;
}

// Page lists beyond the page count are dropped; an unreadable list, or one
// already read, ends the chain.
void WQBSEFile::LoadPageList(uint16_t object, uint32_t firstIndex) {
  std::set<uint16_t> visited;
  std::vector<uint8_t> body;
  while (firstIndex < pageCount_ && visited.insert(object).second && ReadObject(object, &body) &&
         body.size() >= 4) {
    ByteReader list(body.data(), body.size());
    uint16_t next = list.U16(0);
    uint32_t count = list.U16(2);
    // The body has 4 bytes before the numbers of 2 bytes each, so a 10-byte body holds at most 3.
    // A list claiming more is dropped whole.
    if (count > (body.size() - 4) / 2) break;
    for (uint32_t i = 0; i < count && firstIndex + i < pageCount_; ++i)
      pageIndex_[firstIndex + i] = list.U16(4 + 2 * i);
    if (next == 0) break;
    object = next;
    // With 5 pages and two lists of 3, the second list starts at index 3, its last number is
    // dropped, and index 6 ends the loop.
    firstIndex += count;
  }
}

void WQBSEFile::ClearPage() {
  head_ = PageHead();
  resources_.clear();
  fonts_.clear();
  content_.clear();
  commands_.clear();
}

int WQBSEFile::GetPage(unsigned int n) {
  // Tested before ClearPage, so a wrong page number leaves the current page loaded, while a page
  // that fails to load leaves none.
  if (n < 1 || n > pageCount_) {
    SetError(kErrPageIndex);
    return 0;
  }
  ClearPage();
  int ok = 0;
  try {
    ok = LoadPage(n - 1) && ParseContent();
  } catch (const std::bad_alloc&) {
    SetError(kErrNotRecognised);
  }
  if (!ok) ClearPage();
  return ok;
}

int WQBSEFile::LoadPage(uint32_t index) {
  std::vector<uint8_t> body;
  if (!ReadObject(pageIndex_[index], &body)) return 0;
  if (body.size() < kPageHeadSize) {
    SetError(kErrFileIO);
    return 0;
  }
  const uint8_t* h = body.data();
  ByteReader page(h, body.size());
  head_.width = page.U16(4);
  head_.height = page.U16(6);
  head_.content = page.U16(16);
  head_.resourceCount = page.U16(18);
  // Dividing the space left avoids trusting the count: a 44-byte body has room for (44 - 20) / 12
  // = 2 resources. The size test above keeps the subtraction from wrapping.
  if (head_.resourceCount > (body.size() - kPageHeadSize) / kResourceSize) {
    SetError(kErrFileIO);
    return 0;
  }
  for (uint32_t i = 0; i < head_.resourceCount; ++i) {
    const size_t at = kPageHeadSize + i * kResourceSize;
    const uint8_t* r = h + at;
    ResourceEntry e;
    e.type = page.U16(at);
    e.object = page.U16(at + 2);
    e.name = Bounded(r + 4, 8);
    resources_.push_back(e);
  }
  return LoadFonts() && LoadContent(head_.content);
}

int WQBSEFile::LoadFonts() {
  fonts_.clear();
  std::vector<uint8_t> body;
  // Only font resources get an entry, so an index into fonts_ is not an index into resources_. One
  // unreadable font fails the whole page.
  for (const ResourceEntry& r : resources_) {
    if (r.type != kFontResource) continue;
    if (!ReadObject(r.object, &body)) return 0;
    if (body.size() < kLogFontSize) {
      SetError(kErrFileIO);
      return 0;
    }
    const uint8_t* p = body.data();
    ByteReader font(p, body.size());
    FontEntry f;
    f.name = r.name;
    f.font.height = font.I32(0);
    f.font.width = font.I32(4);
    f.font.escapement = font.I32(8);
    f.font.orientation = font.I32(12);
    f.font.weight = font.I32(16);
    f.font.italic = p[20];
    f.font.underline = p[21];
    f.font.strikeOut = p[22];
    f.font.charSet = p[23];
    f.font.outPrecision = p[24];
    f.font.clipPrecision = p[25];
    f.font.quality = p[26];
    f.font.pitchAndFamily = p[27];
    f.font.faceName = widen_(Bounded(p + 28, kFaceNameSize));
    // Cut after widening, so that the name and a closing zero fit the 32 characters of a LOGFONTW
    // face name.
    if (f.font.faceName.size() > kFaceNameSize - 1) f.font.faceName.resize(kFaceNameSize - 1);
    fonts_.push_back(f);
  }
  return 1;
}

int WQBSEFile::LoadContent(uint16_t n) { return ReadObjectBytes(n, &content_) ? 1 : 0; }

// Gives an index into Resources(), whatever the resource's type, or -1. When names repeat, the
// first one is found.
int WQBSEFile::FindResource(const std::string& name) const {
  for (size_t i = 0; i < resources_.size(); ++i)
    if (resources_[i].name == name) return static_cast<int>(i);
  return -1;
}

int WQBSEFile::FindFont(const std::string& name) const {
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i].name == name) return static_cast<int>(i);
  return -1;
}

// May be called when nothing is open or when Open failed halfway. error_ is left alone, so the
// reason for a failed Open can still be read afterwards.
void WQBSEFile::Close() {
  if (file_) fclose(file_);
  file_ = nullptr;
  fileSize_ = 0;
  pageCount_ = 0;
  ClearPage();
  objects_.clear();
  pageIndex_.clear();
}

}  // namespace hov
