/*
 * Screens page records by bit depth and decodes bilevel ones layer by layer.
 */
#include "ZdyRecord.h"

#include "DiffLayer.h"
#include "LowestLayer.h"

namespace zdy {

bool ReadRecord(const uint8_t* record, size_t size, jbig::PictureLayout* layout) {
  return jbig::ReadPictureBlock(record, size, layout) &&
         (layout->bitCount == 1 || layout->bitCount == 4);
}

bool DecodeBilevel(jbig::CoderState& s, const uint8_t* stream, uint32_t length,
                   const jbig::Plane& half, const jbig::Plane* full) {
  jbig::StartDecoder(s, stream, length);
  // Must precede the differential layer, which goes on from this coder state and builds on half.
  jbig::DecodeLowest(s, half, 0, half.height);
  return full == nullptr || jbig::DecodeDiff(s, *full, half);
}

}  // namespace zdy
