// DCTDecode filter: baseline sequential JPEG (Huffman, 8-bit samples) to
// interleaved 8-bit samples, rows from the top; YCbCr becomes RGB and YCCK
// becomes CMYK. One MCU row is held at a time.
#pragma once

#include <stddef.h>

#include <vector>

#include "FilterDecoder.h"

class DctDecoder : public ChainedDecoder {
 public:
  // Largest output (width x height x components, bytes) accepted; larger
  // frames are refused so that a small file cannot exhaust the process.
  static constexpr long long kMaxOutput = 0x8000000;

  explicit DctDecoder(FilterDecoder* source);
  ~DctDecoder() override;

  // The same bytes as GetChar would give, whole image rows at a time.
  int ReadAll(unsigned char*& buffer, int size) override;
  void Reset() override;
  int GetChar() override;
  int LookChar() override;
  bool IsBinary(bool last) override;

 private:
  struct Component {
    int id;
    bool inScan;
    int h, v;  // sampling factors
    int quantTable;
    int dcTable, acTable;
    int prevDc;
  };
  static constexpr int kLookupBits = 10;
  static constexpr int kEndOfBlock = 64;  // zero run of an end of block in HuffmanTable::fast
  struct HuffmanTable {
    bool defined;
    unsigned short firstCode[17];  // per code length 1..16
    unsigned char firstSymbol[17];
    unsigned short count[17];
    unsigned char symbols[256];
    // Codes of up to kLookupBits bits, indexed by the next kLookupBits bits:
    // code length (0: longer or none) and symbol.
    unsigned char lookupLength[1 << kLookupBits];
    unsigned char lookupSymbol[1 << kLookupBits];
    // Codes whose value bits also fit in the kLookupBits bits, indexed the
    // same way: the bits of code and value in the low byte (0: not such a
    // code), the zero run in the next (kEndOfBlock for an AC end of block),
    // the value in the high half.
    unsigned fast[1 << kLookupBits];
  };

  // Input: the memory source's bytes, or a copy of another source's.
  int NextByte() { return in_ < inEnd_ ? *in_++ : -1; }

  // Header (DctHeader.cpp).
  bool ReadHeader();
  int ReadMarker();
  bool ReadSegment(std::vector<unsigned char>& payload);
  bool ReadFrame(const std::vector<unsigned char>& p);
  bool ReadHuffmanTables(const std::vector<unsigned char>& p);
  bool ReadQuantTables(const std::vector<unsigned char>& p);
  bool ReadRestartInterval(const std::vector<unsigned char>& p);
  bool ReadAdobe(const std::vector<unsigned char>& p);
  bool ReadScan(const std::vector<unsigned char>& p);
  bool SetUpLayout();

  // Entropy-coded data (DctScan.cpp).
  static constexpr int kBitsFailed = 0x40000000;  // ReadBits at the data's end
  bool DecodeMcuRow();
  bool ReadRestartMarker();
  // Dequantised coefficients, within kDctCoefLimit, into a zeroed block
  // (column by column); *last: the highest zig-zag index written (0: no AC
  // coefficient).
  bool DecodeDataUnit(Component& c, int block[64], int* last);
  struct Bits;
  void FillBits();
  int PeekBits(int n);  // next n (<= 16) bits, zero-padded past the end
  int ReadBits(int n);
  int DecodeHuffman(const HuffmanTable& t);
  // Image rows of the decoded MCU row, upsampled, colour-converted and
  // interleaved into out (rows x width x components bytes).
  void EmitRows(int rows, unsigned char* out);
  // Row y of the MCU row of component ci at full resolution.
  const unsigned char* FullRow(int ci, int y);
  void FreeRows();

  std::vector<unsigned char> input_;
  const unsigned char* in_ = nullptr;
  const unsigned char* inEnd_ = nullptr;
  int width_ = 0, height_ = 0;
  int numComps_ = 0;
  Component comps_[4] = {};
  int mcuWidth_ = 0, mcuHeight_ = 0;  // pixels
  int colourTransform_ = 0;
  bool adobe_ = false;
  unsigned char quant_[4][64] = {};  // column by column, as the blocks
  HuffmanTable dcTables_[4] = {};
  HuffmanTable acTables_[4] = {};
  int restartInterval_ = 0, restartCount_ = 0, nextRestart_ = 0xD0;
  // Bit reader: the next bitCount_ bits from the top of bitBuf_ down; the
  // bits below them are the data's following bits or zeros. A marker met
  // while filling is kept until a restart asks for it.
  unsigned long long bitBuf_ = 0;
  int bitCount_ = 0;
  int pendingMarker_ = -1;
  bool dataEnded_ = false;
  // Per component, the MCU row at the component's own sampling: 8 v rows
  // of compWidth_ samples; a sample covers repX_ x repY_ pixels.
  unsigned char* rows_[4] = {};
  int compWidth_[4] = {};
  int repX_[4] = {}, repY_[4] = {};
  std::vector<unsigned char> upsampled_[4];  // one full-resolution row
  int upsampledRow_[4] = {};                 // its row in rows_, -1 none
  int bufWidth_ = 0;                         // width rounded up to whole MCUs
  bool ok_ = false;                          // header read and data still sound
  std::vector<unsigned char> pixels_;        // the MCU row's image rows, interleaved
  size_t pixelPos_ = 0;                      // next byte of pixels_ to deliver
  int decodedRows_ = 0;                      // image rows decoded so far
};
