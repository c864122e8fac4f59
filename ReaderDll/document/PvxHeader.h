// The 254-byte PVX header and the body scrambling: the byte stored at
// file offset p >= 254 is the PDF byte XOR key[(p - 254) % 6].
#pragma once

#include <stdint.h>

const int kPvxHeaderSize = 254;
const int kPvxKeySize = 6;

// The body key, one build setting (PVX_BODY_KEY) shared with whatever
// writes PVX files.
const unsigned char* PvxBodyKey();

struct PvxHeader {
  unsigned char bytes[kPvxHeaderSize];  // copied raw from the file

  bool IsPvx() const;                 // starts with "PVX"
  bool IsVersion(const char*) const;  // the 8-byte version text
  int32_t CatalogFlag() const;        // offset 40
  int32_t CatalogSize() const;        // offset 44
  int32_t CatalogOffset() const;      // offset 48
  void SetCatalogSize(int32_t size);
};

// XORs count bytes that were read from absolute file offset `offset`;
// bytes of the header (offsets below 254) are left as they are.
void DescrambleBody(unsigned char* data, long count, long offset);
