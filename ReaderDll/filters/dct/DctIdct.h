// Inverse DCT and sample clipping shared by the DCT decoder.
#pragma once

// Zig-zag position -> natural (row-major) position in an 8 x 8 block.
extern const unsigned char kDctZigZag[64];

// Clipping table for -256..511: the returned pointer may be indexed there.
const unsigned char* DctClipTable();

// Dequantised coefficients (natural order) to 64 samples, level shift and
// clipping included. Integer arithmetic throughout.
void DctInverse(const int coef[64], unsigned char samples[64]);
