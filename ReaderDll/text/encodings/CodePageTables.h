// The two code tables behind the Chinese CMaps, generated from the system's
// code pages 936 and 950 (see gen/make_cmap_tables.py). No Windows types.
#pragma once

#include <stdint.h>

#include <string>

namespace pvx {

// The code page 936 (GBK) code of a BMP character: below 0x100 a single
// byte (0x80 for U+20AC), else lead << 8 | trail; 0 when it has none (and
// for U+0000). Only codes that convert back to the same character.
int UnicodeToGb(uint16_t u);

// The UTF-16 unit of a Big5 byte pair under code page 950; in the rows
// where code page 950 has none or only a user glyph, the extension's own
// character (circled numbers, kana, Cyrillic, Hong Kong characters) when
// there is one. 0 when the pair is undefined or outside leads 0x81..0xFE
// and trails 0x40..0x7E, 0xA1..0xFE.
uint16_t Big5ToUnicode(unsigned lead, unsigned trail);

// Appends a BMP character's GB bytes to *out: below 0x80 the byte itself,
// "?" for a character without a GB code.
void AppendGbCharacter(uint16_t u, std::string* out);

inline bool IsHighSurrogate(unsigned u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(unsigned u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace pvx
