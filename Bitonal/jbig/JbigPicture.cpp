/*
 * Turns a DIB image into a self-contained picture block and back, with the header parser supplying
 * the offsets both ways. Encoding copies the header and colour table unchanged and codes the rows
 * behind them; decoding builds a new DIB from those bytes and fills in its rows. Both restart the
 * process-wide coder, so a call in the middle of another run destroys that run.
 */
#include "JbigPicture.h"

#include <cstring>

#include "Coder.h"
#include "Image.h"
#include "LowestLayer.h"
#include "PictureHeader.h"

unsigned long JBIGEncodePicture(CImage& image, unsigned char* block, unsigned long capacity) {
  jbig::PictureLayout layout;
  if (!block || !image.bih || !image.bits ||
      !jbig::ReadPictureHeader(reinterpret_cast<const uint8_t*>(image.bih), &layout)) {
    return 0;
  }
  // The coder's own bound starts behind the colour table, so the room for header and table has to
  // be checked here.
  if (image.width != layout.width || image.height != layout.height ||
      image.bytesPerLine != layout.bytesPerLine || capacity < layout.streamOffset) {
    return 0;
  }
  std::memcpy(block, image.bih, layout.streamOffset);
  jbig::CoderState& coder = jbig::ProcessCoder();
  const unsigned long room = capacity - layout.streamOffset;
  jbig::StartEncoder(coder, block + layout.streamOffset,
                     room > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(room));
  const jbig::Plane plane{image.bits, image.width * layout.bitCount, image.height,
                          image.bytesPerLine};
  jbig::EncodeLowest(coder, plane);
  if (!jbig::FlushEncoder(coder)) return 0;
  return layout.streamOffset + jbig::EncodedSize(coder);
}

int JBIGDecodePicture(const unsigned char* block, unsigned long size, CImage& image) {
  jbig::PictureLayout layout;
  if (!jbig::ReadPictureBlock(block, size, &layout)) return 0;
  // The zero fill matters for the rows: decoding needs them all zero at the start.
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, layout.streamOffset + layout.rowBytes);
  if (!dib) return 0;
  void* head = GlobalLock(dib);
  std::memcpy(head, block, layout.streamOffset);
  GlobalUnlock(dib);
  image.LoadFromMem(dib);
  if (!image.bits) return 0;
  jbig::DecodePictureRows(jbig::ProcessCoder(), block, layout, image.bits);
  return 1;
}
