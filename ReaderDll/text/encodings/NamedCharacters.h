// What the codes of a Latin font stand for: the characters their glyph
// names give, and those characters as copied text in GB (code page 936).
// No Windows types.
#pragma once

#include <string>

namespace pvx {

// The characters a glyph name stands for, appended to *out, a ligature
// (U+FB00..U+FB04: ff, fi, fl, ffi, ffl) as its letters. False, appending
// nothing, when the name stands for no character.
bool NamedCharacters(const char* glyphName, std::u16string* out);

// The same characters appended to *gb as copied text: a character GB has
// by its code, the minus sign as "-", any other as "?"; a control
// character (below U+0020) not at all. False, appending nothing, when the
// name stands for no character.
bool AppendNamedCharacters(const char* glyphName, std::string* gb);

}  // namespace pvx
