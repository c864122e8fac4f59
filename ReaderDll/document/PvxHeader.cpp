/*
 * Gives typed access to the raw PVX header and undoes the body XOR. The header reads and
 * DescrambleBody share no state but the fixed key, so blocks may be descrambled in whatever order
 * they are read.
 */
#include "PvxHeader.h"

#include <string.h>

#include "ByteReader.h"

#ifndef PVX_BODY_KEY
#error "PVX_BODY_KEY (six byte values) is a build setting"
#endif

namespace {

const unsigned char kKey[kPvxKeySize] = {PVX_BODY_KEY};

}  // namespace

const unsigned char* PvxBodyKey() { return kKey; }

bool PvxHeader::IsPvx() const { return memcmp(bytes, "PVX", 3) == 0; }

bool PvxHeader::IsVersion(const char* version) const { return memcmp(bytes, version, 8) == 0; }

int32_t PvxHeader::CatalogFlag() const { return ByteReader(bytes, sizeof bytes).I32(40); }
int32_t PvxHeader::CatalogSize() const { return ByteReader(bytes, sizeof bytes).I32(44); }
int32_t PvxHeader::CatalogOffset() const { return ByteReader(bytes, sizeof bytes).I32(48); }

void PvxHeader::SetCatalogSize(int32_t size) {
  uint32_t u = static_cast<uint32_t>(size);
  for (int i = 0; i < 4; ++i) bytes[44 + i] = static_cast<unsigned char>(u >> (8 * i));
}

// The key position follows the file offset, not the buffer index. With offset 250 and count 10,
// skip is 4 and data[4] meets key byte 0.
void DescrambleBody(unsigned char* data, long count, long offset) {
  long skip = offset < kPvxHeaderSize ? kPvxHeaderSize - offset : 0;
  for (long i = skip; i < count; ++i) data[i] ^= kKey[(offset + i - kPvxHeaderSize) % kPvxKeySize];
}
