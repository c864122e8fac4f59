// Writes the seeds of the JBIG fuzz targets into <folder>/picture and
// <folder>/layers: picture blocks and two-layer streams of the test
// pictures, coded by the codec itself; and page-image containers of such
// pages into <folder>/zdy.
#include <stdio.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "Coder.h"
#include "DiffLayer.h"
#include "LowestLayer.h"
#include "Reduce.h"
#include "TestPlanes.h"

namespace {

using jbig_test::Pattern;
using jbig_test::TestPlane;

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && ok;
}

// Info header and grey colour table of a picture block.
std::vector<uint8_t> BlockHead(int width, int height, int bits) {
  std::vector<uint8_t> b;
  Put32(b, 40);
  Put32(b, uint32_t(width));
  Put32(b, uint32_t(height));
  Put16(b, 1);
  Put16(b, uint16_t(bits));
  for (int i = 0; i < 6; ++i) Put32(b, 0);
  const int colours = bits == 24 ? 0 : 1 << bits;
  for (int i = 0; i < colours; ++i) Put32(b, uint32_t(i * 255 / (colours - 1)) * 0x010101u);
  return b;
}

// A block: info header, grey colour table, the rows coded as one bilevel
// line of width x bits pixels per row.
std::vector<uint8_t> PictureBlock(int width, int height, int bits, Pattern pattern) {
  TestPlane rows(width, height, bits);
  rows.Fill(pattern, 11);
  std::vector<uint8_t> b = BlockHead(width, height, bits);
  std::vector<uint8_t> stream = jbig_test::EncodeLowestLayer(rows);
  b.insert(b.end(), stream.begin(), stream.end());
  return b;
}

// The lowest layer of the picture's reduction and the differential layer
// of the picture, in one run.
std::vector<uint8_t> TwoLayerStream(int width, int height, Pattern pattern) {
  TestPlane high(width, height), low((width + 1) / 2, (height + 1) / 2);
  high.Fill(pattern, 5);
  jbig::Reduce(high.View(), low.View());
  std::vector<uint8_t> stream(high.Rows().size() * 2 + 256);
  jbig::CoderState coder;
  jbig::StartEncoder(coder, stream.data(), uint32_t(stream.size()));
  jbig::EncodeLowest(coder, low.View());
  jbig::EncodeDiff(coder, high.View(), low.View());
  jbig::FlushEncoder(coder);
  stream.resize(jbig::EncodedSize(coder));
  return stream;
}

// Width, height, mode, then the two layers.
std::vector<uint8_t> TwoLayers(int width, int height, Pattern pattern, uint8_t mode) {
  std::vector<uint8_t> b;
  Put16(b, uint16_t(width - 1));
  Put16(b, uint16_t(height - 1));
  b.push_back(mode);
  std::vector<uint8_t> stream = TwoLayerStream(width, height, pattern);
  b.insert(b.end(), stream.begin(), stream.end());
  return b;
}

// A page-image container: header, page table (pages numbered from 1001),
// then the records: a bilevel page and a grey (4-bit) page of each pattern.
std::vector<uint8_t> PageImages(const std::vector<Pattern>& patterns) {
  std::vector<std::vector<uint8_t>> records;
  for (Pattern p : patterns) {
    std::vector<uint8_t> bilevel = BlockHead(75, 41, 1), stream = TwoLayerStream(75, 41, p);
    bilevel.insert(bilevel.end(), stream.begin(), stream.end());
    records.push_back(bilevel);
    records.push_back(PictureBlock(19, 13, 4, p));
  }
  std::vector<uint8_t> b;
  Put16(b, 0x5A48);
  Put16(b, 1);
  Put16(b, uint16_t(records.size()));
  uint32_t offset = uint32_t(6 + 12 * records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    Put32(b, offset);
    Put32(b, uint32_t(records[i].size()));
    Put16(b, 1);
    Put16(b, uint16_t(1001 + i));
    offset += uint32_t(records[i].size());
  }
  for (const std::vector<uint8_t>& r : records) b.insert(b.end(), r.begin(), r.end());
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string root = argv[1];
  mkdir(root.c_str(), 0755);
  mkdir((root + "/picture").c_str(), 0755);
  mkdir((root + "/layers").c_str(), 0755);
  mkdir((root + "/zdy").c_str(), 0755);
  const Pattern patterns[] = {Pattern::White,   Pattern::Black,   Pattern::Random,
                              Pattern::Scanned, Pattern::Checker, Pattern::Dots};
  bool ok = true;
  int n = 0;
  for (Pattern p : patterns) {
    for (int bits : {1, 4, 8, 24}) {
      std::string name = root + "/picture/" + jbig_test::PatternName(p) + std::to_string(bits);
      ok &= Write(name, PictureBlock(bits == 1 ? 97 : 23, 31, bits, p));
    }
    for (uint8_t mode : {0, 1, 2, 4}) {
      std::string name = root + "/layers/" + jbig_test::PatternName(p) + std::to_string(n++);
      ok &= Write(name, TwoLayers(64 + 13 * mode, 40 + mode, p, mode));
    }
  }
  ok &= Write(root + "/zdy/scanned", PageImages({Pattern::Scanned}));
  ok &= Write(root + "/zdy/mixed", PageImages({Pattern::White, Pattern::Random, Pattern::Dots}));
  ok &= Write(root + "/zdy/checker", PageImages({Pattern::Checker, Pattern::Black}));
  return ok ? 0 : 1;
}
