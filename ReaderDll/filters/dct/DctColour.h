// YCbCr to RGB for the DCT decoder's output rows.
#pragma once

// Colour conversion terms per chroma value (Cb or Cr 0..255): the red and
// blue offsets whole, the green ones in 16.16 fixed point with the
// rounding term; the luma in 16.16 adds exactly, so
// clip[y + red] == clip[((y << 16) + 91881 (Cr - 128) + 32768) >> 16]
// (clip: DctClipTable).
struct DctColourTables {
  int red[256], blue[256], greenCb[256], greenCr[256];
  DctColourTables();
};
const DctColourTables& DctColours();

// One row of width pixels from its luma and chroma rows (pixel x takes
// chroma sample x >> chromaShift) into width RGB triples at out; the same
// values the tables give.
void DctYccToRgbRow(const unsigned char* lum, const unsigned char* cb, const unsigned char* cr,
                    int chromaShift, int width, unsigned char* out);
