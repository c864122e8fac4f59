/*
 * Serialises a Container in one forward pass, appending each part to a string. The page table is
 * reserved as zeros and filled in while the pages are written behind it, since their offsets are
 * known only then. The offset functions repeat the layout arithmetic of Bytes, so a change to one
 * must be made in the other.
 */
#include "ContainerFixture.h"

#include <string.h>

namespace fixture {

namespace {

void AddU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
}
void AddU16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v));
  s.push_back(static_cast<char>(v >> 8));
}
// Cuts the text to size - 1 bytes so that at least one terminating zero remains: a 300-byte title
// keeps 255 bytes in its field of 256.
void AddField(std::string& s, const std::string& text, size_t size) {
  std::string field = text.substr(0, size - 1);
  field.resize(size, '\0');
  s += field;
}
uint32_t Base(const Container& c) { return c.tz ? 136 : 0; }

}  // namespace

// Overwrites bytes that must already exist; it does not grow the string.
void PutU32(std::string& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

void PutU16(std::string& bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<char>(value);
  bytes[offset + 1] = static_cast<char>(value >> 8);
}

uint32_t CatalogHeaderOffset(const Container& c) { return Base(c) + 80; }

uint32_t PageTableOffset(const Container& c) {
  uint32_t at = Base(c) + 80;
  // 132 is the 128 filler bytes and the entry count, 308 is 256 + 24 + 24 + 4. Two entries without
  // a TZ prefix put the table at 80 + 132 + 616 = 828.
  if (c.version >= 400) at += 132 + 308 * static_cast<uint32_t>(c.catalog.size());
  return at;
}

uint32_t PageEntryBytes(const Container& c) { return c.version >= 200 ? 20 : 12; }

std::string BlackGlyphRows(uint16_t width, uint16_t height) {
  std::string rows;
  // Rounds up to whole 32-bit units: 33 pixels give 64 / 32 * 4 = 8 bytes.
  size_t row = (width + 31) / 32 * 4;
  for (int y = 0; y < height; ++y) {
    std::string line(row, '\0');
    for (int x = 0; x < width; ++x)
      line[x / 8] = static_cast<char>(line[x / 8] | (0x80 >> (x % 8)));
    rows += line;
  }
  return rows;
}

std::string Bytes(const Container& c) {
  std::string s;
  if (c.tz) {
    AddU32(s, c.tzMagic);
    s.resize(136, '\0');
  }
  AddU32(s, c.version);
  AddU32(s, 0);
  AddU32(s, static_cast<uint32_t>(c.pages.size()));
  AddU32(s, c.docType);
  std::string head(12, '\0');  // no family magic
  AddU16(head, 0);
  AddU16(head, 0);
  AddU16(head, c.width);
  AddU16(head, c.height);
  head.resize(64, '\0');
  s += head;
  if (c.version >= 400) {
    s += std::string(128, 'R');
    AddU32(s, static_cast<uint32_t>(c.catalog.size()));
    for (const CatalogEntry& e : c.catalog) {
      AddField(s, e.title, 256);
      AddField(s, "", 24);
      AddField(s, e.page, 24);
      AddU32(s, static_cast<uint32_t>(e.level));
    }
  }
  const size_t table = s.size();
  const uint32_t entryBytes = PageEntryBytes(c);
  s.resize(table + entryBytes * c.pages.size(), '\0');
  for (size_t i = 0; i < c.pages.size(); ++i) {
    const ContainerPage& page = c.pages[i];
    const size_t entry = table + entryBytes * i;
    // A default Head has no family, so the page stream is written without a file head.
    const std::string stream = Bytes(Head(), page.stream);
    PutU32(s, entry, static_cast<uint32_t>(s.size()));
    PutU32(s, entry + 4, static_cast<uint32_t>(stream.size()));
    PutU16(s, entry + 8, static_cast<uint16_t>(page.pictures.size()));
    PutU16(s, entry + 10, page.flag);
    s += stream;
    // Each record is followed by its data; the next record stands behind it.
    for (const PictureData& p : page.pictures) {
      AddU32(s, p.type);
      // The type word is already appended, so the data starts 8 bytes on, behind this offset and
      // the size. A record at 1000 has its data at 1012.
      AddU32(s, p.data.empty() ? 0 : static_cast<uint32_t>(s.size() + 8));
      AddU32(s, static_cast<uint32_t>(p.data.size()));
      s += p.data;
    }
    if (entryBytes == 20) {
      PutU32(s, entry + 12, static_cast<uint32_t>(page.glyphs.size()));
      PutU32(s, entry + 16, static_cast<uint32_t>(s.size()));
      // The 16-byte records stand together before the rows, so two records at 2000 put the first
      // rows at 2032. The rows must follow in the same order.
      size_t data = s.size() + 16 * page.glyphs.size();
      for (const GlyphData& g : page.glyphs) {
        AddU32(s, g.code);
        AddU32(s, static_cast<uint32_t>(g.rows.size()));
        AddU32(s, static_cast<uint32_t>(data));
        AddU16(s, g.height);
        AddU16(s, g.width);
        data += g.rows.size();
      }
      for (const GlyphData& g : page.glyphs) s += g.rows;
    }
  }
  return s;
}

}  // namespace fixture
