/*
 * Turns rows of pixels into a complete baseline JPEG stream in memory. EncodeBaseline scales the
 * quantisation tables, derives the Huffman codes, writes the headers and then walks the picture in
 * 8x8 blocks, left to right and top to bottom. LoadBlock turns each block into level-shifted
 * component samples, and CodeBlock transforms, quantises and codes them through one BitWriter that
 * appends to the same vector as the headers. The DC predictor in each Component carries over from
 * block to block, so the blocks must be coded in exactly this order.
 */
#include "JpegEncoder.h"

#include <cmath>

#include "JpegTables.h"

namespace jpeg {
namespace {

// Huffman code and length per symbol.
struct HuffmanCodes {
  // Indexed by symbol; a length of 0 marks a symbol the table has no code for.
  uint16_t code[256] = {};
  uint8_t length[256] = {};
};

// Assigns canonical codes: they count up within one length and gain a 0 bit when the length grows.
// One code of length 2 and two of length 3 give 00, then 010 and 011.
HuffmanCodes BuildCodes(const HuffmanSpec& spec) {
  HuffmanCodes codes;
  int k = 0;
  uint16_t code = 0;
  for (int len = 1; len <= 16; ++len) {
    for (int i = 0; i < spec.counts[len - 1]; ++i, ++k) {
      codes.code[spec.symbols[k]] = code++;
      codes.length[spec.symbols[k]] = static_cast<uint8_t>(len);
    }
    code <<= 1;
  }
  return codes;
}

// Entropy-coded bytes with a 0 stuffed after every 0xFF.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>* out) : out_(out) {}

  void Put(uint32_t bits, int count) {
    // The mask keeps the low `count` bits, which also cuts the sign extension off negative values.
    // At most 7 bits are left over between calls, so a 16-bit code still fits the accumulator.
    acc_ = (acc_ << count) | (bits & ((1u << count) - 1));
    used_ += count;
    while (used_ >= 8) {
      used_ -= 8;
      uint8_t byte = static_cast<uint8_t>(acc_ >> used_);
      out_->push_back(byte);
      if (byte == 0xFF) out_->push_back(0);
    }
    acc_ &= (1u << used_) - 1;
  }

  // Pads the last byte with 1 bits.
  void Flush() {
    // Put leaves at most 7 bits pending, so 0x7F holds enough ones: with 3 bits pending it adds 5.
    if (used_ > 0) Put(0x7F, 8 - used_);
  }

 private:
  std::vector<uint8_t>* out_;
  uint32_t acc_ = 0;
  int used_ = 0;
};

// One component's coding state.
struct Component {
  const uint8_t* quant;  // natural order
  const HuffmanCodes* dc;
  const HuffmanCodes* ac;
  // DC value of this component's previous block, 0 at the start of the scan; the decoder keeps the
  // same predictor.
  int lastDc = 0;
};

// Number of bits needed for |v|.
int Category(int v) {
  // 0 gives 0; 5 and -5 both give 3.
  if (v < 0) v = -v;
  int n = 0;
  while (v) {
    ++n;
    v >>= 1;
  }
  return n;
}

// Separable forward DCT basis: kBasis[u][x] = C(u)/2 cos((2x+1)u pi/16).
struct DctBasis {
  double v[8][8];
  DctBasis() {
    const double pi = 3.14159265358979323846;
    for (int u = 0; u < 8; ++u)
      for (int x = 0; x < 8; ++x)
        v[u][x] = (u == 0 ? std::sqrt(0.5) : 1.0) / 2 * std::cos((2 * x + 1) * u * pi / 16);
  }
};
const DctBasis kBasis;

// Transforms, quantises and codes one 8x8 block of level-shifted samples.
void CodeBlock(const double samples[64], Component* comp, BitWriter* bits) {
  // Rows first, then columns: 2 * 512 multiplications instead of the 4096 of a direct 8x8
  // transform.
  double rowPass[64];
  for (int y = 0; y < 8; ++y)
    for (int u = 0; u < 8; ++u) {
      double s = 0;
      for (int x = 0; x < 8; ++x) s += kBasis.v[u][x] * samples[y * 8 + x];
      rowPass[y * 8 + u] = s;
    }
  int coef[64];  // natural order
  for (int v = 0; v < 8; ++v)
    for (int u = 0; u < 8; ++u) {
      double s = 0;
      for (int y = 0; y < 8; ++y) s += kBasis.v[v][y] * rowPass[y * 8 + u];
      coef[v * 8 + u] = static_cast<int>(std::lround(s / comp->quant[v * 8 + u]));
    }
  // Baseline codes AC values of at most 10 bits; a step of 1 can reach 1024.
  for (int k = 1; k < 64; ++k) coef[k] = coef[k] > 1023 ? 1023 : coef[k] < -1023 ? -1023 : coef[k];

  // Only the difference from the previous block is coded. DC is not clamped above, because its
  // differences may take 11 bits.
  int diff = coef[0] - comp->lastDc;
  comp->lastDc = coef[0];
  int cat = Category(diff);
  bits->Put(comp->dc->code[cat], comp->dc->length[cat]);
  // A negative value is sent as value - 1 in its low bits: -3 has category 2, -4 ends in 00, so 00
  // is written. Positive values start with a 1 bit, which lets the decoder tell the sign.
  if (cat) bits->Put(diff < 0 ? diff - 1 : diff, cat);

  int run = 0;
  for (int k = 1; k < 64; ++k) {
    int v = coef[kZigZag[k]];
    if (v == 0) {
      ++run;
      continue;
    }
    // A symbol has four bits for the run, so 0xF0 stands for 16 zeros. After 20 zeros a value of 5
    // gives 0xF0, then symbol 0x43 (run 4, category 3) and the bits 101.
    while (run > 15) {
      bits->Put(comp->ac->code[0xF0], comp->ac->length[0xF0]);
      run -= 16;
    }
    cat = Category(v);
    int symbol = (run << 4) | cat;
    bits->Put(comp->ac->code[symbol], comp->ac->length[symbol]);
    bits->Put(v < 0 ? v - 1 : v, cat);
    run = 0;
  }
  // Symbol 0 ends the block early; it is left out when the last zig-zag coefficient is nonzero, as
  // the block is then full.
  if (run) bits->Put(comp->ac->code[0], comp->ac->length[0]);
}

// `length` counts its own two bytes and the payload but not the marker, and goes out high byte
// first.
void PutMarker(std::vector<uint8_t>* out, uint8_t marker, uint16_t length) {
  out->insert(out->end(), {0xFF, marker, static_cast<uint8_t>(length >> 8),
                           static_cast<uint8_t>(length & 0xFF)});
}

// The high four bits of classAndId are 0 for DC and 1 for AC, the low four the table number.
void PutHuffman(std::vector<uint8_t>* out, uint8_t classAndId, const HuffmanSpec& spec) {
  out->push_back(classAndId);
  out->insert(out->end(), spec.counts, spec.counts + 16);
  out->insert(out->end(), spec.symbols, spec.symbols + spec.symbolCount);
}

// Markers ahead of the entropy-coded data.
void PutHeaders(std::vector<uint8_t>* out, uint32_t width, uint32_t height, int comps,
                const uint8_t quant[2][64]) {
  out->insert(out->end(), {0xFF, 0xD8});
  PutMarker(out, 0xE0, 16);  // JFIF 1.01, no density unit, aspect 1:1
  out->insert(out->end(), {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});

  const int tables = comps == 3 ? 2 : 1;
  // Each table takes 65 bytes, an id and 64 steps, so two tables give a length of 132.
  PutMarker(out, 0xDB, static_cast<uint16_t>(2 + 65 * tables));
  for (int t = 0; t < tables; ++t) {
    out->push_back(static_cast<uint8_t>(t));
    // The tables are held in natural order, but the segment lists the steps in zig-zag order.
    for (int k = 0; k < 64; ++k) out->push_back(quant[t][kZigZag[k]]);
  }

  PutMarker(out, 0xC0, static_cast<uint16_t>(8 + 3 * comps));
  out->insert(out->end(), {8, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
                           static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width),
                           static_cast<uint8_t>(comps)});
  for (int c = 0; c < comps; ++c)
    out->insert(out->end(), {static_cast<uint8_t>(c + 1), 0x11, static_cast<uint8_t>(c ? 1 : 0)});

  // 17 is the class byte plus the 16 counts of each table; the sum must match what the PutHuffman
  // calls below write.
  int dhtLength = 2 + 17 * 2 + kLumaDc.symbolCount + kLumaAc.symbolCount;
  if (tables == 2) dhtLength += 17 * 2 + kChromaDc.symbolCount + kChromaAc.symbolCount;
  PutMarker(out, 0xC4, static_cast<uint16_t>(dhtLength));
  PutHuffman(out, 0x00, kLumaDc);
  PutHuffman(out, 0x10, kLumaAc);
  if (tables == 2) {
    PutHuffman(out, 0x01, kChromaDc);
    PutHuffman(out, 0x11, kChromaAc);
  }

  PutMarker(out, 0xDA, static_cast<uint16_t>(6 + 2 * comps));
  out->push_back(static_cast<uint8_t>(comps));
  for (int c = 0; c < comps; ++c)
    out->insert(out->end(), {static_cast<uint8_t>(c + 1), static_cast<uint8_t>(c ? 0x11 : 0)});
  // All coefficients 0 to 63 in one scan without successive approximation, as baseline demands.
  out->insert(out->end(), {0, 63, 0});
}

// Level-shifted Y, Cb, Cr (or grey) samples of one 8x8 block; edge pixels
// repeat past the right and bottom borders.
void LoadBlock(const uint8_t* rows, uint32_t width, uint32_t height, int comps, uint32_t bx,
               uint32_t by, double out[3][64]) {
  for (int y = 0; y < 8; ++y) {
    uint32_t sy = by + y < height ? by + y : height - 1;
    for (int x = 0; x < 8; ++x) {
      // With a width of 13, the block at bx 8 takes columns 8 to 12 and then repeats column 12
      // three times.
      uint32_t sx = bx + x < width ? bx + x : width - 1;
      const uint8_t* p = rows + (static_cast<size_t>(sy) * width + sx) * comps;
      if (comps == 1) {
        out[0][y * 8 + x] = p[0] - 128.0;
        continue;
      }
      double r = p[0], g = p[1], b = p[2];
      out[0][y * 8 + x] = 0.299 * r + 0.587 * g + 0.114 * b - 128.0;
      // Cb and Cr are already centred on 0: their usual offset of 128 and the level shift cancel
      // out.
      out[1][y * 8 + x] = -0.168736 * r - 0.331264 * g + 0.5 * b;
      out[2][y * 8 + x] = 0.5 * r - 0.418688 * g - 0.081312 * b;
    }
  }
}

}  // namespace

bool EncodeBaseline(const uint8_t* rows, uint32_t width, uint32_t height, bool colour, int quality,
                    std::vector<uint8_t>* out) {
  if (!rows || !out || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
    return false;
  const int comps = colour ? 3 : 1;
  uint8_t quant[2][64];
  QuantTable(kLumaQuantBase, quality, quant[0]);
  QuantTable(kChromaQuantBase, quality, quant[1]);
  const HuffmanCodes lumaDc = BuildCodes(kLumaDc), lumaAc = BuildCodes(kLumaAc);
  const HuffmanCodes chromaDc = BuildCodes(kChromaDc), chromaAc = BuildCodes(kChromaAc);
  Component components[3] = {{quant[0], &lumaDc, &lumaAc},
                             {quant[1], &chromaDc, &chromaAc},
                             {quant[1], &chromaDc, &chromaAc}};

  // Everything is built here and swapped into *out at the end, so an exception on the way leaves
  // *out as it was.
  std::vector<uint8_t> stream;
  PutHeaders(&stream, width, height, comps, quant);
  BitWriter bits(&stream);
  double block[3][64];
  for (uint32_t by = 0; by < height; by += 8)
    for (uint32_t bx = 0; bx < width; bx += 8) {
      LoadBlock(rows, width, height, comps, bx, by, block);
      // The components are interleaved block by block, in the order the scan header lists them.
      for (int c = 0; c < comps; ++c) CodeBlock(block[c], &components[c], &bits);
    }
  // The end marker must start on a byte boundary and bypass the stuffing, so the pending bits go
  // out first.
  bits.Flush();
  stream.insert(stream.end(), {0xFF, 0xD9});
  out->swap(stream);
  return true;
}

}  // namespace jpeg
