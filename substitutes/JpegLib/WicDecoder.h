// JPEG decoding through the system's imaging codecs.
#pragma once

#include <windows.h>

// Decodes the whole stream `data` (`size` bytes) into `rgb`, which holds
// `width` x `height` x 3 bytes: top-down rows of R, G, B without gaps.
// False unless the decoder reads exactly that width and height. COM must be
// usable on the calling thread.
bool DecodeWithWic(const BYTE* data, UINT size, UINT width, UINT height, BYTE* rgb);
