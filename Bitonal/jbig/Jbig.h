// Exported JBIG coding functions of the image library. One coder state per
// process: an encoder or decoder run must end before the next one starts.
#pragma once

#include "BitonalApi.h"

class CImage;

// Encoder run. The one-argument start writes without a bound (the caller
// guarantees the room); the two-argument start stops at `capacity` bytes
// and the run then fails.
BITONAL_API void JBIGInitEnCodeEx(unsigned char* area);
BITONAL_API void JBIGInitEnCodeEx(unsigned char* area, unsigned long capacity);
// Codes all lines as one lowest layer; 0 when the picture is refused (lines
// longer than 65535 pixels) or the output is full.
BITONAL_API int JBIGLowestEnCode(CImage& image);
// Codes the pixels of one unpacked line (one byte per pixel, indexed from
// column 0, each buffer at least width + 2 bytes, zero right of the line);
// `context` is the context of pixel -1.
BITONAL_API void JBIGEnCodeLine(CImage& image, int context, char* above, char* twoAbove,
                                char* current);
// Codes the differential layer of high over its half-size image low; 0
// when the sizes do not match or the output is full.
BITONAL_API int JBIGDiffEnCode(CImage& high, CImage& low);
// Ends the run; 0 when the run failed.
BITONAL_API int JBIGFlushEx();
// Stream bytes of the ended run; 0 when it failed.
BITONAL_API unsigned long JBIGGetDataSizeEx();

// Decoder run over `length` bytes (0 is read past them).
BITONAL_API void JBIGInitDecodeEx(char* stream, unsigned long length);
// Decodes a lowest layer into a target with all rows zero.
BITONAL_API void JBIGLowestDeCode(CImage& target);
// Decodes lines first..last-1 (last limited to the height); earlier lines
// are already in the target.
BITONAL_API void JBIGLowestDeCode(CImage& target, int first, int last);
// Decodes the differential layer into a blank full-size high image over the
// decoded low image; 0 when the sizes do not match.
BITONAL_API int JBIGDiffDeCode(CImage& high, CImage& low);
// Decodes `width` pixels of high line `line` under the pair's flag (0:
// typical) from unpacked lines (one byte per pixel, indexed from column 0):
// the low lines above, at and below the pair (half the width, rounded up)
// and the high lines two above, above and the current one, which receives
// the black pixels as the image does. Nothing happens when the line is
// outside the image or the width exceeds its width.
BITONAL_API void JBIGDiffDecodeLine(CImage& high, int flag, int line, unsigned short width,
                                    char* lowAbove, char* lowCurrent, char* lowBelow,
                                    char* highTwoAbove, char* highAbove, char* highCurrent);

// Predictions of the differential layer of high over its half-size image
// low, for inspecting a stream; the encoder makes the same decisions with
// the same code. Lines count from the top; a pair is the high lines
// 2 * pair and 2 * pair + 1 (the second is missing at an odd height).
// JBIGGetLNTP: the pair's typical-prediction flag as coded, 0 typical, 1
// not; -1 when the images are refused or the pair is outside.
BITONAL_API int JBIGGetLNTP(CImage& high, CImage& low, int pair);
// The flag, and for each pixel of the pair's lines (high.width bytes each)
// its predicted colour 0 or 1, or 2 when the encoder codes it.
BITONAL_API int JBIGGetTP(CImage& high, CImage& low, int pair, char* first, char* second);
// The context the encoder uses for each pixel of the pair's lines
// (high.width entries each); the number of lines filled, 0 when refused.
BITONAL_API int JBIGGetCX(CImage& high, CImage& low, int pair, unsigned short* first,
                          unsigned short* second);
// The standard's deterministic prediction of high line `line` (high.width
// bytes): 0 or 1 predicted, 2 not; it holds when low is the standard's
// reduction, which works from the top line down (CImage::Reduction works
// from the bottom line up). The encoder does not use it. 0 when refused.
BITONAL_API int JBIGGetDP(CImage& high, CImage& low, int line, char* prediction);
