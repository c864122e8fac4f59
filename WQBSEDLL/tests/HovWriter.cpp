/*
 * Assembles a document in memory from objects that refer to one another by number. The Add calls
 * collect object bodies and return their numbers, so fonts and contents are added before the page
 * that uses them, and pages before SetPageLists. Build then lays out header, block, objects and
 * table chunks, and remembers the offsets that ObjectOffset and FirstChunkOffset report. Put16 and
 * Put32 append to a buffer, while Poke16 and Poke32 fill in places that already exist.
 */
#include "HovWriter.h"

#include <string.h>

namespace {
const size_t kHeaderSize = 164;
// The block follows the header, so its fields start at file offset 164 and the first object lies
// at 182.
const size_t kBlockSize = 18;
}  // namespace

void Put16(Bytes& b, uint16_t v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8);
}

void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Overwrites in place, so b must already hold the bytes at and at + 1.
void Poke16(Bytes& b, size_t at, uint16_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = v >> 8;
}

void Poke32(Bytes& b, size_t at, uint32_t v) {
  Poke16(b, at, v & 0xFFFF);
  Poke16(b, at + 2, v >> 16);
}

uint16_t HovWriter::AddObjectNumbered(const Bytes& body, uint16_t headNumber) {
  // A dummy entry takes slot 0, which makes the first real object number 1.
  if (objects_.empty()) {
    objects_.emplace_back();
    headNumbers_.push_back(0);
  }
  objects_.push_back(body);
  headNumbers_.push_back(headNumber);
  return static_cast<uint16_t>(objects_.size() - 1);
}

uint16_t HovWriter::AddObject(const Bytes& body) {
  // The coming number is the current size, since slot 0 is counted; before the first object that
  // slot does not exist yet, hence the 1.
  return AddObjectNumbered(body, static_cast<uint16_t>(objects_.empty() ? 1 : objects_.size()));
}

uint16_t HovWriter::AddFont(int32_t height, int32_t weight, const std::string& face) {
  Bytes b;
  Put32(b, static_cast<uint32_t>(height));
  Put32(b, 0);  // width
  Put32(b, 0);  // escapement
  Put32(b, 0);  // orientation
  Put32(b, static_cast<uint32_t>(weight));
  const uint8_t rest[8] = {0, 0, 0, 1 /* default charset */, 0, 0, 0, 0};
  b.insert(b.end(), rest, rest + 8);
  Bytes name(32, 0);
  // A face of 32 bytes or more fills the field and leaves no terminating NUL.
  memcpy(name.data(), face.data(), face.size() < 32 ? face.size() : 32);
  b.insert(b.end(), name.begin(), name.end());
  Put16(b, 0);
  return AddObject(b);
}

uint16_t HovWriter::AddContent(const std::string& text) {
  return AddObject(Bytes(text.begin(), text.end()));
}

uint16_t HovWriter::AddPage(uint16_t width, uint16_t height, uint16_t content,
                            const std::vector<HovResource>& resources) {
  // The page head takes 20 bytes; each resource adds 12: type, object number and a name padded
  // with zeros to 8.
  Bytes b(20, 0);
  Poke16(b, 4, width);
  Poke16(b, 6, height);
  Poke16(b, 16, content);
  Poke16(b, 18, static_cast<uint16_t>(resources.size()));
  for (const HovResource& r : resources) {
    Put16(b, r.type);
    Put16(b, r.object);
    Bytes name(8, 0);
    memcpy(name.data(), r.name.data(), r.name.size() < 8 ? r.name.size() : 8);
    b.insert(b.end(), name.begin(), name.end());
  }
  return AddObject(b);
}

uint16_t HovWriter::AddPageList(uint16_t next, const std::vector<uint16_t>& pages) {
  Bytes b;
  Put16(b, next);
  Put16(b, static_cast<uint16_t>(pages.size()));
  for (uint16_t p : pages) Put16(b, p);
  return AddObject(b);
}

void HovWriter::SetPageLists(const std::vector<std::vector<uint16_t>>& lists) {
  // The lists get consecutive numbers from base on, so each can name its successor before that one
  // exists. With base 7 and two lists, list 7 points to 8, and list 8 holds 0 as the end.
  uint16_t base = static_cast<uint16_t>(objects_.empty() ? 1 : objects_.size());
  firstPageList = base;
  listedPages_ = 0;
  for (size_t i = 0; i < lists.size(); ++i) {
    uint16_t next = i + 1 < lists.size() ? static_cast<uint16_t>(base + i + 1) : 0;
    AddPageList(next, lists[i]);
    listedPages_ += static_cast<int>(lists[i].size());
  }
}

Bytes HovWriter::Build() {
  if (objects_.empty()) {
    objects_.emplace_back();
    headNumbers_.push_back(0);
  }
  uint16_t added = static_cast<uint16_t>(objects_.size() - 1);
  Bytes out(kHeaderSize + kBlockSize, 0);
  memcpy(out.data(), magic.data(), magic.size() < kHeaderSize ? magic.size() : kHeaderSize);
  // Written after the magic, so the version replaces magic bytes from offset 8 on.
  Poke32(out, 8, version);
  Poke16(out, kHeaderSize + 4, firstPageList);
  Poke16(out, kHeaderSize + 6, static_cast<uint16_t>(pageCount >= 0 ? pageCount : listedPages_));
  Poke16(out, kHeaderSize + 12, static_cast<uint16_t>(objectCount >= 0 ? objectCount : added));

  offsets_.assign(objects_.size(), 0);
  for (uint16_t n = 1; n <= added; ++n) {
    // The offset is that of the 4-byte head; the body starts 4 bytes later.
    offsets_[n] = static_cast<uint32_t>(out.size());
    Put16(out, headNumbers_[n]);
    Put16(out, 0);
    out.insert(out.end(), objects_[n].begin(), objects_[n].end());
  }

  // Chunks in table order: {first index, count}.
  std::vector<std::pair<int, int>> chunks;
  // Seven objects with chunkSizes {3} give the chunks {1, 3} and {4, 4}. The sizes must not add up
  // to more than the objects added, because the entries are looked up by number below.
  int index = 1;
  for (int size : chunkSizes) {
    chunks.push_back({index, size});
    index += size;
  }
  if (index <= added || chunks.empty()) chunks.push_back({index, added + 1 - index});
  // Written last chunk first, so each chunk points back to an earlier one.
  std::vector<uint32_t> at(chunks.size());
  uint32_t pos = static_cast<uint32_t>(out.size());
  for (size_t i = chunks.size(); i-- > 0;) {
    // Positions are settled before anything is written, since a chunk needs its successor's
    // offset. A chunk takes 8 bytes plus 12 per entry.
    at[i] = pos;
    pos += 8 + 12 * chunks[i].second;
  }
  for (size_t i = chunks.size(); i-- > 0;) {
    // The chain ends with 0xFFFFFFFF when there are several chunks and with 0 when there is one,
    // so documents with either end mark can be made.
    uint32_t next = i + 1 < chunks.size() ? at[i + 1] : (chunks.size() > 1 ? 0xFFFFFFFF : 0);
    Put32(out, next);
    Put16(out, static_cast<uint16_t>(chunks[i].second));
    Put16(out, static_cast<uint16_t>(chunks[i].first));
    for (int k = 0; k < chunks[i].second; ++k) {
      int n = chunks[i].first + k;
      Put32(out, offsets_[n]);
      // The stored length includes the 4-byte head.
      Put32(out, static_cast<uint32_t>(4 + objects_[n].size()));
      Put32(out, 0);
    }
  }
  firstChunk_ = at[0];
  Poke32(out, kHeaderSize + 14, firstChunk_);
  return out;
}

Bytes MakeDib24(const std::vector<std::vector<uint32_t>>& rows) {
  int height = static_cast<int>(rows.size());
  int width = static_cast<int>(rows[0].size());
  // Rounds a row up to a multiple of 4 bytes: 3 pixels are 9 bytes, stored as 12. The width comes
  // from rows[0], so there must be at least one row and all must be equally long.
  int stride = (width * 3 + 3) / 4 * 4;
  Bytes b;
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(width));
  Put32(b, static_cast<uint32_t>(height));
  Put16(b, 1);
  Put16(b, 24);
  for (int i = 0; i < 6; ++i) Put32(b, 0);  // compression .. colours important
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      // The lowest byte of 0xRRGGBB is blue, so the bytes go out as blue, green, red.
      uint32_t c = rows[y][x];
      b.push_back(c & 0xFF);
      b.push_back((c >> 8) & 0xFF);
      b.push_back((c >> 16) & 0xFF);
    }
    for (int pad = width * 3; pad < stride; ++pad) b.push_back(0);
  }
  return b;
}
