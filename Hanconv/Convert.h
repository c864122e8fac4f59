// In-place code conversion between GB (code page 936) and Big5 (code page
// 950), and one GB character to UTF-16. No Windows types, no state.
#pragma once

#include <stdint.h>

namespace hanconv {

// Converts GB text to Big5 in place, character by character; the length
// stays. Returns `length`, or 0 for a NULL buffer or a non-positive length.
int GbToBig5(uint8_t* buffer, int length);

// Converts Big5 text to GB in place; the result as for GbToBig5.
int Big5ToGb(uint8_t* buffer, int length);

// out[0] gets the UTF-16 unit of the NUL-terminated GB character (a single
// byte as itself; U+003F for an empty string or bytes below 0xA0), out[1]
// gets 0. Reads at most two bytes of `character`. Returns 0.
int GbToUtf16(const char* character, uint16_t* out);

}  // namespace hanconv
