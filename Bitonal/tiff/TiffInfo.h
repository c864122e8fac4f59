// Main tags of a TIFF file's first image file directory; 0 for tags the
// directory lacks.
#pragma once

#include <cstdint>

#pragma pack(push, 2)
struct TIFFInfo {
  uint16_t ImageWidth;
  uint16_t ImageLength;
  uint16_t BitsPerSample;
  uint16_t PhotometricInterpretation;
  uint32_t StripOffsets;  // offset of the first strip
  uint16_t Compression;
  uint16_t RowsPerStrip;
  uint32_t StripByteCounts;  // the entry's value field as it stands
  uint16_t XResolution;      // numerator / denominator
  uint16_t YResolution;
  uint16_t ResolutionUnit;
  uint32_t ColorMap;  // file offset of the colour map
};
#pragma pack(pop)
static_assert(sizeof(TIFFInfo) == 30, "TIFFInfo is 30 bytes");
