// Names of temporary font files: the font's name cleaned to letters,
// digits, "-" and "_" (at most 40 of them, "font" when none is left),
// then "-" and 16 hexadecimal digits of a hash of the program's bytes, so
// that two programs of one name (subsets) never share a file.
#pragma once

#include <stddef.h>

#include <string>

std::string FontFileName(const char* fontName, const unsigned char* data, size_t length);
