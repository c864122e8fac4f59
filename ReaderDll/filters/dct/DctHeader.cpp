// Marker segments up to the start of the scan.
#include <string.h>

#include <new>

#include "DctDecoder.h"
#include "DctIdct.h"

namespace {
const int kMaxBlocksPerMcu = 10;  // data units in one MCU
}  // namespace

// Walks the segments until the scan header, leaving in_ at the first entropy-coded byte. Each
// segment is read whole before its handler runs, so a handler cannot move the input position.
bool DctDecoder::ReadHeader() {
  std::vector<unsigned char> seg;
  bool frame = false;
  for (;;) {
    int m = ReadMarker();
    if (m < 0) return false;
    // This marker has no length field, so ReadSegment must not run for it.
    if (m == 0xD8) continue;  // SOI
    if (!ReadSegment(seg)) return false;
    bool good;
    switch (m) {
      case 0xC0:
        // A second frame header is refused, since it would replace sizes already accepted.
        good = !frame && ReadFrame(seg);
        frame = true;
        break;
      case 0xC4:
        good = ReadHuffmanTables(seg);
        break;
      case 0xDB:
        good = ReadQuantTables(seg);
        break;
      case 0xDD:
        good = ReadRestartInterval(seg);
        break;
      case 0xEE:
        good = ReadAdobe(seg);
        break;
      case 0xDA:
        // The order matters: ReadScan looks up the frame's components, and SetUpLayout allocates
        // only once both headers are accepted.
        return frame && ReadScan(seg) && SetUpLayout();
      default:
        // Other codes below 0xE0, such as 0xC2 for a progressive frame, end the header as a
        // failure.
        good = m >= 0xE0;  // APPn, COM and the like are skipped
        break;
    }
    if (!good) return false;
  }
}

// Next marker code: skips to 0xFF, over fill bytes and stuffed 0xFF 0x00.
int DctDecoder::ReadMarker() {
  for (;;) {
    int c;
    do {
      c = NextByte();
      if (c < 0) return -1;
    } while (c != 0xFF);
    do {
      c = NextByte();
      if (c < 0) return -1;
    } while (c == 0xFF);
    if (c != 0x00) return c;
  }
}

// A marker segment's payload (its length field counts itself); false when
// the length is impossible or the data ends first.
bool DctDecoder::ReadSegment(std::vector<unsigned char>& payload) {
  int hi = NextByte();
  int lo = NextByte();
  if (hi < 0 || lo < 0) return false;
  int length = (hi << 8) | lo;
  // The length includes its own two bytes, so 2 means an empty payload and less is impossible.
  if (length < 2) return false;
  payload.resize(length - 2);
  for (int i = 0; i < length - 2; ++i) {
    int c = NextByte();
    if (c < 0) return false;
    payload[i] = static_cast<unsigned char>(c);
  }
  return true;
}

bool DctDecoder::ReadFrame(const std::vector<unsigned char>& p) {
  if (p.size() < 6 || p[0] != 8) return false;
  height_ = (p[1] << 8) | p[2];
  width_ = (p[3] << 8) | p[4];
  numComps_ = p[5];
  if (width_ == 0 || height_ == 0) return false;  // no DNL support
  if (numComps_ < 1 || numComps_ > 4) return false;
  if (p.size() != 6u + 3u * numComps_) return false;
  // Widened before multiplying, since two 16-bit sizes and four components overflow an int.
  if (static_cast<long long>(width_) * height_ * numComps_ > kMaxOutput) return false;
  for (int i = 0; i < numComps_; ++i) {
    Component& c = comps_[i];
    // Clears inScan from an earlier run; otherwise ReadScan would take the component for a
    // repeated one after a Reset.
    c = Component();
    c.id = p[6 + 3 * i];
    c.h = p[7 + 3 * i] >> 4;
    c.v = p[7 + 3 * i] & 15;
    c.quantTable = p[8 + 3 * i];
    if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4 || c.quantTable > 3) return false;
    // ReadScan finds components by id, so ids must be unique.
    for (int j = 0; j < i; ++j)
      if (comps_[j].id == c.id) return false;
  }
  return true;
}

// One segment may hold several tables, each a class and index byte, 16 counts and the symbols. A
// later table with the same class and index replaces the earlier one.
bool DctDecoder::ReadHuffmanTables(const std::vector<unsigned char>& p) {
  size_t at = 0;
  while (at < p.size()) {
    int cls = p[at] >> 4;
    int index = p[at] & 15;
    if (cls > 1 || index > 3 || p.size() - at < 17) return false;
    HuffmanTable& t = cls ? acTables_[index] : dcTables_[index];
    int total = 0;
    for (int len = 1; len <= 16; ++len) total += p[at + len];
    // Keeps the copy within symbols and within the payload.
    if (total > 256 || p.size() - at - 17 < static_cast<size_t>(total)) return false;
    // Canonical codes: consecutive per length, doubled at the next length.
    unsigned code = 0;
    int symbol = 0;
    for (int len = 1; len <= 16; ++len) {
      int n = p[at + len];
      t.firstCode[len] = static_cast<unsigned short>(code);
      t.firstSymbol[len] = static_cast<unsigned char>(symbol);
      t.count[len] = static_cast<unsigned short>(n);
      code += n;
      // Three codes of length 1 give 3 > 2 and are refused. This check also keeps the lookup
      // indexes below within their arrays.
      if (code > (1u << len)) return false;  // over-full code lengths
      symbol += n;
      code <<= 1;
    }
    memcpy(t.symbols, &p[at + 17], total);
    memset(t.lookupLength, 0, sizeof t.lookupLength);
    for (int len = 1; len <= kLookupBits; ++len) {
      for (int i = 0; i < t.count[len]; ++i) {
        // Each short code fills all entries that begin with it: 010, of length 3, starts at 2 << 7
        // = 256 and takes 128 entries, up to 383.
        int first = (t.firstCode[len] + i) << (kLookupBits - len);
        for (int j = 0; j < 1 << (kLookupBits - len); ++j) {
          t.lookupLength[first + j] = static_cast<unsigned char>(len);
          t.lookupSymbol[first + j] = t.symbols[t.firstSymbol[len] + i];
        }
      }
    }
    // A DC symbol is the size of the difference; an AC symbol is run and
    // size, size 0 being an end of block (run 0) or a run of 16 zeros.
    for (int look = 0; look < 1 << kLookupBits; ++look) {
      const int len = t.lookupLength[look];
      const int symbol = t.lookupSymbol[look];
      const int size = cls ? symbol & 15 : symbol;
      t.fast[look] = 0;
      if (len == 0 || len + size > kLookupBits) continue;
      if (cls && size == 0) {
        if (symbol == 0) t.fast[look] = len | kEndOfBlock << 8;
        // Zero runs without a value, the run of 16 among them, keep fast at 0 and so are not
        // offered as a fast code.
        continue;
      }
      int value = size ? (look >> (kLookupBits - len - size)) & ((1 << size) - 1) : 0;
      // A leading 0 bit marks a negative value: with size 3, bits 010 are 2, below 4, and become 2
      // - 7 = -5.
      if (size && value < (1 << (size - 1))) value -= (1 << size) - 1;
      const unsigned run = cls ? symbol >> 4 : 0;
      // An AC symbol 0x13 with a 4-bit code and value bits 010 packs as 7 bits used, run 1 and
      // value -5.
      t.fast[look] = (len + size) | run << 8 | static_cast<unsigned>(value) << 16;
    }
    t.defined = true;
    at += 17 + total;
  }
  return true;
}

bool DctDecoder::ReadQuantTables(const std::vector<unsigned char>& p) {
  size_t at = 0;
  while (at < p.size()) {
    int precision = p[at] >> 4;
    int index = p[at] & 15;
    if (precision != 0 || index > 3 || p.size() - at < 65) return false;
    // The file lists the steps in zig-zag order; they are stored in the order of the coefficient
    // blocks.
    for (int i = 0; i < 64; ++i) quant_[index][kDctZigZag[i]] = p[at + 1 + i];
    at += 65;
  }
  return true;
}

bool DctDecoder::ReadRestartInterval(const std::vector<unsigned char>& p) {
  if (p.size() != 2) return false;
  restartInterval_ = (p[0] << 8) | p[1];
  return true;
}

bool DctDecoder::ReadAdobe(const std::vector<unsigned char>& p) {
  if (p.size() != 12 || memcmp(p.data(), "Adobe", 5) != 0) return false;
  colourTransform_ = static_cast<signed char>(p[11]);
  adobe_ = true;
  return true;
}

bool DctDecoder::ReadScan(const std::vector<unsigned char>& p) {
  if (p.empty()) return false;
  int n = p[0];
  // The count byte, two bytes per component and three closing bytes, which are not examined.
  if (p.size() != 4u + 2u * n) return false;
  // Only the first scan is decoded, so it must hold every component.
  if (n != numComps_) return false;
  for (int i = 0; i < n; ++i) {
    int id = p[1 + 2 * i];
    int tables = p[2 + 2 * i];
    Component* c = nullptr;
    for (int j = 0; j < numComps_; ++j)
      if (comps_[j].id == id) c = &comps_[j];
    // Refuses unknown and repeated ids; as n equals numComps_, each component is then named
    // exactly once.
    if (!c || c->inScan) return false;
    c->inScan = true;
    c->dcTable = tables >> 4;
    c->acTable = tables & 15;
    // Must precede the next line, which uses both numbers as indexes.
    if (c->dcTable > 3 || c->acTable > 3) return false;
    if (!dcTables_[c->dcTable].defined || !acTables_[c->acTable].defined) return false;
  }
  return true;
}

bool DctDecoder::SetUpLayout() {
  // One component is coded one data unit at a time whatever its factors.
  if (numComps_ == 1) comps_[0].h = comps_[0].v = 1;
  int hMax = 1, vMax = 1, blocks = 0;
  for (int i = 0; i < numComps_; ++i) {
    if (comps_[i].h > hMax) hMax = comps_[i].h;
    if (comps_[i].v > vMax) vMax = comps_[i].v;
    blocks += comps_[i].h * comps_[i].v;
  }
  if (blocks > kMaxBlocksPerMcu) return false;
  // Samples are repeated a whole number of times, so factors 2 and 3 in one direction cannot be
  // combined.
  for (int i = 0; i < numComps_; ++i)
    if (hMax % comps_[i].h || vMax % comps_[i].v) return false;
  mcuWidth_ = hMax * 8;
  mcuHeight_ = vMax * 8;
  // A width of 100 with 16-pixel MCUs gives 115 / 16 * 16 = 112; a component with repX_ 2 then has
  // 56 samples a row.
  bufWidth_ = (width_ + mcuWidth_ - 1) / mcuWidth_ * mcuWidth_;
  for (int i = 0; i < numComps_; ++i) {
    const Component& c = comps_[i];
    repX_[i] = hMax / c.h;
    repY_[i] = vMax / c.v;
    compWidth_[i] = bufWidth_ / repX_[i];
    rows_[i] = new (std::nothrow) unsigned char[compWidth_[i] * 8 * c.v];
    // Rows allocated before the failure are released by Reset, which calls FreeRows when the
    // header fails.
    if (!rows_[i]) return false;
    upsampled_[i].resize(repX_[i] > 1 ? bufWidth_ : 0);
  }
  // Without an Adobe segment, ids 1, 2, 3 are taken to mean YCbCr; other ids leave the transform
  // at 0.
  if (!adobe_ && numComps_ == 3 && comps_[0].id == 1 && comps_[1].id == 2 && comps_[2].id == 3)
    colourTransform_ = 1;
  return true;
}
