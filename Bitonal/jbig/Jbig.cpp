/*
 * Offers the JBIG coder as plain functions on CImage objects. Coding calls share the state behind
 * jbig::ProcessCoder, so they form a sequence: an init call sets the memory area or stream, layer
 * or line calls then code into or out of it, and for encoding a flush completes the stream before
 * its size is asked for. PlaneOf passes the image's own rows without a copy, so decoding writes
 * straight into the image.
 */
#include "Jbig.h"

#include <climits>
#include <cstring>
#include <vector>

#include "Coder.h"
#include "DiffLayer.h"
#include "Image.h"
#include "LowestLayer.h"
#include "Prediction.h"

namespace {

jbig::Plane PlaneOf(CImage& image) {
  return jbig::Plane{image.bits, image.width, image.height, image.bytesPerLine};
}

}  // namespace

void JBIGInitEnCodeEx(unsigned char* area) { JBIGInitEnCodeEx(area, ULONG_MAX); }

void JBIGInitEnCodeEx(unsigned char* area, unsigned long capacity) {
  // The bound is 32 bits wide; without the cut, a larger 64-bit capacity would wrap to a small
  // one.
  const uint32_t bound = capacity > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(capacity);
  jbig::StartEncoder(jbig::ProcessCoder(), area, bound);
}

int JBIGLowestEnCode(CImage& image) {
  return jbig::EncodeLowest(jbig::ProcessCoder(), PlaneOf(image)) ? 1 : 0;
}

void JBIGEnCodeLine(CImage& image, int context, char* above, char* twoAbove, char* current) {
  jbig::EncodeLine(jbig::ProcessCoder(), context, reinterpret_cast<uint8_t*>(above),
                   reinterpret_cast<uint8_t*>(twoAbove), reinterpret_cast<uint8_t*>(current),
                   image.width);
}

int JBIGDiffEnCode(CImage& high, CImage& low) {
  return jbig::EncodeDiff(jbig::ProcessCoder(), PlaneOf(high), PlaneOf(low)) ? 1 : 0;
}

int JBIGFlushEx() { return jbig::FlushEncoder(jbig::ProcessCoder()) ? 1 : 0; }

unsigned long JBIGGetDataSizeEx() { return jbig::EncodedSize(jbig::ProcessCoder()); }

void JBIGInitDecodeEx(char* stream, unsigned long length) {
  const uint32_t bound = length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length);
  jbig::StartDecoder(jbig::ProcessCoder(), reinterpret_cast<uint8_t*>(stream), bound);
}

void JBIGLowestDeCode(CImage& target) { JBIGLowestDeCode(target, 0, target.height); }

void JBIGLowestDeCode(CImage& target, int first, int last) {
  jbig::DecodeLowest(jbig::ProcessCoder(), PlaneOf(target), first, last);
}

int JBIGDiffDeCode(CImage& high, CImage& low) {
  return jbig::DecodeDiff(jbig::ProcessCoder(), PlaneOf(high), PlaneOf(low)) ? 1 : 0;
}

void JBIGDiffDecodeLine(CImage& high, int flag, int line, unsigned short width, char* lowAbove,
                        char* lowCurrent, char* lowBelow, char* highTwoAbove, char* highAbove,
                        char* highCurrent) {
  const jbig::Plane plane = PlaneOf(high);
  // The plane must have this line, and width may be less than the image's but not more.
  if (!plane.Valid() || line < 0 || line >= plane.height || width > plane.width) return;
  // Rounds up, so an odd width keeps its last pixel: 101 pixels become 51.
  const int lowWidth = (width + 1) / 2;
  // The coder reads a little left and right of each line: copy the caller's
  // lines into lines with margins.
  jbig::LineRing ring(6, width);
  char* const sources[6] = {lowAbove, lowCurrent, lowBelow, highTwoAbove, highAbove, highCurrent};
  // The first three lines have the low width, the others the full width, one byte per pixel. The
  // order of sources has to match the ring indexes used below.
  for (int k = 0; k < 6; ++k) std::memcpy(ring.Line(k), sources[k], k < 3 ? lowWidth : width);
  std::vector<uint8_t> uniform(lowWidth + 1);
  jbig::FindUniform(ring.Line(0), ring.Line(1), ring.Line(2), lowWidth, uniform.data());
  const jbig::DiffLines lines{ring.Line(1), ring.Line(2), uniform.data(),
                              ring.Line(5), ring.Line(4), ring.Line(3)};
  jbig::DecodeDiffLine(jbig::ProcessCoder(), flag, line & 1, width, lines, plane.Line(line));
  // The pixels were decoded into the local ring, so the caller's line has to be filled from it.
  std::memcpy(highCurrent, ring.Line(5), width);
}

int JBIGGetLNTP(CImage& high, CImage& low, int pair) {
  return jbig::PairFlag(PlaneOf(high), PlaneOf(low), pair);
}

int JBIGGetTP(CImage& high, CImage& low, int pair, char* first, char* second) {
  return jbig::PairPrediction(PlaneOf(high), PlaneOf(low), pair, reinterpret_cast<uint8_t*>(first),
                              reinterpret_cast<uint8_t*>(second));
}

int JBIGGetCX(CImage& high, CImage& low, int pair, unsigned short* first, unsigned short* second) {
  return jbig::PairContexts(PlaneOf(high), PlaneOf(low), pair, first, second);
}

int JBIGGetDP(CImage& high, CImage& low, int line, char* prediction) {
  return jbig::DeterministicPrediction(PlaneOf(high), PlaneOf(low), line,
                                       reinterpret_cast<uint8_t*>(prediction))
             ? 1
             : 0;
}
