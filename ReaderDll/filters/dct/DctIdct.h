// Inverse DCT and sample clipping shared by the DCT decoder.
#pragma once

// Zig-zag position -> natural (row-major) position in an 8 x 8 block.
extern const unsigned char kDctZigZag[64];

// Clipping table for -256..511: the returned pointer may be indexed there.
const unsigned char* DctClipTable();

// Dequantised coefficients (natural order) to 64 samples, level shift and
// clipping included. Integer arithmetic throughout.
void DctInverse(const int coef[64], unsigned char samples[64]);

// Coefficients are held within this bound before the transform.
const int kDctCoefLimit = 4095;

// The same for coefficients already within kDctCoefLimit, with `flat` set
// when every AC coefficient is 0; the eight rows of samples are `stride`
// bytes apart.
void DctInverseBounded(const int coef[64], bool flat, unsigned char* samples, int stride);
