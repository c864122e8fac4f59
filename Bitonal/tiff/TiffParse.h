// Reading of simple uncompressed single-strip TIFF pictures from a file held
// in memory. Free of Windows types so it builds natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "TiffInfo.h"

namespace tiff {

// Reads the first directory's main tags. False when the header or the
// directory lies outside the data or the strip-offset entry has an unknown
// type; *info then holds what was read so far.
bool ParseInfo(const uint8_t* data, size_t size, TIFFInfo* info);

// Builds a packed DIB (info header, colour table, bottom-up rows) from the
// picture. False, with *dib empty, when the sizes or bit depth are not ones
// the reader handles or any row or colour map lies outside the data.
bool BuildDib(const uint8_t* data, size_t size, std::vector<uint8_t>* dib);

}  // namespace tiff
