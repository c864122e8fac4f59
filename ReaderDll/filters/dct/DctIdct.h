// Inverse DCT and sample clipping shared by the DCT decoder.
#pragma once

// The decoder holds a block column by column: index 8 u + v holds the
// coefficient of horizontal frequency u and vertical frequency v (the
// transpose of the natural order). Zig-zag position -> that index.
extern const unsigned char kDctZigZag[64];

// Clipping table for -256..511: the returned pointer may be indexed there.
const unsigned char* DctClipTable();

// Dequantised coefficients (natural order) to 64 samples, level shift and
// clipping included. Integer arithmetic throughout.
void DctInverse(const int coef[64], unsigned char samples[64]);

// Coefficients are held within this bound before the transform.
const int kDctCoefLimit = 4095;

// The same for a block column by column, within kDctCoefLimit, which is
// left zero for the next block; the eight rows of samples are `stride`
// bytes apart. Every version gives the same samples; DctInverseBest is the
// fastest one this processor runs.
typedef void (*DctInverseFunction)(int coef[64], unsigned char* samples, int stride);
void DctInverseSse2(int coef[64], unsigned char* samples, int stride);
void DctInverseSse41(int coef[64], unsigned char* samples, int stride);  // DctHasSse41()
bool DctHasSse41();
DctInverseFunction DctInverseBest();

// The same for a block whose AC coefficients are all 0.
void DctInverseFlat(int dc, unsigned char* samples, int stride);
