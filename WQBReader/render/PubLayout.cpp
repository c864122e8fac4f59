/*
 * Loads a layout file in one pass. The 256-byte head supplies the counts and page measures; each
 * 92-byte area record then adds either a picture name or a region, followed by optional data whose
 * presence its own fields tell. Reads go through Reader, and a failed one ends the pass. Open
 * closes the file on either outcome and empties both lists after a failure, so callers never see
 * part of a layout.
 */
#include "PubLayout.h"

#include <stdio.h>
#include <string.h>

#include "ByteReader.h"

namespace wqb {

namespace {

const int kMaxSixByte = 100;
const int kMaxText = 1024;
const int kMaxAreas = 256;
const int kMaxPoints = 20;
const int kMaxColumns = 10;

// Reads little-endian words of a file; every read checked.
class Reader {
 public:
  explicit Reader(FILE* f) : f_(f) {}
  bool Bytes(void* out, size_t n) { return fread(out, 1, n, f_) == n; }
  bool Skip(long n) { return n >= 0 && fseek(f_, n, SEEK_CUR) == 0; }
  bool Word(uint16_t* w) {
    uint8_t b[2];
    if (!Bytes(b, 2)) return false;
    *w = ByteReader(b, sizeof b).U16(0);
    return true;
  }

 private:
  FILE* f_;
};

}  // namespace

bool CPubLayout::Open(const char* path) {
  Close();
  FILE* f = path ? fopen(path, "rb") : nullptr;
  if (!f) return false;
  Reader in(f);
  bool ok = false;
  do {
    uint8_t head[256];
    if (!in.Bytes(head, sizeof head)) break;
    ByteReader h(head, sizeof head);
    int sixByte = h.U16(0x88), text = h.U16(0xB2);
    if (sixByte > kMaxSixByte || text > kMaxText) break;
    if (!in.Skip(sixByte * 6L)) break;
    if (text != 0) {  // separator words below 0xFF, then the text
      uint16_t w = 0;
      bool read = true;
      while ((read = in.Word(&w)) && w < 0xFF) {
      }
      if (!read || !in.Skip(-2)) break;
    }
    if (!in.Skip(text + 20L)) break;
    int first = h.U16(0x1C), last = h.U16(0x1E);
    long rows = static_cast<long>(last) - first + 2;
    if (rows < 1) break;
    uint16_t areas = 0;
    // The area count is the first word of the ten-byte rows, so the skip is 2 bytes shorter. First
    // 3 and last 7 give 6 rows, of which 58 bytes are left.
    if (!in.Word(&areas) || areas > kMaxAreas || !in.Skip(rows * 10 - 2)) break;
    // Half of what the word at 0x1A leaves of 0x8000, less the word at 0x20. With 0x4000 and 192
    // this is 8192 - 192 = 8000, so a stored x of 9000 becomes 1000.
    int dx = (0x8000 - h.U16(0x1A)) / 2 - h.U16(0x20);
    int dy = (0x8000 - h.U16(0x18)) / 2 - h.U16(0x24);
    // A break inside the loop leaves only the loop, so the failure is carried out in this flag.
    bool failed = false;
    for (int a = 0; a < areas && !failed; ++a) {
      uint8_t rec[92];
      if (!in.Bytes(rec, sizeof rec)) {
        failed = true;
        break;
      }
      ByteReader fields(rec, sizeof rec);
      if (fields.U16(0) & 2) {  // a picture: 8 bytes and a 128-byte path
        // The extra zero byte ends a path that fills all 128 bytes, which strrchr needs.
        char name[129] = {};
        if (!in.Skip(8) || !in.Bytes(name, 128)) {
          failed = true;
          break;
        }
        const char* slash = strrchr(name, '\\');
        pictures_.push_back(slash ? slash + 1 : name);
      } else {
        RegionRecord r = {};
        // The file stores one less than the number of points: 19 means 20, the most a record
        // holds, and 20 is refused.
        int points = fields.U16(0x10) + 1;
        if (points > kMaxPoints) {
          failed = true;
          break;
        }
        // With both words zero no points are read; the record is still added with count 0, which
        // IsRegionValid rejects.
        if (fields.U16(0x2A) != 0 || fields.U16(0x2C) != 0) {
          r.count = static_cast<int16_t>(points);
          for (int i = 0; i < points && !failed; ++i) {
            uint16_t x = 0, y = 0;
            failed = !in.Word(&x) || !in.Word(&y);
            r.x[i] = static_cast<int16_t>(x - dx);
            r.y[i] = static_cast<int16_t>(y - dy);
          }
        }
        if (!failed && (fields.U16(0x58) || fields.U16(0x5A))) failed = !in.Skip(4);
        int columns = fields.U16(2) == 3 ? 0 : fields.U16(0x2E) & 0xFF;
        if (columns > kMaxColumns) failed = true;
        if (!failed && columns) {
          r.columnCount = static_cast<int16_t>(columns);
          // When the word at 0x30 is zero no values are read, and the counted columns stay 0.
          for (int i = 0; i < columns && !failed && fields.U16(0x30); ++i) {
            uint16_t v = 0;
            failed = !in.Word(&v);
            r.columns[i] = static_cast<int16_t>(v);
          }
        }
        // Reached after a failed read too; the Close at the end drops the record again.
        regions_.push_back(r);
      }
      if (!failed && fields.U16(0x48)) failed = !in.Skip(36);
    }
    ok = !failed;
  } while (false);
  fclose(f);
  if (!ok) Close();
  return ok;
}

void CPubLayout::Close() {
  regions_.clear();
  pictures_.clear();
}

void CPubLayout::CopyRegions(RegionRecord* out) const {
  // An empty vector may give a null pointer, which memcpy must not receive even for zero bytes.
  if (out && !regions_.empty())
    memcpy(out, regions_.data(), regions_.size() * sizeof(RegionRecord));
}

std::string CPubLayout::GetPictureName(int i) const {
  return i >= 0 && i < static_cast<int>(pictures_.size()) ? pictures_[i] : std::string();
}

}  // namespace wqb
