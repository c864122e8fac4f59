// DCTDecode filter: baseline sequential JPEG (Huffman, 8-bit samples) to
// interleaved 8-bit samples, rows from the top; YCbCr becomes RGB and YCCK
// becomes CMYK. One MCU row is held at a time.
#pragma once

#include <stddef.h>

#include <vector>

#include "FilterDecoder.h"

class DctDecoder : public FilterDecoder {
 public:
  // Largest output (width x height x components, bytes) accepted; larger
  // frames are refused so that a small file cannot exhaust the process.
  static constexpr long long kMaxOutput = 0x8000000;

  explicit DctDecoder(FilterDecoder* source);
  ~DctDecoder() override;

  void Reset() override;
  int GetChar() override;
  int LookChar() override;
  bool IsBinary(bool last) override;
  FilterDecoder* GetBaseStream() override;

 private:
  struct Component {
    int id;
    bool inScan;
    int h, v;  // sampling factors
    int quantTable;
    int dcTable, acTable;
    int prevDc;
  };
  struct HuffmanTable {
    bool defined;
    unsigned short firstCode[17];  // per code length 1..16
    unsigned char firstSymbol[17];
    unsigned short count[17];
    unsigned char symbols[256];
    // Codes of up to kLookupBits bits, indexed by the next kLookupBits bits:
    // code length (0: longer or none) and symbol.
    unsigned char lookupLength[1 << 9];
    unsigned char lookupSymbol[1 << 9];
  };
  static constexpr int kLookupBits = 9;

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
  bool DecodeDataUnit(Component& c, int block[64]);
  void FillBits();
  int PeekBits(int n);  // next n (<= 16) bits, zero-padded past the end
  int ReadBits(int n);
  int DecodeHuffman(const HuffmanTable& t);
  void ConvertColour(int rows);
  void Interleave(int rows);
  void FreeRows();

  FilterDecoder* source_;
  int width_ = 0, height_ = 0;
  int numComps_ = 0;
  Component comps_[4] = {};
  int mcuWidth_ = 0, mcuHeight_ = 0;  // pixels
  int colourTransform_ = 0;
  bool adobe_ = false;
  unsigned char quant_[4][64] = {};  // natural order
  HuffmanTable dcTables_[4] = {};
  HuffmanTable acTables_[4] = {};
  int restartInterval_ = 0, restartCount_ = 0, nextRestart_ = 0xD0;
  // Bit reader: bitCount_ low bits of bitBuf_, most significant first. A
  // marker met while filling is kept until a restart asks for it.
  unsigned bitBuf_ = 0;
  int bitCount_ = 0;
  int pendingMarker_ = -1;
  bool dataEnded_ = false;
  unsigned char* rows_[4] = {};        // per component: mcuHeight_ x bufWidth_
  int bufWidth_ = 0;                   // width rounded up to whole MCUs
  bool ok_ = false;                    // header read and data still sound
  std::vector<unsigned char> pixels_;  // the MCU row's image rows, interleaved
  size_t pixelPos_ = 0;                // next byte of pixels_ to deliver
  int decodedRows_ = 0;                // image rows decoded so far
};
