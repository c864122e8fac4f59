// Layout of page-image container files: a 6-byte header, a table of 12-byte
// page entries, then one JBIG picture record per page. Free of Windows
// types so that it builds natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zdy {

constexpr uint16_t kMagic = 0x5A48;  // the bytes "HZ"
constexpr uint16_t kVersion = 1;
constexpr uint16_t kEntryKind = 1;
constexpr uint32_t kHeaderBytes = 6;
// Records larger than this, or further into the file, are not loaded.
constexpr uint32_t kMaxRecordBytes = 0x200000;
constexpr uint32_t kMaxRecordOffset = 0x1E00000;

#pragma pack(push, 1)
struct Header {
  uint16_t magic;
  uint16_t version;
  uint16_t pageCount;
};

struct PageEntry {
  uint32_t offset;  // of the record, from the start of the file
  uint32_t size;    // bytes
  uint16_t kind;    // always 1
  uint16_t number;  // page number
};
#pragma pack(pop)

static_assert(sizeof(Header) == 6, "container header is 6 bytes");
static_assert(sizeof(PageEntry) == 12, "page entry is 12 bytes");

// Offset of the first record behind a table of `count` entries.
inline uint32_t FirstRecordOffset(uint32_t count) {
  return kHeaderBytes + static_cast<uint32_t>(sizeof(PageEntry)) * count;
}

// The page number of a source image file from the text after the first
// "." of its file name (folders play no role): longer than 2 characters,
// upper-cased: its decimal value when it starts with a digit, else 100 x
// the code of its first character + the value of the rest - 5500 (A01
// gives 1001); 2 characters or fewer: its value + 10000. Kept in 16 bits.
uint16_t PageNumberOf(const std::string& path);

// A record that can be loaded: not empty, within the size and offset
// limits and inside a file of `fileLength` bytes.
bool RecordLoadable(const PageEntry& entry, uint64_t fileLength);

}  // namespace zdy
