// DCTDecode filter: baseline sequential JPEG (Huffman, 8-bit samples) to
// interleaved 8-bit samples, rows from the top; YCbCr becomes RGB and YCCK
// becomes CMYK. One MCU row is held at a time.
#pragma once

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
  };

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
  int ReadBit();
  int ReadBits(int n);
  int DecodeHuffman(const HuffmanTable& t);
  void ConvertColour(int rows);
  void FreeRows();

  FilterDecoder* source_;
  int width_ = 0, height_ = 0;
  int numComps_ = 0;
  Component comps_[4] = {};
  int mcuWidth_ = 0, mcuHeight_ = 0;  // pixels
  int colourTransform_ = 0;
  bool adobe_ = false;
  unsigned char quant_[4][64] = {};  // natural order
  bool quantDefined_[4] = {};
  HuffmanTable dcTables_[4] = {};
  HuffmanTable acTables_[4] = {};
  int restartInterval_ = 0, restartCount_ = 0, nextRestart_ = 0xD0;
  int bitByte_ = 0, bitCount_ = 0;
  unsigned char* rows_[4] = {};  // per component: mcuHeight_ x bufWidth_
  int bufWidth_ = 0;             // width rounded up to whole MCUs
  bool ok_ = false;              // header read and data still sound
  int outComp_ = 0, outX_ = 0, outY_ = 0;
  int decodedRows_ = 0;  // image rows held or already delivered
};
