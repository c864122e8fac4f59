// JBIG picture blocks: the picture's 40-byte info header, its colour table
// and the lowest-layer stream of its rows (multi-bit rows read as one
// bilevel line of width x bit count pixels).
#pragma once

#include "BitonalApi.h"

class CImage;

// Writes the block of a 1-, 4-, 8- or 24-bit image into `block`; returns the
// block length, or 0 when the image is refused or the block would not fit
// in `capacity` bytes. Runs the process-wide coder.
BITONAL_API unsigned long JBIGEncodePicture(CImage& image, unsigned char* block,
                                            unsigned long capacity);

// Decodes a block of `size` bytes into `image`, which must be empty (default
// constructor): it adopts a new DIB block with the picture's header and
// colour table. Returns 0, leaving the image empty, when the block is
// refused (not a sane info header, colour table past the end, rows too
// large) or memory runs out; 1 otherwise.
BITONAL_API int JBIGDecodePicture(const unsigned char* block, unsigned long size, CImage& image);
