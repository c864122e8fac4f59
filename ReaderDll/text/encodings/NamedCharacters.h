// What the codes of a Latin font copy as: the characters their glyph names
// stand for, in GB (code page 936). No Windows types.
#pragma once

#include <string>

namespace pvx {

// The letters of a ligature character (U+FB00..U+FB04: ff, fi, fl, ffi,
// ffl); NULL for any other character.
const char* LigatureLetters(char16_t c);

// The characters a glyph name stands for, appended to *gb: ASCII as it
// is, a ligature as its letters, the minus sign as "-", any other
// character by its GB code or as "?" where GB has none; a control
// character (below U+0020) not at all. False, appending nothing, when the
// name stands for no character.
bool AppendNamedCharacters(const char* glyphName, std::string* gb);

}  // namespace pvx
